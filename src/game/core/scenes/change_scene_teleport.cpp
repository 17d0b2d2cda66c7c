/*
 * Sends the player through a door to another scene and tells an arriving player where to stand. A
 * door hands the load to SceneLoadManager. In the new scene, that manager asks
 * ChangeSceneTeleportManager for the door whose target is the scene just left.
 */
#include "game/core/scenes/change_scene_teleport.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/notices/popup_text_manager.h"

namespace quellora {

REGISTER_COMPONENT(OnTriggerChangeSceneTeleport);
REGISTER_COMPONENT(ChangeSceneTeleportManager);

void OnTriggerChangeSceneTeleport::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Required("_sceneName", _sceneName);
    fields.Required("spawnAbisTeleportPos", spawnAbisTeleportPos);
    fields.Value("forcedHereWhenReturn", forcedHereWhenReturn);
    fields.Value("OnChangeScene", OnChangeScene);
    fields.Operation("Teleport", &OnTriggerChangeSceneTeleport::Teleport);
}

void OnTriggerChangeSceneTeleport::CheckContent() {
    TriggerEventBaseClass::CheckContent();
    if (!Scenes().Exists(_sceneName)) LogError("{}: there is no scene \"{}\"", DebugName(), _sceneName);
}

void OnTriggerChangeSceneTeleport::OnExecute() {
    // The game crosses over in a save, which is refused at these times.
    if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
    if (LaundryManager::IsShopOpen()) return ShowRefusal("cant-leave-during-shift");
    Teleport();
}

void OnTriggerChangeSceneTeleport::Teleport() {
    SceneLoadManager* loader = SceneLoadManager::Instance();
    if (!loader) return;

    AudioManager::Instance()->PlaySFX("Teleport");
    // The record is keyed by the scene being left, so it has to be made while that scene is still
    // the active one. It is used on a later return, not on this trip.
    if (forcedHereWhenReturn) {
        loader->ForcedReturnPos(Scenes().Active().Name(), spawnAbisTeleportPos->Position(),
                                spawnAbisTeleportPos->Euler());
    }
    OnChangeScene.Invoke();
    loader->LoadScene(_sceneName, {.isTeleport = true});
    if (auto* notices = PopupTextManager::Existing()) notices->ClearAllActivePopUp();
}

// The base call registers this object as the scene's instance; without it, Existing would not be
// told of this manager here.
void ChangeSceneTeleportManager::OnCreate() {
    SceneInstance::OnCreate();
    for (auto* teleporter : entity->GetAllInChildren<OnTriggerChangeSceneTeleport>(true))
        teleporters.push_back(teleporter);
}

// With doors to A and B in that order, origin B gives the second door's point. Origin C gives the
// first door's point, or null if returnNullIfNotFound is true. Testing for an empty list first
// keeps front() from being called on it.
Entity* ChangeSceneTeleportManager::GetTeleportPosition(std::string_view originSceneName,
                                                        bool returnNullIfNotFound) const {
    for (const auto& teleporter : teleporters) {
        if (teleporter->SceneName() == originSceneName) return teleporter->ArrivalPoint();
    }
    return teleporters.empty() || returnNullIfNotFound ? nullptr : teleporters.front()->ArrivalPoint();
}

} // namespace quellora
