/*
 * Runs one animator through a small controller and reads the results off two places: the words
 * that clip events send to a ClipListener, and the position and turn of a child named Drum. Most
 * tests set parameters, let time pass with RunFor or single frames with Step, then compare with
 * values worked out from the clips' keys. A frame lasts a sixtieth of a second.
 */
#include "engine/animation/animator.h"

#include "engine/animation/aim_constraint.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

// Stands on the animated entity to make clips visible: `level` is a value that keys can drive, and
// each event appends its word to `heard`, so order and repeats both show.
class ClipListener final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("level", level);
        fields.Operation("Hear", [this](const std::string& word) { heard += word; });
    }

    std::string heard;
    float level = 0;
};
REGISTER_COMPONENT(ClipListener);

class AnimatorTest : public EngineTest {
protected:
    void SetUp() override {
        // The transitions without `from` apply whatever state is playing, and the one to Still
        // without `when` is the way back once no condition holds. Knock is locked, so a new
        // trigger cannot interrupt it.
        AddContent("machine.asset", R"(
type: AnimatorController
floats: {Outer: 0, Inner: 0}
bools: [spinning, mixing]
triggers: [knock, wave]
clips:
  spin: {length: 1, loop: true, ease: Linear, keys: {0: {Drum: [0, 0, 0]}, 1: {Drum: [0, 360, 0]}}, events: {0: Hear(a), 0.5: Hear(b)}}
  knock: {keys: {0: {ClipListener.level: 0}, 0.4: {ClipListener.level: 8}}, events: {0.3: Hear(k), 0.4: Hear(e)}}
  low: {keys: {0: {Drum.position: [0, 2, 0]}}}
  high: {keys: {0: {Drum.position: [0, 6, 0]}}}
  aside: {keys: {0: {Drum.position: [4, 0, 0]}}, events: {0.1: Hear(w)}}
states:
  Still: ~
  Spin: spin
  Knock: {clip: knock, locked: true}
  Mix: {blend: Outer, of: {0: {blend: Inner, of: {0: low, 1: high}}, 2: aside}}
transitions:
  - {to: Knock, when: knock, fade: 0}
  - {to: Spin, when: spinning}
  - {to: Mix, when: mixing}
  - {to: Still, fade: 0.5}
  - {from: Knock, to: Still, after: 1}
layers:
  - {name: Upper, weight: 0, states: {None: ~, Wave: aside}, transitions: [{to: Wave, when: wave}]}
)");
        machine =
            Spawn("{Animator: {controller: machine}, ClipListener: {}, children: [{name: Drum, position: [0, 1, 0]}]}");
        animator = machine->Get<Animator>();
        listener = machine->Get<ClipListener>();
        drum = machine->Child(0);
    }

    Entity* machine = nullptr;
    Entity* drum = nullptr;
    Animator* animator = nullptr;
    ClipListener* listener = nullptr;
};

TEST_F(AnimatorTest, EventsComeOncePerLoopEvenAcrossALongFrame) {
    animator->SetBool("spinning", true);
    RunFor(1.25f);
    // In 1.25 seconds the one-second loop passes a at 0, b at 0.5 and a again at 1. The drum is
    // then a quarter turn into its second round, give or take a frame of 6 degrees.
    EXPECT_EQ(listener->heard, "aba");
    EXPECT_NEAR(drum->LocalEuler().y, 90, 7);

    // One frame now covers two seconds, which is two whole loops, so b and a each have to come
    // twice more, in order.
    animator->speed = 120;
    Step();
    EXPECT_EQ(listener->heard, "abababa");
    Time().SetScale(0);
    Step(5);
    EXPECT_EQ(listener->heard, "abababa");
}

TEST_F(AnimatorTest, AStateThatIsFadingOutRaisesNothingAndItsChannelsReturnToRest) {
    animator->SetBool("spinning", true);
    RunFor(0.4f);
    animator->SetBool("spinning", false);
    // The clip passes its event at 0.5 while it fades out; hearing no b shows that a fading state
    // is silent.
    RunFor(1);
    EXPECT_EQ(listener->heard, "a");
    EXPECT_TRUE(Near(drum->Forward(), kForward));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilItIsConsumedAndAOneShotReachesItsLastEvent) {
    animator->SetTrigger("knock");
    RunFor(0.2f);
    EXPECT_FALSE(animator->GetBool("knock"));
    // Halfway through the 0.4 seconds, level is halfway from 0 to 8.
    EXPECT_NEAR(listener->level, 4, 0.6f);

    animator->SetTrigger("knock");
    Step(2);
    // Knock is still playing, so the second trigger stays set until the state can be entered
    // again.
    EXPECT_TRUE(animator->GetBool("knock"));
    RunFor(1.5f);
    // The e sits on the clip's very last moment and must still be heard in both runs.
    EXPECT_EQ(listener->heard, "keke");
    EXPECT_EQ(animator->StateName(), "Still");
}

TEST_F(AnimatorTest, BlendsNestAndLayersCoverByTheirWeight) {
    animator->SetBool("mixing", true);
    animator->SetFloat("Inner", 0.5f);
    animator->SetFloat("Outer", 0.5f);
    animator->SetTrigger("wave");
    RunFor(0.5f);
    // Inner at 0.5 mixes heights 2 and 6 into 4. Outer at 0.5, on a scale from 0 to 2, gives
    // `aside` a quarter: three quarters of (0, 4, 0) plus a quarter of (4, 0, 0) is (1, 3, 0).
    EXPECT_TRUE(Near(drum->LocalPosition(), {1, 3, 0}));
    EXPECT_EQ(listener->heard, "") << "neither a light clip of a blend nor a weightless layer speaks";

    animator->SetLayerWeight(animator->LayerIndex("Upper"), 0.5f);
    Step();
    // Half of the layer's (4, 0, 0) over (1, 3, 0) gives (2.5, 1.5, 0).
    EXPECT_TRUE(Near(drum->LocalPosition(), {2.5f, 1.5f, 0}));
}

TEST_F(AnimatorTest, AnOverrideReplacesAClipAndDeactivatingStartsOver) {
    AddContent("slow.asset", "{type: AnimationClip, length: 2, events: {1.5: Hear(s)}}");
    animator->OverrideClip("knock", FindAsset<AnimationClip>("slow"));
    EXPECT_EQ(animator->ClipLength("knock"), 2);
    EXPECT_EQ(animator->ClipLength("unknown"), 0);
    animator->Play("Knock");
    RunFor(1.6f);
    EXPECT_EQ(listener->heard, "s");

    machine->SetActive(false);
    machine->SetActive(true);
    EXPECT_EQ(animator->StateName(), "Still");
}

TEST_F(AnimatorTest, MistakesInContentAreReported) {
    // Announced before the spawn, as the faults can come up while the controller loads as well as
    // in later frames.
    ExpectError("no clip \"missing\"");
    ExpectError("no parameter \"typo\"");
    ExpectError("finds no \"Lid\"");
    AddContent("faulty.asset", R"(
type: AnimatorController
clips: {open: {keys: {0: {Lid: [0, 0, 0]}}}}
states: {Open: open, Shut: missing}
transitions: [{to: Open, when: typo}]
)");
    Spawn("Animator: {controller: faulty}");
    Step(3);
}

TEST_F(AnimatorTest, AimingKeepsToItsLimitsAndGivesThePoseBack) {
    Entity* head = Spawn("{rotation: [0, 10, 0], AimConstraint: {weight: 0.5, maxYaw: 50}}");
    AimConstraint* aim = head->Get<AimConstraint>();
    aim->targets = {{Spawn("position: [5, 0, 0]"), 1}};
    Step(10);
    // The target lies at 90 degrees and the limit holds the aim at 50; half the way from 10 to 50
    // is 30. Ten frames show that each starts from the pose again, since otherwise the head would
    // creep on towards 50.
    EXPECT_NEAR(head->LocalEuler().y, 30, 0.1f);
    aim->weight = 0;
    Step();
    EXPECT_NEAR(head->LocalEuler().y, 10, 0.01f);
}

} // namespace
} // namespace quellora
