#include "engine/timing/clock.h"

#include <algorithm>
#include <ctime>

namespace quellora {
namespace {

/// A longer frame slows the game down instead of making it leap.
constexpr float kLongestFrame = 1.0f / 3;

} // namespace

void Clock::BeginFrame(float realSeconds) {
    ++frame;
    realDelta = realSeconds;
    delta = std::min(realSeconds, kLongestFrame) * scale;
    realNow += realDelta;
    now += delta;
    unstepped += delta;
}

bool Clock::NextFixedStep() {
    inFixedStep = delta > 0 && unstepped >= kFixedStep;
    if (inFixedStep) unstepped -= kFixedStep;
    return inFixedStep;
}

std::chrono::sys_seconds WallClock::UtcNow() const {
    if (followsSystem) return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return start + std::chrono::seconds(static_cast<std::int64_t>(Time().RealNow()));
}

std::chrono::sys_seconds WallClock::LocalNow() const {
    const std::chrono::sys_seconds utc = UtcNow();
    if (!followsSystem) return utc;
    const std::time_t instant = utc.time_since_epoch().count();
    std::tm local{};
    localtime_r(&instant, &local);
    return utc + std::chrono::seconds(local.tm_gmtoff);
}

void WallClock::Set(std::chrono::sys_seconds utc) {
    followsSystem = false;
    start += utc - UtcNow();
}

} // namespace quellora
