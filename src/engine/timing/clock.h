#pragma once

#include "engine/base/services.h"

#include <chrono>
#include <cstdint>

namespace quellora {

/// Frame time, in seconds. "Real" time ignores the time scale; it is still made of frames.
class Clock {
public:
    static constexpr float kFixedStep = 0.02f;

    /// The scaled length of this frame, or of the physics step during one.
    float Delta() const { return inFixedStep ? kFixedStep : delta; }
    float RealDelta() const { return realDelta; }
    double Now() const { return now; }
    double RealNow() const { return realNow; }
    std::int64_t Frame() const { return frame; }

    float Scale() const { return scale; }
    /// Takes effect from the next frame.
    void SetScale(float value) { scale = value > 0 ? value : 0; }

    /// Seconds of this frame that had passed by the moment that the running callback stands for. A tween that ends
    /// early in a frame calls back late; what the callback starts counts from that moment, so that chains keep time.
    double Lateness(bool real) const { return lateShare * (real ? realDelta : delta); }
    /// The same as a share of the frame. Set by the tweens around their callbacks.
    double LateShare() const { return lateShare; }
    void SetLateShare(double share) { lateShare = share; }

    /// How far the frame lies past the last physics step, from 0 to 1.
    float FixedStepFraction() const { return static_cast<float>(unstepped) / kFixedStep; }

    void BeginFrame(float realSeconds);
    /// Enters the next physics step that is due, or leaves the last one and answers false.
    bool NextFixedStep();

private:
    float scale = 1;
    float delta = 0;
    float realDelta = 0;
    double now = 0;
    double realNow = 0;
    double unstepped = 0;
    double lateShare = 0;
    std::int64_t frame = 0;
    bool inFixedStep = false;
};

inline Clock& Time() { return Service<Clock>(); }

/// The device's date and time. Left alone it runs with the frames from a fixed morning, so that runs repeat.
class WallClock {
public:
    std::chrono::sys_seconds UtcNow() const;
    /// The same instant as the device's calendar shows it.
    std::chrono::sys_seconds LocalNow() const;
    /// In steps of a tenth of a microsecond.
    using ExactTime = std::chrono::sys_time<std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>>;
    /// LocalNow within the second too, for names that must differ between two moments of one second.
    ExactTime LocalNowExact() const;

    void FollowSystem() { followsSystem = true; }
    void Set(std::chrono::sys_seconds utc);

private:
    std::chrono::sys_seconds start = std::chrono::sys_days(std::chrono::year(2025) / 3 / 3) + std::chrono::hours(9);
    bool followsSystem = false;
};

} // namespace quellora
