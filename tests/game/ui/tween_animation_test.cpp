/*
 * Checks when tweens start, end and call back, and which value they leave behind. Some tests start
 * a single tween through the controller, others open and close a panel that has a fade preset.
 * Callbacks write to locals of the test, which then steps frames and compares the order or the
 * frame numbers. The expected frames rest on a step of 1/60 s, so 0.25 s takes 15 frames.
 */
#include "engine/ui/alpha_group.h"
#include "game/ui/animation/animation_open_close.h"
#include "game/ui/animation/tween_animation_controller.h"
#include "support/engine_test.h"

namespace quellora {

using TweenAnimation = EngineTest;

TEST_F(TweenAnimation, ADelayedStartShowsItsValueAtOnceOutlivesCancellingAndChangesBack) {
    Entity* box = Spawn("position: [10, 0, 0]");
    TweenAnimationController::Animate(box, {.AnimationTypeEnum = AnimationType::LocalMovement,
                                            .ValueFromUsedEnum = ValueUsed::Custom,
                                            .ValueFrom = {0, 0, 5},
                                            .ValueToUsedEnum = ValueUsed::Custom,
                                            .IsAddValueFrom = true,
                                            .ValueTo = {0, 100, 0},
                                            .ChangeBackToOrigValue = true,
                                            .StartDelay = 1,
                                            .Duration = 0.5f});
    // The tween is still in its delay here, and cancelling must not remove it.
    CancelTweens(box);
    RunFor(0.9f);
    EXPECT_TRUE(Near(box->Position(), {0, 0, 5}));
    RunFor(0.65f);
    // The target is added to where the box stood at first, not to ValueFrom: (10, 0, 0) + (0, 100,
    // 0) = (10, 100, 0). At 1.55 s the tween, over at 1.5 s, still shows its end.
    EXPECT_TRUE(Near(box->Position(), {10, 100, 0}));
    RunFor(0.1f);
    EXPECT_TRUE(Near(box->Position(), {10, 0, 0}));
}

TEST_F(TweenAnimation, ClosingCancelsAnOpeningOfTheSameFrameAlsoWhilePaused) {
    Entity* panel = Spawn("AlphaGroup: {}\nAnimationOpenClose: {preset: ui/animations#fade}");
    auto* anim = panel->Get<AnimationOpenClose>();
    Time().SetScale(0);
    std::string heard;
    anim->AnimationOpen([&] { heard += "open "; }, {}, [&] { heard += "opened "; });
    anim->AnimationClose(
        {}, [&] { heard += "closing "; }, [&] { heard += "closed"; });
    RunFor(1);
    // "opened" is missing because a cancelled opening must not report that it is done.
    EXPECT_EQ(heard, "open closing closed");
    EXPECT_EQ(panel->Get<AlphaGroup>()->alpha, 0);
    EXPECT_FALSE(anim->IsAnimating);
}

TEST_F(TweenAnimation, TheDoneCallComesInTheFrameTheAnimationEnds) {
    struct Case {
        float delay;
        float duration;
        int startFrame;
        int doneFrame;
    };
    // 0.5 s of delay are 30 frames and 0.25 s more end in frame 45. With neither delay nor
    // duration, both calls come in the first frame.
    for (const Case& c : {Case{0, 0.25f, 1, 15}, Case{0.5f, 0.25f, 30, 45}, Case{0, 0, 1, 1}}) {
        Entity* box = Spawn("{}");
        int frame = 0, startedAt = -1, doneAt = -1;
        float scaleWhenDone = 0;
        TweenAnimationController::AnimateWithEvents(
            box,
            {.AnimationTypeEnum = AnimationType::Scale,
             .ValueToUsedEnum = ValueUsed::Custom,
             .ValueTo = {2, 2, 2},
             .StartDelay = c.delay,
             .Duration = c.duration},
            {}, [&] { startedAt = frame; },
            [&] {
                doneAt = frame;
                scaleWhenDone = box->LocalScale().x;
            });
        while (doneAt < 0 && frame < 100) {
            // Counted before the step, so a callback run by Step reads the number of the frame it
            // runs in.
            ++frame;
            Step();
        }
        EXPECT_EQ(startedAt, c.startFrame) << c.delay << " " << c.duration;
        EXPECT_EQ(doneAt, c.doneFrame) << c.delay << " " << c.duration;
        // The end value must be set before the done call, as the callback may already read it.
        EXPECT_EQ(scaleWhenDone, 2) << c.delay << " " << c.duration;
    }
}

TEST_F(TweenAnimation, AClosingBegunWhenTheOpeningIsDoneEndsAfterBoth) {
    Entity* panel = Spawn("AlphaGroup: {}\nAnimationOpenClose: {preset: ui/animations#fade}");
    auto* anim = panel->Get<AnimationOpenClose>();
    int frame = 0, openedAt = -1, closedAt = -1;
    anim->AnimationOpen({}, {}, [&] {
        openedAt = frame;
        // Begun inside the opening's own done call, so nothing the opening does after that call
        // may stop the new tween.
        anim->AnimationClose({}, {}, [&] { closedAt = frame; });
    });
    while (closedAt < 0 && frame < 100) {
        ++frame;
        Step();
    }
    // The opening takes 0.2 s, and the 0.12 s of the closing end in its eighth frame.
    EXPECT_EQ(openedAt, 12);
    EXPECT_EQ(closedAt, 12 + 8);
    EXPECT_EQ(panel->Get<AlphaGroup>()->alpha, 0);
}

TEST_F(TweenAnimation, EveryNamedEasingHasItsCurve) {
    for (TweenEaseType type : EnumValues<TweenEaseType>()) {
        // This relies on the order of the enum: a new curve has to be declared between these two,
        // and whatever lies outside them maps to Linear.
        const bool isCurve = type >= TweenEaseType::easeOutQuad && type <= TweenEaseType::punch;
        EXPECT_EQ(ToEase(type) != Ease::Linear, isCurve) << EnumName(type);
    }
}

} // namespace quellora
