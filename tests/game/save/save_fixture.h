#pragma once

#include "engine/platform/cloud_store.h"
#include "engine/platform/data_folder.h"
#include "engine/platform/preferences.h"
#include "game/core/game_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "support/engine_test.h"

namespace quellora {

/// Devices that keep their preferences over a restart, and share one cloud.
class SaveFixture : public EngineTest {
protected:
    SaveFixture() { SwitchOn(); }
    ~SaveFixture() override { RestartEngine(); }

    /// A new run, in which the save store does not exist yet.
    void SwitchOn(const std::string& device = "first") {
        RestartEngine();
        Provide<Preferences>(std::make_unique<Preferences>(disk.Path() / (device + ".db")));
        Provide<CloudStore>(std::make_unique<CloudStore>(disk.Path() / "cloud"));
    }
    /// Lets the store load its slot and hear from the cloud.
    void Settle() {
        Store();
        RunFor(1.5f);
    }
    GameManager& StartPlay() {
        GameManager* game = GameManager::Instance();
        EXPECT_TRUE(RunUntil([game] { return game->isFinishLoading; }));
        return *game;
    }

    static OfflineDataManager& Store() { return *OfflineDataManager::Instance(); }
    static Preferences& Prefs() { return Service<Preferences>(); }
    static std::string GameWithXP(float xp) {
        PlayerData_Storage_Per_Slot game = PlayerData_Storage_Per_Slot::NewGame();
        game.totalLevelXP = xp;
        return ToSaveText(game);
    }

private:
    DataFolder disk;
};

} // namespace quellora
