/*
 * Fixes the order of work in a frame: Step advances the clock, then alternates component hooks
 * with the systems registered for each phase. EngineRun's destructor takes the scenes and services
 * down.
 */
#include "engine/scene/frame_loop.h"

#include "engine/scene/lifecycle.h"
#include "engine/scene/scene.h"

namespace quellora {
namespace {

bool runIsEnding = false;

} // namespace

void FrameLoop::Add(Phase phase, std::function<void()> system) {
    systems[static_cast<int>(phase)].push_back(std::move(system));
}

void FrameLoop::Run(Phase phase) {
    const auto& list = systems[static_cast<int>(phase)];
    // The size is read again on every turn, so a system added to this phase meanwhile runs in the
    // same pass. A deque's push_back leaves its elements in place, so the running function doesn't
    // move.
    for (std::size_t index = 0; index < list.size(); ++index) Guarded({}, list[index]);
}

void FrameLoop::Step(float realSeconds) {
    Lifecycle& lifecycle = Service<Lifecycle>();
    Time().BeginFrame(realSeconds);
    lifecycle.RunStarts();
    Run(Phase::Input);
    Run(Phase::Interface);
    while (Time().NextFixedStep()) {
        lifecycle.RunFixedUpdates();
        Run(Phase::Physics);
        ResumeRoutines(ResumePoint::PhysicsStep);
    }
    Run(Phase::Interpolation);

    lifecycle.RunUpdates();
    Run(Phase::Navigation);
    UpdateTweens();
    ResumeRoutines(ResumePoint::Frame);
    Run(Phase::Animation);
    Run(Phase::Constraints);
    lifecycle.RunLateUpdates();

    Run(Phase::Cameras);
    Run(Phase::Layout);
    Run(Phase::Audio);
    Run(Phase::Draw);
    ResumeRoutines(ResumePoint::EndOfFrame);
    lifecycle.DestroyQueued();
    Scenes().Update();
    Run(Phase::Last);
}

EngineRun::~EngineRun() {
    // The flag goes up first so that destroy hooks can see it, and scenes are emptied while the
    // services still exist.
    runIsEnding = true;
    if (SceneManager* scenes = FindService<SceneManager>()) scenes->UnloadAll();
    EndServices();
    runIsEnding = false;
}

bool EngineRun::IsEnding() { return runIsEnding; }

} // namespace quellora
