/*
 * Checks two widgets through what they leave in their entities: a reward strip that scrolls
 * without end, and an obstacle bar that fills by steps. The strip is opened with its icons and
 * left to turn, then its scroll is compared with where its first icon stands. The bar is shown,
 * hidden, stepped and completed in turn, with its alpha, fill and active state read in between.
 */
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rectangle.h"
#include "game/ui/rewards/reward_strips.h"
#include "game/ui/widgets/obstacle_health_indicator.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

using RewardStripAndBar = EngineTest;

TEST_F(RewardStripAndBar, ALongStripTurnsForEverWithoutRunningOutOfIcons) {
    Entity* strip = Spawn(R"(
use: ui/rewards/strip
UIMinigameRewardCanvas:
  {rewardListRoot: Icons, poolList: Pool, anim: Panel, carouselScroll: Carousel, rewardIconTemplate: "@ui/rewards/icon"})",
                          Spawn("Canvas: {}"));
    strip->Get<UIMinigameRewardCanvas>()->AnimOpen(std::vector<Sprite>(7, Sprite("core/pictures/coin")), false);
    Entity* icons = FindEntity("Carousel/Icons");
    // Seven sprites give 2 * 7 = 14 icons.
    ASSERT_EQ(icons->ChildCount(), 14);
    // More than a whole round.
    RunFor(25);
    const float scrolled = Rectangle::Of(icons).AnchoredPosition().x;
    EXPECT_LT(scrolled, -1400);
    // An icon must move on as the strip scrolls back, so the sum stays near one place. With icons
    // that never moved, it would fall along with the scroll.
    EXPECT_NEAR(scrolled + Rectangle::Of(icons->Child(0)).AnchoredPosition().x, -264, 50);
}

TEST_F(RewardStripAndBar, QuickStepsAllCountAndAFinishedBarLeavesByItself) {
    auto* bar = Spawn("use: ui/widgets/obstacle_bar")->Get<ObstacleHealthIndicator>();
    const AlphaGroup& look = *bar->Get<AlphaGroup>();
    bar->InitBar();
    bar->ShowBar(true);
    // Hidden at once, it only turns transparent, and comes back the same way.
    bar->HideBar(true);
    EXPECT_TRUE(bar->GetEntity()->IsActive());
    EXPECT_EQ(look.alpha, 0);
    bar->ShowBar(true);
    EXPECT_EQ(look.alpha, 1);
    // The hits come one frame apart, before a fill has time to settle, and none may be lost: 3 of
    // 5 is 0.6.
    for (int hit = 0; hit < 3; ++hit) {
        bar->UpdateBarVisual(1);
        Step();
    }
    RunFor(0.5f);
    EXPECT_NEAR(FindEntity("Five/Fill")->Get<Image>()->FillAmount(), 0.6f, 1e-4f);

    bar->ShowComplete(true);
    // Hiding must not cut the completed bar short; its entity stays active for now and goes
    // inactive later without another call.
    bar->HideBar(true);
    EXPECT_TRUE(bar->GetEntity()->IsActive());
    RunFor(1.5f);
    EXPECT_FALSE(bar->GetEntity()->IsActive());
}

} // namespace
} // namespace quellora
