#include "playtest/playtest_game.h"

#include "engine/platform/adverts.h"
#include "engine/scene/scene.h"
#include "game/core/game_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_npc.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {

PlaytestGame::PlaytestGame(ApplicationOptions wanted) : options(std::move(wanted)) {
    if (options.dataFolder.empty()) options.dataFolder = temporaryFolder.Path();
    // The publisher's services of each run of its own, on a free port, so that runs side by side share nothing.
    options.publisher = PublisherMode::Local;
    options.publisherPort = 0;
    // Shared by every run of this build, so that the town's navigation mesh is cut only once.
    options.navigationCache =
        std::filesystem::canonical("/proc/self/exe").parent_path().parent_path() / "navigation.cache";
}

void PlaytestGame::Launch() {
    Stop();
    application.emplace(options);
    Service<Adverts>().interstitial.failLoad = !showsInterstitials;
}

void PlaytestGame::StartAtSplash() {
    Launch();
    LoadSplash();
}

void PlaytestGame::StartInScene(std::string_view scene) {
    Launch();
    LoadScene(scene);
}

void PlaytestGame::LoadSplash() {
    if (!Scenes().Load(0)) throw StepFailed("there is no first scene");
    player.Frames(2);
}

void PlaytestGame::FinishTutorialsOfANewGame() {
    OfflineDataManager& store = *OfflineDataManager::Instance();
    player.WaitUntil([&] { return store.hasFinishedLoadSaveFile; }, "the save to load");
    if (!store.slot.questDataList.empty()) return;
    for (std::string_view chain : {"story/tutorial/quests#first_day", "story/tutorial/quests#pc"}) {
        for (const QuestNPC& quest : LoadAsset<QuestNPCHolder>(chain)->questNPCs) {
            store.slot.questDataList.push_back({quest.QuestID, quest.MaxProgress, true});
            store.slot.redeemedQuestRewardsList.push_back(quest.QuestID);
        }
    }
}

void PlaytestGame::LoadScene(std::string_view scene) {
    if (scene == "Main Scene" && !playsTutorial) FinishTutorialsOfANewGame();
    if (!Scenes().Load(scene)) throw StepFailed("there is no scene \"{}\"", scene);
    player.Frames(2);
    player.WaitUntil([] { return !GameManager::HasInstance() || GameManager::Instance()->isFinishLoading; },
                     "the save to load");
    player.WaitUntil([] { return !UIUtilityManager::HasInstance() || !UIUtilityManager::Instance()->IsLoaderUp(); },
                     "the loader to close");
    // Everything that waited for the save sets itself up.
    player.Frames(2);
}

} // namespace quellora
