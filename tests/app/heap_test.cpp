/*
 * Checks that WarmHeap brings reserved heap into real memory, by comparing the process's resident
 * size before and after.
 */
#include "app/heap.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <thread>

namespace quellora {
namespace {

using namespace std::chrono_literals;

constexpr size_t kMiB = 1 << 20;

/// Pages that were only read are not counted: they show one page of zeros.
size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    size_t size = 0;
    size_t resident = 0;
    statm >> size >> resident;
    return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

TEST(HeapTest, WarmingWritesTheReserveIntoMemory) {
    const auto before = reinterpret_cast<uintptr_t>(sbrk(0));
    PrepareHeap();
    // The program break has to move by 128 MiB, otherwise there is no reserve to measure.
    if (reinterpret_cast<uintptr_t>(sbrk(0)) - before < 128 * kMiB)
        GTEST_SKIP() << "This C library keeps no such heap.";
    const size_t resident = ResidentBytes();
    WarmHeap();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    // Polls because warming may go on after WarmHeap returns; 96 MiB is enough, and 20 seconds
    // bounds the wait.
    while (ResidentBytes() < resident + 96 * kMiB && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_GE(ResidentBytes(), resident + 96 * kMiB);
}

} // namespace
} // namespace quellora
