#pragma once

#include <cstddef>

namespace quellora {

/// The process's memory at one moment, in bytes.
struct MemoryCounters {
    static MemoryCounters Read();

    /// What the program has allocated, and what the allocator holds for it.
    std::size_t heapUsed = 0;
    std::size_t heapReserved = 0;
    /// In physical memory, drivers and libraries included.
    std::size_t resident = 0;
};

} // namespace quellora
