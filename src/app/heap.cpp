#include "app/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <future>

#include "engine/base/services.h"

namespace quellora {
namespace {

constexpr int kReserveBytes = 256 << 20;
constexpr int kLargestBlockBytes = 16 << 20;
constexpr uintptr_t kHugePageBytes = 2 << 20;
/// About what the heap holds once the menu is drawn.
constexpr uintptr_t kWarmBytes = 112 << 20;

/// Addresses at the heap's end that cost nothing until they are used. Empty when the heap did not grow.
struct HeapReserve {
    uintptr_t start = 0;
    uintptr_t end = 0;
    std::future<void> warming;
};

uintptr_t HeapEnd() { return reinterpret_cast<uintptr_t>(sbrk(0)); }

bool Advise(uintptr_t start, uintptr_t bytes, int advice) {
    return madvise(reinterpret_cast<void*>(start), bytes, advice) == 0;
}

} // namespace

void PrepareHeap() {
#ifdef M_TOP_PAD
    // A frame allocates and frees megabytes. Handed back to the system each time, they would be faulted in again.
    mallopt(M_MMAP_THRESHOLD, kLargestBlockBytes);
    mallopt(M_TRIM_THRESHOLD, kReserveBytes);
    // Every thread takes from this heap. What another thread frees goes back to it for the next frames, where a heap
    // of its own would keep that much resident for nothing, since none is trimmed.
    mallopt(M_ARENA_MAX, 1);

    // One large block makes the heap grow by the whole reserve, which is then filled in huge pages.
    mallopt(M_TOP_PAD, kReserveBytes);
    HeapReserve& reserve = Service<HeapReserve>();
    reserve.start = (HeapEnd() + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    void* volatile block = std::malloc(kLargestBlockBytes / 2);
    reserve.end = std::max(HeapEnd(), reserve.start);
    Advise(reserve.start, reserve.end - reserve.start, MADV_HUGEPAGE);
    std::free(block);
#endif
}

void WarmHeap() {
#ifdef MADV_POPULATE_WRITE
    HeapReserve& reserve = Service<HeapReserve>();
    const uintptr_t end = std::min(reserve.end, reserve.start + kWarmBytes);
    reserve.warming = std::async(std::launch::async, [page = reserve.start, end]() mutable {
        // Page by page, since no library can be mapped during a call. What the pages hold is left as it is.
        while (page < end && Advise(page, kHugePageBytes, MADV_POPULATE_WRITE)) page += kHugePageBytes;
    });
#endif
}

} // namespace quellora
