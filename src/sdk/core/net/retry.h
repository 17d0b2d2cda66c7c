#pragma once

#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/tasks.h"

#include <cmath>
#include <functional>
#include <random>

namespace quellora::velkor {

/// Draws from [0, 1). Tests hand in their own; the default is a fresh generator per call.
using UniformDraw = std::function<double()>;

UniformDraw FreshUniformDraw();

/// Runs `task` again after networking failures (code 3001), waiting about `initialDelaySeconds`, growing by
/// `exponent` up to `maxDelaySeconds` (by default the delay before the last retry), each wait between 75 % and 125 %
/// of the current delay in game time. Any other failure ends it at once, unchanged; so does the last attempt's.
template <class T>
Task<T> RetryAsyncTask(std::function<Task<T>()> task, int maxRetries = 3, double initialDelaySeconds = 0.5,
                       double exponent = 2.0, double maxDelaySeconds = -1.0, UniformDraw draw = {}) {
    if (!draw) draw = FreshUniformDraw();
    double delay = initialDelaySeconds;
    if (maxDelaySeconds <= 0) maxDelaySeconds = initialDelaySeconds * std::pow(exponent, maxRetries - 1);
    for (int attempt = 0; attempt < maxRetries; ++attempt) {
        try {
            co_return co_await task();
        } catch (const VelkorException& error) {
            // Only networking failures are worth another try; the rest leave as they came.
            if (!error.Is(VelkorErrorCode::Networking)) throw;
        }
        co_await Delay{(0.75 + 0.5 * draw()) * delay};
        delay = std::min(delay * exponent, maxDelaySeconds);
    }
    co_return co_await task();
}

} // namespace quellora::velkor
