#include "engine/platform/memory_counters.h"

#include <malloc.h>
#include <unistd.h>

#include <fstream>

namespace quellora {

MemoryCounters MemoryCounters::Read() {
    const struct mallinfo2 heap = mallinfo2();
    std::size_t mappedPages = 0;
    std::size_t residentPages = 0;
    std::ifstream("/proc/self/statm") >> mappedPages >> residentPages;
    // Large blocks are mapped one by one, outside the arenas.
    return {.heapUsed = heap.uordblks + heap.hblkhd,
            .heapReserved = heap.arena + heap.hblkhd,
            .resident = residentPages * static_cast<std::size_t>(sysconf(_SC_PAGESIZE))};
}

} // namespace quellora
