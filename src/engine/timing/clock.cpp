/*
 * Adds up scaled and real frame time, pays out physics steps from the scaled part, and derives
 * dates from the system clock or from real frame time. BeginFrame fills the unstepped remainder
 * and NextFixedStep drains it. Callers repeat NextFixedStep until it answers false, because that
 * last call also turns Delta back to the frame's length.
 */
#include "engine/timing/clock.h"

#include <algorithm>
#include <ctime>

namespace quellora {
namespace {

/// A longer frame slows the game down instead of making it leap.
constexpr float kLongestFrame = 1.0f / 3;

/// How far the device's calendar is ahead of universal time at that instant.
std::chrono::seconds LocalOffset(std::chrono::sys_seconds utc) {
    const std::time_t instant = utc.time_since_epoch().count();
    std::tm local{};
    localtime_r(&instant, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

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
    // With nothing left over, a delta of 0.05 gives two steps and leaves about 0.01 for later
    // frames.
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
    return followsSystem ? utc + LocalOffset(utc) : utc;
}

WallClock::ExactTime WallClock::LocalNowExact() const {
    using Ticks = ExactTime::duration;
    if (!followsSystem)
        return start + std::chrono::duration_cast<Ticks>(std::chrono::duration<double>(Time().RealNow()));
    const ExactTime utc = std::chrono::time_point_cast<Ticks>(std::chrono::system_clock::now());
    return utc + LocalOffset(std::chrono::floor<std::chrono::seconds>(utc));
}

void WallClock::Set(std::chrono::sys_seconds utc) {
    followsSystem = false;
    // Shifts start by the gap so that UtcNow answers utc from here on. The flag is cleared first,
    // or the gap would be measured against the system clock.
    start += utc - UtcNow();
}

} // namespace quellora
