#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <future>
#include <vector>

namespace quellora {

/// Calls `work(i)` once for each i below `count`, on this thread and on up to `mostThreads - 1` others, and returns
/// once every call has. A call that throws is passed on, once all have ended.
template <class Work>
void SideBySide(size_t count, size_t mostThreads, const Work& work) {
    std::atomic<size_t> next = 0;
    const auto take = [&] {
        for (size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::future<void>> workers;
    for (size_t i = 1; i < std::min(count, mostThreads); ++i) workers.push_back(std::async(std::launch::async, take));
    take();
    for (std::future<void>& worker : workers) worker.get();
}

} // namespace quellora
