#include "app/heap.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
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
#ifdef M_TOP_PAD
    HeapReserve& reserve = Service<HeapReserve>();
    const uintptr_t end = std::min(reserve.end, reserve.start + kWarmBytes);
    const auto pageBytes = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    reserve.warming = std::async(std::launch::async, [page = reserve.start, end, pageBytes]() mutable {
        // A write to each page that leaves what it holds as it is, also where another thread writes meanwhile. Faulted
        // in one by one, under the heap's own lock, the pages keep no library from being mapped. Asked of the system,
        // each call held the lock of all mappings for up to 3 ms a page, and the window's opening waited for it at each
        // of the driver's mappings.
        for (; page < end; page += pageBytes) {
            // An exchange of naught for naught, which leaves any other value too. An operation that changes nothing,
            // such as adding naught, the compiler drops or makes a read, and a read of an untouched page only maps
            // a page of zeros.
            char naught = 0;
            std::atomic_ref(*reinterpret_cast<char*>(page))
                .compare_exchange_strong(naught, 0, std::memory_order_relaxed);
        }
    });
#endif
}

} // namespace quellora
