/*
 * Tests the people of the street as they are seen: the body's animation states and clip events,
 * the steadiness of their steps, the turning of the head, and the random choice of figures and
 * colours. The fixture spawns one person with a fixed look and keeps its animation script and body
 * animator at hand. Tests ask the script or the rig for something, let frames pass, and read the
 * result from the animator, the bones, the constraint weight or the materials.
 */
#include "engine/animation/aim_constraint.h"
#include "engine/animation/animator.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "game/story/characters/appearance/child_randomizer.h"
#include "game/story/characters/npc_animation_event.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/characters/npc_rig_system.h"
#include "support/engine_test.h"

#include <set>

namespace quellora {
namespace {

class PeopleTest : public EngineTest {
protected:
    void SetUp() override {
        // The fixed look gives the crowd test a figure whose colour must not vary.
        person = Spawn("{use: people/person, with: {look: people/cast#young_man}}");
        anim = person->Get<NPCAnimatorControllerScript>();
        body = person->Get<Animator>();
        Step();
    }

    // Adds each event that is raised to `heard`, in the order of arrival. The lambdas keep the
    // bare pointer, so pass string literals or other text that outlives the person.
    void Listen(std::initializer_list<const char*> events) {
        for (const char* id : events) {
            person->Get<NPCAnimationEvent>()->GetAnimEventData(id)->callback.Add(person,
                                                                                 [this, id] { heard.push_back(id); });
        }
    }

    Entity* person = nullptr;
    NPCAnimatorControllerScript* anim = nullptr;
    Animator* body = nullptr;
    std::vector<std::string> heard;
};

TEST_F(PeopleTest, AReactionEndsTheOthersAndMovingEndsThemAll) {
    anim->SetTalking(true, false, 3);
    // Five frames leave the talking blend partly done, so that the next reaction interrupts a
    // running tween.
    Step(5);
    anim->SetHappy(true, false, 1);
    RunFor(0.4f);
    EXPECT_NEAR(body->GetFloat("TalkingAnimTypes"), 1, 0.01f) << "its tween stops where it was";
    EXPECT_EQ(body->GetFloat("HappyAnimTypes"), 1);
    EXPECT_FALSE(body->GetBool("IsTalking"));
    EXPECT_EQ(body->StateName(), "Happy");
    // The face has an animator of its own on the head, which has to follow the body's reaction.
    EXPECT_EQ(person->FindDescendant("Head")->Get<Animator>()->StateName(), "Smile");

    // Walking is asked for while the person is still happy, and one frame later the body must have
    // left that state.
    anim->PlayWalking();
    Step();
    EXPECT_EQ(body->StateName(), "Walk");
}

TEST_F(PeopleTest, ClipsRaiseTheEventsThatCustomersWaitFor) {
    Listen({"on-stand-up", "on-interact-vm", "on-taking-vm-item", "on-finish-taking-vm-item",
            "on-start-get-on-to-machine", "on-get-on-to-machine", "on-get-off-the-machine"});
    anim->PlayIdleSitting();
    anim->PlayFallAnim(true);
    RunFor(5);
    anim->PlayFallAnim(false);
    anim->PlayInteractVendingMachineAnim(true);
    RunFor(5);
    anim->PlayInteractVendingMachineAnim(false);
    anim->PlayOnCoinOperatedMachineAnim(true);
    RunFor(1);
    anim->PlayRidingCoinOperatedMachineAnim(true);
    RunFor(1);
    anim->PlayRidingCoinOperatedMachineAnim(false);
    anim->PlayOnCoinOperatedMachineAnim(false);
    RunFor(1);
    // Comparing whole lists checks the order too, and that no event came twice or went missing.
    EXPECT_EQ(heard, (std::vector<std::string>{"on-stand-up", "on-interact-vm", "on-taking-vm-item",
                                               "on-finish-taking-vm-item", "on-start-get-on-to-machine",
                                               "on-get-on-to-machine", "on-get-off-the-machine"}));
    EXPECT_EQ(body->StateName(), "Idle");
}

TEST_F(PeopleTest, AFootThatIsDownStaysWhereItIsAtAnySpeed) {
    const Entity* foot = person->FindDescendant("FootRight");
    anim->PlayWalking();
    for (const float speed : {1.0f, 1.75f, 2.5f}) {
        float slid = 0;
        float walked = 0;
        for (int frame = 0; frame < 240; ++frame) {
            const Vec3 before = foot->Position();
            // The test moves the person itself, so the walk clip has to match each speed for the
            // foot to stay in place.
            person->SetPosition(person->Position() + kForward * speed * kFrame);
            Step();
            // Skips the first 30 frames, while the walk settles, and any frame in which the foot
            // is above 0.078 before or after the step.
            if (frame < 30 || std::max(before.y, foot->Position().y) > 0.078f) continue;
            slid += glm::length(Flat(foot->Position() - before));
            walked += speed * kFrame;
        }
        // Guards the ratio below: the foot must have been down for at least 0.7 seconds' worth of
        // walking, or there would be too little to judge.
        ASSERT_GT(walked, speed * 0.7f) << "the foot is down for a good part of the time";
        EXPECT_LT(slid / walked, 0.15f) << "at " << speed;
    }
}

TEST_F(PeopleTest, TheHeadTurnsToItsTargetAndAFadeTurnsBackFromWhereItIs) {
    NPCRigSystem* rig = person->Get<NPCRigSystem>();
    Entity* head = person->FindDescendant("Head");
    // A reference, so each later read gives the constraint's present weight.
    const float& weight = head->Get<AimConstraint>()->weight;
    rig->SetOnlyOneTarget(Spawn("position: [2, 1.55, 2]"));
    rig->RiggingHeadAnimation(false);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(weight, 0.85f);
    // The target lies 45 degrees to the side, and 0.85 of that is about 38, inside the allowed 34
    // to 46.
    EXPECT_NEAR(head->Euler().y, 40, 6);

    rig->SetPlayerDetection(true);
    // The player's leaving must not lower the weight while the head follows the target it was
    // given.
    rig->PlayerTriggerExit();
    RunFor(0.3f);
    EXPECT_FLOAT_EQ(weight, 0.85f);

    // The fade out is turned round after five frames. One frame later the weight must be near
    // where it was, not back at an end of the fade.
    rig->RiggingHeadAnimation(true);
    Step(5);
    const float partWay = weight;
    rig->RiggingHeadAnimation(false);
    Step();
    EXPECT_NEAR(weight, partWay, 0.02f);
    RunFor(0.6f);
    EXPECT_FLOAT_EQ(weight, 0.85f);
}

TEST_F(PeopleTest, AtFullWeightTheGazeStopsShortOfTheShoulderAndLetsGoOfWhatPassesBehind) {
    NPCRigSystem* rig = person->Get<NPCRigSystem>();
    const Entity* head = person->FindDescendant("Head");
    // This target is about 94 degrees to the side, just behind the shoulder line, so the head has
    // to stop before reaching it.
    Entity* target = Spawn("position: [3, 1.55, -0.2]");
    rig->SetOnlyOneTarget(target);
    rig->EnableHeadRigging();
    rig->EnableBodyRigging();
    RunFor(1);
    const float turn = DeltaAngle(person->Euler().y, head->Euler().y);
    EXPECT_GT(turn, 60) << "it looks round at what stands beside it";
    EXPECT_LE(turn, 81) << "but not over its shoulder";

    // Now about 165 degrees round, almost straight behind, where the head should return to the
    // front.
    target->SetPosition({0.8f, 1.55f, -3});
    RunFor(1);
    EXPECT_NEAR(DeltaAngle(person->Euler().y, head->Euler().y), 0, 10) << "what is behind is let go of";
    // Back at about 72 degrees, within reach again.
    target->SetPosition({3, 1.55f, 1});
    RunFor(1);
    EXPECT_GT(DeltaAngle(person->Euler().y, head->Euler().y), 45) << "and looked at again once it comes round";
}

TEST_F(PeopleTest, OnlyThePlayerComingNearTurnsTheHead) {
    const Entity* watcher = Spawn("use: people/attentive_person");
    const float& weight = watcher->FindDescendant("Head")->Get<AimConstraint>()->weight;
    // Near enough but without the Player tag, so the weight must stay at 0.
    Spawn("{position: [1, 1, 1], SphereCollider: {}, Rigidbody: {isKinematic: true}}");
    RunFor(0.7f);
    EXPECT_EQ(weight, 0);

    Entity* player = Spawn("{tag: Player, position: [0, 1, 2], SphereCollider: {}, Rigidbody: {isKinematic: true}}");
    RunFor(0.7f);
    EXPECT_GT(weight, 0.8f);
    player->SetPosition({0, 1, 9});
    RunFor(0.4f);
    EXPECT_EQ(weight, 0);
}

TEST_F(PeopleTest, TheCrowdVariesAndStaysCheapWhileAFixedLookIsLeftAlone) {
    std::set<std::string> looks;
    std::set<std::string> tops;
    for (int count = 0; count < 40; ++count) {
        const auto* figure = Spawn("use: people/person")->GetInChildren<SkinnedMeshRenderer>();
        // Each figure gets a frame before its model and colour are read.
        Step();
        looks.insert(figure->ModelId());
        tops.insert(ToHex(figure->GetSurface(0).color));
        EXPECT_LT(figure->SharedMesh()->TriangleCount(), 1250) << figure->ModelId();
        EXPECT_LE(figure->MaterialCount(), 3);
    }
    // Forty figures must show at least 13 models and 6 top colours, so a randomizer stuck on a few
    // choices fails.
    EXPECT_GT(looks.size(), 12u);
    EXPECT_GT(tops.size(), 5u);
    EXPECT_EQ(ToHex(person->GetInChildren<SkinnedMeshRenderer>()->GetSurface(0).color), ToHex(*ParseColor("sunny")));
}

TEST_F(PeopleTest, AChildRandomizerShowsOneChildOrNoneEvenly) {
    Entity* holder = Spawn("{ChildRandomizer: {canAllInactive: true}, children: [{name: A}, {name: B}, {name: C}]}");
    ChildRandomizer* randomizer = holder->Get<ChildRandomizer>();
    std::map<int, int> counts;
    for (int draw = 0; draw < 800; ++draw) {
        randomizer->RandomizeChild();
        ++counts[randomizer->childRandomIdx];
        // For a draw of -1 no child matches the index, so all three must be hidden.
        for (int child = 0; child < 3; ++child)
            ASSERT_EQ(holder->Child(child)->IsActive(), child == randomizer->childRandomIdx);
    }
    // Four outcomes, none and each of the three children, share 800 draws, which makes 200 each
    // with 50 either way.
    for (int outcome = -1; outcome < 3; ++outcome) EXPECT_NEAR(counts[outcome], 200, 50);
    for (int draw = 0; draw < 20; ++draw) {
        // Index 5 is beyond the three children; the randomizer must still end on a child that
        // exists and is shown.
        randomizer->ApplyActiveChildIdx(5);
        EXPECT_TRUE(holder->Child(randomizer->childRandomIdx)->IsActive());
    }
}

TEST_F(PeopleTest, ColoursFollowTheShownRandomizerAndShortSetsLeaveSlotsAlone) {
    Entity* root = Spawn(R"(
children:
  - {name: Hidden, active: false, model: box, MeshColorRandomizer: {type: Custom, customColors: teal, mesh: ., materialIndex: 0}}
  - {name: Shown, model: box, MeshColorRandomizer: {type: Custom, customColors: coral, mesh: ., materialIndex: 0}}
  - {name: Follower, model: box, MeshColorFollower: {colorRandomizers: [Hidden, Shown], mesh: ., materialIndex: 0}}
  - name: Set
    model: people/cast#uncle
    MeshColorRandomizerPaketan: {skinnedMesh: ., materialIndex: [1, 2], paketColors: [{colors: mint}]}
)");
    const auto colour = [&](const char* name, int slot) {
        return ToHex(root->FindChild(name)->Get<MeshRenderer>()->GetSurface(slot).color);
    };
    // Taken before any frame runs, as the colour that slot 2 has to keep.
    const std::string before = colour("Set", 2);
    RunFor(0.2f);
    // Hidden comes first in the follower's list but is inactive, so the colour must come from
    // Shown.
    EXPECT_EQ(colour("Follower", 0), ToHex(*ParseColor("coral")));
    EXPECT_EQ(colour("Set", 1), ToHex(*ParseColor("mint")));
    // The set has one colour for two slots: slot 1 takes it, and slot 2 keeps what it had.
    EXPECT_EQ(colour("Set", 2), before);
}

} // namespace
} // namespace quellora
