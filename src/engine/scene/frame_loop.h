#pragma once

#include "engine/base/services.h"

#include <array>
#include <deque>
#include <functional>

namespace quellora {

/// The places in a frame where engine systems work, in their order.
enum class Phase {
    Input,
    /// Pointer and focus events, and what devices have to report.
    Interface,
    /// Once for each physics step, after the fixed updates.
    Physics,
    Interpolation,
    // Here come the updates.
    Navigation,
    // Here come the tweens and the routines.
    Animation,
    Constraints,
    // Here come the late updates.
    Cameras,
    Layout,
    Audio,
    Draw,
    // Here come the end-of-frame waits, destruction and scene loads.
    Last,
};

class FrameLoop {
public:
    /// Runs the system every frame from now on. A service adds itself in its constructor.
    void Add(Phase phase, std::function<void()> system);
    /// Runs one frame of that many real seconds.
    void Step(float realSeconds);

private:
    void Run(Phase phase);

    std::array<std::deque<std::function<void()>>, static_cast<int>(Phase::Last) + 1> systems;
};

inline FrameLoop& Loop() { return Service<FrameLoop>(); }

/// One run of the engine. When it ends, every entity is destroyed and then every service, and
/// another run can begin. Only one exists at a time.
class EngineRun {
public:
    EngineRun() = default;
    ~EngineRun();
    EngineRun(const EngineRun&) = delete;
    EngineRun& operator=(const EngineRun&) = delete;

    /// True while the run is being taken down, when destroy hooks should start nothing new.
    static bool IsEnding();
};

} // namespace quellora
