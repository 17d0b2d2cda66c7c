/*
 * Checks that SideBySide calls its function once for each index within the thread limit, and that
 * an exception reaches the caller only when no call is still running.
 */
#include "engine/base/side_by_side.h"

#include <gtest/gtest.h>

#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>

namespace quellora {
namespace {

TEST(SideBySide, CallsEachIndexOnceOnAtMostThatManyThreads) {
    for (const size_t count : {size_t(0), size_t(1), size_t(3), size_t(200)}) {
        std::vector<std::atomic<int>> calls(count);
        std::mutex guard;
        std::set<std::thread::id> threads;
        SideBySide(count, 4, [&](size_t i) {
            ++calls[i];
            const std::lock_guard lock(guard);
            threads.insert(std::this_thread::get_id());
        });
        for (size_t i = 0; i < count; ++i) EXPECT_EQ(calls[i], 1) << i << " of " << count;
        // With a count of 3 at most 3 threads may appear, with 200 at most 4. The inner max keeps
        // the bound at 1 for a count of zero.
        EXPECT_LE(threads.size(), std::min<size_t>(std::max<size_t>(count, 1), 4)) << count;
    }
}

TEST(SideBySide, PassesOnWhatAWorkerThrowsOnceAllHaveEnded) {
    std::atomic<int> running = 0;
    const auto work = [&](size_t i) {
        ++running;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        --running;
        // Thrown after the decrement, so the failing call itself does not leave the counter at 1.
        if (i == 7) throw std::runtime_error("damaged");
    };
    EXPECT_THROW(SideBySide(40, 4, work), std::runtime_error);
    EXPECT_EQ(running, 0);
}

} // namespace
} // namespace quellora
