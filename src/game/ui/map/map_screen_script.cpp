/*
 * Keeps the player's one navigation target in the save slot and turns it into what the scene
 * shows. The slot holds a quest or challenge id, or else a spot with its scene's name. Whatever
 * marks or clears a target writes the slot first, because SetMapMarkerPos and the HUD take the
 * target from there. SetMapMarkerPos hides the last target and then hands over to ShowQuest or
 * ShowPlace. Both draw through MapStuffSceneInstance, which has to exist before any of this runs.
 */
#include "game/ui/map/map_screen_script.h"

#include "game/core/scenes/change_scene_teleport.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/story/quests/quest_markable_script.h"
#include "game/ui/map/map_marker_path_agent_script.h"
#include "game/ui/map/map_stuff.h"
#include "game/ui/map/markable_lists.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {
namespace {

// Stands for a position that was never set. ShowPlace compares with it exactly, so it has to be
// stored as it is and not passed through Flat.
constexpr Vec3 kNoMarker{-1, -1, -1};

PlayerData_Storage_Per_Slot& Slot() { return OfflineDataManager::Instance()->slot; }

// Wipes the stored place along with writing the id, so the slot never keeps an old spot beside a
// new quest. With an empty id it leaves no target at all.
void StoreMarkedID(std::string_view id) {
    Slot().playerMarkedQuestID = id;
    Slot().playerMarkerPos = kNoMarker;
    Slot().playerMarkerSceneNameLocation.clear();
}

void ShowMarkedIDOnHUD() {
    if (auto* screens = GameUIScreensManager::Existing()) screens->SetMarkedQuestHUD(Slot().playerMarkedQuestID);
}

void StopGuiding() {
    MapStuffSceneInstance::Instance()->markerAgent->StopShowingDirection();
    MapStuffSceneInstance::Instance()->DeactivateOnScreenIndicatorTarget();
}

void HideEverything() {
    MapStuffSceneInstance::Instance()->mapMarker->SetActive(false);
    StopGuiding();
}

// A scene with exactly one teleporter answers with that one, whatever sceneName says. With none or
// several, the manager looks the door up by name. Null when the scene has no manager.
const Entity* DoorTowards(std::string_view sceneName) {
    const auto* doors = ChangeSceneTeleportManager::Existing();
    if (!doors) return nullptr;
    const auto& teleporters = doors->Teleporters();
    return teleporters.size() == 1 ? teleporters[0]->GetEntity() : doors->GetTeleportPosition(sceneName, true);
}

// Takes the first entry that belongs to the active scene and has a place to show. An entry whose
// place is not found does not end the search. Null means that the quest has nowhere to lead to in
// this scene.
QuestMarkableScript* FindPlace(const QuestNPC& quest) {
    for (const QuestMarkableContainer& entry : quest.markableList) {
        if (entry.sceneLocation != Scenes().Active().Name()) continue;
        QuestMarkableScript* place = nullptr;
        if (auto* story = StoryReferenceManager::Existing()) place = story->GetMarkablePos(entry.markableTargetIDEnum);
        // The scene's own list is asked only when the story's chapters gave nothing, so a
        // chapter's place wins over a listed one with the same id.
        if (auto* list = QuestMarkableListScript::Existing(); list && !place)
            place = list->GetMarkablePos(entry.markableTargetIDEnum);
        if (place) return place;
    }
    return nullptr;
}

} // namespace

REGISTER_COMPONENT(MapScreenScript);

void MapScreenScript::Describe(Fields& fields) {
    fields.Required("view", view);
    fields.Operation("CloseUI", &MapScreenScript::CloseUI);
    fields.Operation("ClearMapMarker", [this] {
        // The journal, which would bring the tracker back, is shut in the tutorial.
        QuestManager::InTutorial() ? ShowForcedRefusal("finish-tutorial-first") : ClearMapMarker();
    });
    fields.Operation("SetMapMarkerOnClickMap", &MapScreenScript::SetMapMarkerOnClickMap);
}

void MapScreenScript::Init() {
    // A reference into the slot, not a copy: ClearMapMarker below empties it too, so it must not
    // be read after that call.
    const std::string& markedID = Slot().playerMarkedQuestID;
    if (!markedID.empty()) {
        // A quest claimed since it was marked is dropped here. The daily challenge's id skips that
        // test and stays marked.
        if (markedID != kDailyChallengeID && QuestManager::IsClaimed(markedID)) {
            ClearMapMarker();
        } else {
            ShowMarkedIDOnHUD();
        }
    }
    SetMapMarkerPos();
}

void MapScreenScript::SetMapMarkerPos() {
    // Hiding comes first because ShowQuest and ShowPlace may return without showing a thing, and
    // the previous target would otherwise stay in view.
    HideEverything();
    if (!Slot().playerMarkedQuestID.empty()) {
        ShowQuest();
    } else if (!Slot().playerMarkerSceneNameLocation.empty()) {
        ShowPlace();
    }
}

void MapScreenScript::ShowPlace() {
    const bool isHere = Slot().playerMarkerSceneNameLocation == Scenes().Active().Name();
    // For a spot in this scene no door is looked up and door stays null, so what follows must test
    // isHere before using it.
    const Entity* door = isHere ? nullptr : DoorTowards(Slot().playerMarkerSceneNameLocation);
    // A spot here needs a stored position, one elsewhere needs a door. Marked in another scene and
    // seen from one with a single teleporter, the spot is shown at that teleporter.
    if (isHere ? Slot().playerMarkerPos == kNoMarker : !door) return;

    const MapStuffSceneInstance& stuff = *MapStuffSceneInstance::Instance();
    // Reaching the door is not arriving, so a marker there stays unarmed.
    stuff.mapMarker->ShowAt(isHere ? Slot().playerMarkerPos : door->Position(), isHere);
    // The guide is handed the marker's own entity, so ShowAt has to move it into place first. The
    // false says that this target stands still.
    stuff.markerAgent->StartShowingDirection(*stuff.mapMarker->GetEntity(), false);
}

// The map marker stays hidden for a quest: the guide leads to the place, and the indicator joins
// in only if the place asks for it.
void MapScreenScript::ShowQuest() {
    const QuestManager* quests = QuestManager::Existing();
    const QuestNPC* quest = quests ? quests->GetQuestNPC(Slot().playerMarkedQuestID) : nullptr;
    QuestMarkableScript* place = quest ? FindPlace(*quest) : nullptr;
    if (!place) return;
    MapStuffSceneInstance& stuff = *MapStuffSceneInstance::Instance();
    stuff.markerAgent->StartShowingDirection(*quest, *place);
    if (place->useOnScreenIndicator) stuff.ActivateOnScreenIndicatorTarget(*place);
}

// Serves both kinds of target, since storing an empty id wipes the place as well. The marker's
// trigger also ends up here when the player arrives.
void MapScreenScript::ClearMapMarker() {
    StoreMarkedID("");
    if (auto* screens = GameUIScreensManager::Existing()) screens->ClearMarkedQuestHUD();
    HideEverything();
}

// Leaves a stored id alone, and SetMapMarkerPos would then show the quest instead of this spot.
// Callers that may have one marked go through MarkSpotPickedOnMap.
void MapScreenScript::SetMapMarkerOnClickMap(Vec3 pos) {
    Slot().playerMarkerPos = Flat(pos);
    Slot().playerMarkerSceneNameLocation = Scenes().Active().Name();
    SetMapMarkerPos();
}

void MapScreenScript::MarkSpotPickedOnMap(Vec3 pos) {
    // Challenge ids count here as well. With no id stored, a spot can be marked even during the
    // tutorial.
    if (!Slot().playerMarkedQuestID.empty()) {
        // The tutorial's steps lead the way until it is over.
        if (QuestManager::InTutorial()) return ShowForcedRefusal("finish-tutorial-first");
        ClearMapMarker();
    }
    SetMapMarkerOnClickMap(pos);
}

void MapScreenScript::SetMapMarkerForQuest(const QuestNPC& targetQuest) {
    // Must come before the HUD call, which reads the id back from the slot.
    StoreMarkedID(targetQuest.QuestID);
    ShowMarkedIDOnHUD();
    if (targetQuest.markableType == QuestMarkableTypeEnum::Markable) {
        SetMapMarkerPos();
    } else {
        StopGuiding();
    }
}

void MapScreenScript::MarkChallenge(std::string_view id) {
    // Takes the last target out of the world and off the HUD. SetMapMarkerPos is not called
    // afterwards, so a challenge appears on the HUD alone.
    ClearMapMarker();
    StoreMarkedID(id);
    ShowMarkedIDOnHUD();
}

void MapScreenScript::CloseUI() { GameUIScreensManager::Instance()->CloseCurrOpenedScreen(); }

} // namespace quellora
