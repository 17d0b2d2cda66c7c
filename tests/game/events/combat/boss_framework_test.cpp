/*
 * Tests how a boss picks and times its skills and how timed buffs start, restart and end.
 * TestCaster replaces the skill methods with recorders, and its update runs the skill cycle each
 * frame, so a test sets the timer, lets time pass and reads the lists. The buff tests put a
 * BuffManager on the same entity as its target and log the callbacks in the order they run.
 * Durations are checked shortly before and after they expire, to leave room for frame steps.
 */
#include "engine/base/random.h"
#include "engine/scene/entity.h"
#include "game/events/combat/boss_base_class.h"
#include "game/events/combat/buff_manager.h"
#include "support/engine_test.h"

#include <map>

namespace quellora {
namespace {

/// A boss that only tells which of its skills were started.
class TestCaster final : public BossBaseClass {
public:
    void SkillJumpSmash() override { cast.push_back(SkillType::JumpSmash); }
    void SkillAreaDOT() override { cast.push_back(SkillType::AreaDOT); }
    void SkillProjectileDOT() override { cast.push_back(SkillType::ProjectileDOT); }
    void SkillCharge() override { cast.push_back(SkillType::Charge); }
    // Notes the skill that was selected instead of charging it. Together with the cast list this
    // shows which of the two routes a due skill took.
    void ChargeSkill() override { charged.push_back(skillOnExecute); }

    std::vector<SkillType> cast;
    std::vector<SkillType> charged;

private:
    /// As a casting boss does after its state machine.
    void OnUpdate() override { SkillCycle(); }
};
REGISTER_COMPONENT(TestCaster);

class BossFramework : public EngineTest {
protected:
    TestCaster* Caster(std::string_view fields) {
        return Spawn("TestCaster: " + std::string(fields))->Get<TestCaster>();
    }
};

TEST_F(BossFramework, ASequenceGivesItsSkillsInOrderAndStartsOverAfterItsLastEntry) {
    TestCaster* boss = Caster("{useSequencialSkillCast: true, skills: [{type: JumpSmash}, {type: AreaDOT}], "
                              "skillCastSequence: {sequences: [JumpSmash, AreaDOT, JumpSmash]}}");
    EXPECT_EQ(boss->ChooseASkill(), SkillType::JumpSmash);
    EXPECT_EQ(boss->ChooseASkill(), SkillType::AreaDOT);
    EXPECT_FALSE(boss->skillCastSequence.isSequenceFinish);
    // The third of three entries sets the finished flag, and the fourth call starts over. Since
    // JumpSmash stands both first and last, it comes twice in a row, and the index of 0 proves the
    // restart.
    EXPECT_EQ(boss->ChooseASkill(), SkillType::JumpSmash);
    EXPECT_TRUE(boss->skillCastSequence.isSequenceFinish) << "the third of three marks it finished";
    EXPECT_EQ(boss->ChooseASkill(), SkillType::JumpSmash) << "used up, it starts over";
    EXPECT_EQ(boss->skillCastSequence.currentSequence, 0);
    EXPECT_EQ(boss->ChooseASkill(), SkillType::AreaDOT);
}

TEST_F(BossFramework, DrawnSkillsComeEquallyOftenAndTheSkillTimerStaysWithinItsRange) {
    TestCaster* boss = Caster("{skills: [{type: JumpSmash}, {type: Charge}], skillTimerRange: [3, 5]}");
    std::map<SkillType, int> drawn;
    for (int i = 0; i < 2000; ++i) ++drawn[boss->ChooseASkill()];
    ASSERT_EQ(drawn.size(), 2u);
    // Two skills share 2000 draws, so each is expected 1000 times with a standard deviation of
    // about 22. A tolerance of 100 is more than four deviations, which makes a chance failure very
    // rare.
    EXPECT_NEAR(drawn[SkillType::JumpSmash], 1000, 100);

    for (int i = 0; i < 200; ++i) {
        const float seconds = boss->GetSkillTimer();
        EXPECT_GE(seconds, 3.0f);
        EXPECT_LE(seconds, 5.0f);
    }
}

TEST_F(BossFramework, ADueSkillIsChargedOrCastByItsConfigurationAndOnlyWhileTheCounterRuns) {
    // The sequence takes the three routes in turn: a skill that must be charged, one that is cast
    // directly and one that has no method to run.
    TestCaster* boss = Caster("{useSequencialSkillCast: true, skills: [{type: JumpSmash, needChargeToCast: true}, "
                              "{type: ProjectileDOT}, {type: Undefined}], "
                              "skillCastSequence: {sequences: [JumpSmash, ProjectileDOT, Undefined]}}");
    boss->_skillTimer = 1;
    // Two seconds would use up the timer of 1 if it ran. The later check at 0.9 s shows that the
    // full second was still left.
    RunFor(2);
    EXPECT_TRUE(boss->charged.empty() && boss->cast.empty()) << "the counter is off";

    boss->skillCounterActive = true;
    RunFor(0.9f);
    EXPECT_TRUE(boss->charged.empty());
    RunFor(0.2f);
    EXPECT_EQ(boss->charged, std::vector{SkillType::JumpSmash});
    EXPECT_FALSE(boss->_canCastSkill);
    RunFor(1);
    EXPECT_EQ(boss->charged.size(), 1u) << "the timer waits for the boss to restart it";

    // Setting the timer is all it takes to arm the next skill; the sequence then goes on to its
    // second entry.
    boss->_skillTimer = 0.5f;
    RunFor(0.6f);
    EXPECT_EQ(boss->cast, std::vector{SkillType::ProjectileDOT});
    boss->_skillTimer = 0.5f;
    RunFor(0.6f);
    EXPECT_EQ(boss->cast.size(), 1u) << "a skill without a case is ignored";
    // The undefined skill is still selected and uses up its turn, although nothing is cast.
    EXPECT_EQ(boss->skillOnExecute, SkillType::Undefined);
}

class Buffs : public EngineTest {
protected:
    Buffs() {
        // The dot makes the boss's own entity the target, so the buff acts on the TestCaster
        // fetched below.
        Entity* boss = Spawn("{TestCaster: {}, BuffManager: {buffedTarget: ., buffList: [{type: Invincibility, "
                             "duration: 2}]}}");
        caster = boss->Get<TestCaster>();
        buffs = boss->Get<BuffManager>();
    }

    void Activate(std::string label) {
        // The label is captured by value because the removal callback runs long after this call
        // has returned.
        buffs->ActivateBuff(
            BuffType::Invincibility, [this, label] { log.push_back(label + " applied"); },
            [this, label] { log.push_back(label + " removed"); });
    }

    TestCaster* caster = nullptr;
    BuffManager* buffs = nullptr;
    std::vector<std::string> log;
};

TEST_F(Buffs, InvincibilityLastsItsDurationAndASecondActivationRestartsItWithTheNewCallbacks) {
    Activate("first");
    EXPECT_TRUE(caster->invincible);
    EXPECT_EQ(log, std::vector<std::string>{"first applied"});
    RunFor(1.5f);
    Activate("second");
    // The second activation came at 1.5 s and ends at 3.5 s. At 3.3 s the boss is still
    // invincible, although the first would have ended at 2 s; at 3.6 s it no longer is. The first
    // removal callback is replaced and never runs.
    RunFor(1.8f);
    EXPECT_TRUE(caster->invincible) << "the second activation restarted the full 2 s";
    RunFor(0.3f);
    EXPECT_FALSE(caster->invincible);
    EXPECT_FALSE(buffs->Find(BuffType::Invincibility)->isActive());
    EXPECT_EQ(log, (std::vector<std::string>{"first applied", "second applied", "second removed"}));
    RunFor(3);
    EXPECT_EQ(log.size(), 3u) << "each callback runs once";
}

TEST_F(Buffs, ABuffStartedAgainFromItsOwnEndRunsOnWithItsNewCallbacks) {
    // The end callback activates the same buff again. The ending must therefore be complete before
    // the callback runs, or its cleanup would wipe out the new activation. An empty callback is
    // accepted for the start.
    buffs->ActivateBuff(BuffType::Invincibility, {}, [this] {
        log.push_back("ended");
        Activate("again");
    });
    RunFor(2.1f);
    EXPECT_TRUE(caster->invincible);
    EXPECT_TRUE(buffs->Find(BuffType::Invincibility)->isActive());
    RunFor(2);
    EXPECT_EQ(log, (std::vector<std::string>{"ended", "again applied", "again removed"}));
}

TEST_F(Buffs, RemovingEveryBuffRunsNoCallbackAndLeavesNothingToExpire) {
    Activate("only");
    RunFor(1);
    // One of the two seconds is left here. The following 3 s go well past it and show that no
    // removal callback arrives late.
    buffs->RemoveAllBuff();
    EXPECT_FALSE(caster->invincible);
    RunFor(3);
    EXPECT_EQ(log, std::vector<std::string>{"only applied"});
    const Buff& buff = *buffs->Find(BuffType::Invincibility);
    EXPECT_FALSE(buff.isActive());
    EXPECT_EQ(buff._counter, 0);
}

} // namespace
} // namespace quellora
