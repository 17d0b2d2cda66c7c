/*
 * Checks how routines, delayed calls and tweens measure time and how they end when cancelled,
 * deactivated or destroyed. The fixture's owner starts them, and time stands still until a test
 * calls Step or RunFor, so the order of requests and steps matters. Thirty steps make half a
 * second, which the exact frame counts rely on. Callbacks report through ProbeLog or through
 * locals captured by reference, which must outlive the last step.
 */
#include "engine/scene/entity_tweens.h"
#include "engine/scene/probe.h"

namespace quellora {
namespace {

class Timing : public EngineTest {
protected:
    // Has to stay before owner, whose initializer uses it; members are initialized in the order of
    // their declaration.
    Entity* entity = Entity::Create("owner");
    Component* owner = entity->Add<Component>();
};

Task<int> Fetch(int value) {
    co_await Seconds(0.5f);
    if (value < 0) throw std::runtime_error("negative");
    co_return value;
}

TEST_F(Timing, TasksGiveResultsAndExceptions) {
    int sum = 0;
    owner->StartRoutine([&]() -> Routine {
        sum = 1;
        // sum stays 1 until Fetch returns in the 30th frame. The second Fetch throws out of its
        // co_await, so that addition never happens.
        sum += co_await Fetch(2);
        sum += co_await Fetch(-1);
    });
    Step(29);
    EXPECT_EQ(sum, 1);
    Step();
    EXPECT_EQ(sum, 3);
    ExpectError("negative");
    RunFor(1);
}

TEST_F(Timing, OnlyRealTimeAndFramesPassInAPause) {
    // With scaled time at rest, "scaled", "physics" and "call" never come. Two frames are over
    // before 0.1 real seconds are, hence "frames" ahead of "real".
    Time().SetScale(0);
    for (auto [wait, name] : {std::pair{Seconds(0.1f), "scaled"},
                              {RealSeconds(0.1f), "real"},
                              {Frames(2), "frames"},
                              {PhysicsStep(), "physics"}}) {
        // The lambda owns a copy of the wait, and mutable lets co_await use it as non-const.
        owner->StartRoutine([wait = wait, name = name]() mutable -> Routine {
            co_await wait;
            ProbeLog::Note(name);
        });
    }
    owner->After(0.2f, [] { ProbeLog::Note("call"); });
    owner->AfterReal(0.2f, [] { ProbeLog::Note("real-call"); });
    RunFor(1);
    EXPECT_EQ(ProbeLog::Take(), "frames real real-call");
}

TEST_F(Timing, DeactivationEndsRoutinesButNotTweens) {
    owner->StartRoutine([this]() -> Routine {
        co_await NextFrame();
        // Switching off and on within one resumption is enough to end the routine: its next wait
        // never returns.
        entity->SetActive(false);
        entity->SetActive(true);
        co_await NextFrame();
        ProbeLog::Note("routine");
    });
    owner->After(0.1f, [] { ProbeLog::Note("tween"); });
    Step(3);
    // Three steps are 0.05 s, so the 0.1 s call is still pending and has to fire on an inactive
    // entity.
    entity->SetActive(false);
    RunFor(1);
    EXPECT_EQ(ProbeLog::Take(), "tween");
}

TEST_F(Timing, ATweenReadsItsStartWhenItStartsAndTheLaterWins) {
    TweenPosition(owner, entity, {20, 0, 0}, 1).Delay(1);
    entity->SetPosition({10, 0, 0});
    RunFor(1.5f);
    // 1.5 s is the delay plus half the tween, and halfway from 10 to 20 is 15. A start read at the
    // call would have missed the 10 set afterwards.
    EXPECT_NEAR(entity->Position().x, 15, 0.2f);
    // Begins while the first tween has half a second left; the newcomer takes over, so the
    // position ends at 0 and not at 20.
    TweenPosition(owner, entity, {0, 0, 0}, 0.5f);
    RunFor(1);
    EXPECT_EQ(entity->Position().x, 0);
}

TEST_F(Timing, CancellingCompletesOnlyWhenAskedAndNeverJumps) {
    float value = 0;
    const auto start = [&] {
        return TweenValue(owner, 0.0f, 1, 1, [&](float now) { value = now; }).OnComplete([] {
            ProbeLog::Note("done");
        });
    };
    const TweenId first = start();
    RunFor(0.5f);
    Cancel(first);
    start();
    // This id was cancelled above, so it reaches nothing: no "done" is logged and the second tween
    // runs on.
    Cancel(first, Completion::Run);
    EXPECT_EQ(ProbeLog::Take(), "");
    // Logs the single "done" but leaves value at the 0.5 where the first tween stopped, without a
    // jump to 1.
    CancelTweens(owner, Completion::Run);
    RunFor(1);
    EXPECT_EQ(ProbeLog::Take(), "done");
    EXPECT_NEAR(value, 0.5f, 0.01f);
}

TEST_F(Timing, ATweenAdvancesInItsFirstFrameAndAStaleIdHitsNothing) {
    float value = -1;
    const TweenId first = TweenValue(owner, 0.0f, 1, 1, [&](float now) { value = now; });
    EXPECT_EQ(value, -1) << "never inside the call";
    Step();
    EXPECT_NEAR(value, kFrame, 1e-4f);
    RunFor(1);
    const TweenId second = TweenValue(owner, 0.0f, 1, 1, [](float) {});
    // The first tween has run out, so its id must not hit the second, even if that took over its
    // place.
    Cancel(first);
    Step();
    EXPECT_TRUE(IsRunning(second));
}

TEST_F(Timing, ARoutineEndsWithItsDestroyedOwner) {
    owner->StartRoutine([]() -> Routine {
        // The owner lasts until the end of the frame, so its first wait may still end.
        co_await NextFrame();
        co_await NextFrame();
        ProbeLog::Note("resumed");
    });
    entity->Destroy();
    Step(3);
    EXPECT_EQ(ProbeLog::Take(), "");
}

TEST_F(Timing, ATweenDiesWithAnOwnerDestroyedMidCall) {
    int steps = 0;
    StartTween(owner, 1, [&](float) {
        ++steps;
        entity->Destroy();
        // Asked of an owner destroyed just before, so this call never runs.
        owner->After(0, [] { ProbeLog::Note("orphan"); });
    }).OnComplete([] { ProbeLog::Note("done"); });
    RunFor(2);
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(ProbeLog::Take(), "");
}

TEST_F(Timing, PingPongEndsWhereItBegan) {
    float value = -1;
    // Two rounds there and back are four legs of 0.25 s: 4 at 0.25, 2 at 0.5, 4 at 0.75 and 2 at
    // 1.
    const TweenId id = TweenValue(owner, 2.0f, 4, 0.25f, [&](float now) { value = now; }).PingPong(2);
    RunFor(0.75f);
    EXPECT_FLOAT_EQ(value, 4);
    RunFor(0.25f);
    EXPECT_FALSE(IsRunning(id));
    EXPECT_EQ(value, 2);
}

TEST_F(Timing, WhatAStartOrCompletionCallbackStartsCountsFromItsMoment) {
    int frame = 0;
    std::vector<std::string> heard;
    const auto note = [&](const char* what) { heard.push_back(fmt::format("{} {}", what, frame)); };
    // Due at the request, though the tween update comes to it only in the first frame.
    owner->After(0, [&] {
        // 0.25 s are 15 frames. Counted from the moment the outer call was due, this falls in
        // frame 15; counted from the end of the first frame it would be 16.
        owner->After(0.25f, [&] {
            note("call");
            owner->After(0, [&] { note("next"); });
        });
        owner->StartRoutine([&]() -> Routine {
            co_await Seconds(0.25f);
            note("routine");
        });
    });
    // Runs on to frame 30, so a late callback shows up with its wrong number instead of going
    // missing.
    while (frame < 30) {
        ++frame;
        Step();
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"call 15", "next 15", "routine 15"}));
}

TEST(Easings, AreContinuousAtBothEnds) {
    for (const Ease ease : EnumValues<Ease>()) {
        EXPECT_NEAR(Evaluate(ease, 1e-5f), 0, 0.01f) << EnumName(ease);
        // Compared with Evaluate(ease, 1) and not with 1, so an ease may finish at another value
        // as long as it does not jump there.
        EXPECT_NEAR(Evaluate(ease, 1 - 1e-5f), Evaluate(ease, 1), 0.01f) << EnumName(ease);
    }
}

} // namespace
} // namespace quellora
