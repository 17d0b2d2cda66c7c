/*
 * Follows the player from the menu into play and back, and checks when scenes change and what is
 * saved. The fixture registers a menu scene and a play scene that brings its own game manager,
 * names them to the loader and begins in the menu. Each trip starts with a loader call, and
 * FinishLoad then waits until the loader reports that it is done.
 */
#include "game/core/scenes/scene_load_manager.h"
#include "game/save/save_fixture.h"

namespace quellora {
namespace {

class SceneLoading : public SaveFixture {
protected:
    SceneLoading() {
        AddContent("lobby.scene", "name: Lobby");
        AddContent("yard.scene", "{name: Yard, entities: [{use: Managers/GameManager}]}");
        // The loader is told the scene names before the first load, since it uses them to
        // recognize the menu.
        Loader().mainMenuSceneName = "Lobby";
        Loader().mainSceneName = "Yard";
        Scenes().Load("Lobby");
        Settle();
    }
    static SceneLoadManager& Loader() { return *SceneLoadManager::Instance(); }
    void FinishLoad() {
        EXPECT_TRUE(RunUntil([] { return !Loader().IsInLoading(); }));
    }
};

TEST_F(SceneLoading, CoversTheWayIntoPlayAndSavesOnTheWayOutEvenWhenPaused) {
    Loader().MainMenuPlayBtn();
    // The menu is still the current scene 0.9 s after the button. At 4.9 s the game has finished
    // loading, yet the loader still reports that it is busy.
    RunFor(0.9f);
    EXPECT_TRUE(Loader().IsCurrentSceneMainMenu());
    RunFor(4);
    EXPECT_TRUE(GameManager::Existing()->isFinishLoading);
    EXPECT_TRUE(Loader().IsInLoading());
    FinishLoad();
    EXPECT_EQ(StoredSlotText(0), "") << "leaving the menu saves nothing";

    GameManager::Existing()->AddCurrency(MoneyType::Lp, 8);
    // With time stopped, the way out must not wait on scaled time. The scale is back at 1 on
    // arrival, and the 8 earned is in the slot.
    Time().SetScale(0);
    Loader().GoToMainMenu();
    FinishLoad();
    EXPECT_TRUE(Loader().IsCurrentSceneMainMenu());
    EXPECT_FALSE(GameManager::HasInstance());
    EXPECT_EQ(Time().Scale(), 1);
    EXPECT_EQ(Store().GetPlayerData(0).money, 8);
}

TEST_F(SceneLoading, WhatCouldNotBeSavedIsForgottenWholeInTheMenu) {
    Store().slot.buyableUnlockedList = {"paid for"};
    // This save is the state to which the slot falls back once later writes fail.
    Store().SaveAllData();
    Loader().MainMenuPlayBtn();
    FinishLoad();

    Store().slot.buyableUnlockedList.push_back("unsaved");
    Store().slot.genericSavedStringList = {"radioOff", "has-set-fov"};
    Prefs().failWrites = true;
    Loader().GoToMainMenu();
    FinishLoad();
    EXPECT_EQ(Store().slot.buyableUnlockedList, std::vector<std::string>{"paid for"});
    // "has-set-fov" survives although it was never stored, while "radioOff" is dropped with the
    // other unsaved data.
    EXPECT_EQ(Store().slot.genericSavedStringList, std::vector<std::string>{"has-set-fov"});
}

} // namespace
} // namespace quellora
