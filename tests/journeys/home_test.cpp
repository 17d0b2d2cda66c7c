/*
 * Checks that using the diary saves the game, and that the home's music and its extra scene follow
 * the player between shop and house.
 */
#include "game/core/game_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

using JourneyHome = GameTest;

TEST_F(JourneyHome, TheDiaryKeepsTheGameOverARestart) {
    StartInMainScene();
    player.Wait(2);
    GameManager::Instance()->AddCurrency(MoneyType::Crystal, 7);
    // Read back rather than taken as 7, since the player may already own some.
    const float saved = GameManager::Instance()->GetCurrency(MoneyType::Crystal);
    Find("Diary").Call("Execute");
    // Added after the save, so the restart must lose it. If it stayed, the restart would not have
    // read the store.
    GameManager::Instance()->AddCurrency(MoneyType::Crystal, 100);

    StartInMainScene();
    player.Wait(2);
    EXPECT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Crystal), saved);
}

TEST_F(JourneyHome, ItsMusicAndItsSmallThingsComeAndGoWithThePlayer) {
    StartInMainScene();
    player.Wait(2);
    player.WalkTo(Find("Shop Front Spot"));
    EXPECT_EQ(GameManager::Instance()->currBGMAreaEnum, BGMAreaEnum::Default);
    EXPECT_FALSE(Scenes().IsLoaded("Home Comforts"));

    player.WalkTo(Find("House Area"));
    EXPECT_EQ(GameManager::Instance()->currBGMAreaEnum, BGMAreaEnum::Rumah);
    EXPECT_TRUE(Scenes().IsLoaded("Home Comforts"));
}

} // namespace
} // namespace quellora
