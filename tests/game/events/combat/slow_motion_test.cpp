/*
 * Checks how the time scale drops to 0.05 and climbs back to 1 after SlowDownTime. With argument 0
 * it gains 1 per second, so it reads 0.55 after half a second and is full after 0.95 s; with 2 it
 * gains only half as much.
 */
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "game/events/combat/slow_motion_manager.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class SlowMotion : public EngineTest {
protected:
    SlowMotionManager& slow = *Spawn("SlowMotionManager: {}")->Get<SlowMotionManager>();
};

TEST_F(SlowMotion, ASecondParryStartsAgainFromTheBottomAndTheScaleEndsAtExactlyOne) {
    slow.SlowDownTime(0);
    EXPECT_FLOAT_EQ(Time().Scale(), 0.05f);
    RunFor(0.5f);
    EXPECT_NEAR(Time().Scale(), 0.55f, 0.02f);

    slow.SlowDownTime(0);
    EXPECT_FLOAT_EQ(Time().Scale(), 0.05f);
    RunFor(0.9f);
    EXPECT_LT(Time().Scale(), 1);
    EXPECT_TRUE(slow.IsSlowingDown());
    RunFor(0.1f);
    EXPECT_EQ(Time().Scale(), 1);
    EXPECT_FALSE(slow.IsSlowingDown());

    slow.SlowDownTime(2);
    RunFor(1);
    EXPECT_NEAR(Time().Scale(), 0.55f, 0.02f) << "a longer one climbs more slowly";
}

TEST_F(SlowMotion, APauseMeanwhileStaysPaused) {
    slow.SlowDownTime(0);
    RunFor(0.2f);
    Time().SetScale(0);
    RunFor(2);
    EXPECT_EQ(Time().Scale(), 0);
    EXPECT_TRUE(slow.IsSlowingDown());

    // The climb adds to whatever the scale is now: 0.3 plus 0.5 gives 0.8, and the next 0.3 s is
    // cut off at 1.
    Time().SetScale(0.3f);
    RunFor(0.5f);
    EXPECT_NEAR(Time().Scale(), 0.8f, 0.02f) << "the climb goes on from what the pause gave back";
    RunFor(0.3f);
    EXPECT_EQ(Time().Scale(), 1);
}

} // namespace
} // namespace quellora
