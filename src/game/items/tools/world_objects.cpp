/*
 * Gives scene objects their reactions to tools and keeps the results in the save. One kind counts
 * hits and swaps between three models. The other disappears when used, and a manager shows it
 * again at each change of day unless its id is in the saved list. Saved state is read only once
 * the game manager has initialized, so objects first take a provisional look in OnCreate.
 */
#include "game/items/tools/world_objects.h"

#include "engine/physics/collider.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(ObjectDemolish);
REGISTER_COMPONENT(WorldObjectInteractable);
REGISTER_COMPONENT(WorldObjectManager);

void ObjectDemolish::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("ObjectID", ObjectID);
    fields.Value("requiredHit", requiredHit);
    fields.Value("damageThresholdToHit", damageThresholdToHit);
    fields.Required("hitCollider", hitCollider);
    fields.Required("normalObjectState", normalObjectState);
    fields.Required("halfDestructState", halfDestructState);
    fields.Required("destroyedState", destroyedState);
    fields.Value("OnDestroyed", OnDestroyed);
}

void ObjectDemolish::OnCreate() {
    TargetInteractablePickableBaseClass::OnCreate();
    ShowOnly(normalObjectState);
    hitCollider->SetEnabled(true);
}

void ObjectDemolish::OnStart() {
    if (ObjectID.empty()) return;
    // A negative count from the save is taken as no hits.
    GameManager::WaitUntilInitialize(
        this, [this] { UpdateModelState(std::max(OfflineDataManager::Instance()->LoadDemolishObject(ObjectID), 0)); });
}

void ObjectDemolish::Interacted(std::optional<int> param) {
    if (param.value_or(0) < damageThresholdToHit) return ShowNotice("popup-bat-level-not-met");
    // Keeps the count from passing requiredHit and OnDestroyed from being raised again by further
    // hits.
    if (_currentHit >= requiredHit) return;
    UpdateModelState(_currentHit + 1);
    if (ObjectID.empty()) return;
    OfflineDataManager::Instance()->SaveDemolishObject(ObjectID, _currentHit);
    OfflineDataManager::Instance()->MarkSaveIsRequired();
}

// Serves both new hits and loaded counts. With four required hits the model is whole at 0 and 1,
// half broken at 2 and 3, and destroyed at 4. The division is done in floats so that three
// required hits give a half of 2, not 1.
void ObjectDemolish::UpdateModelState(int hit) {
    _currentHit = hit;
    if (hit < requiredHit)
        return ShowOnly(hit >= RoundToInt(float(requiredHit) / 2) ? halfDestructState : normalObjectState);
    ShowOnly(destroyedState);
    hitCollider->SetEnabled(false);
    OnDestroyed.Invoke();
}

// Compares by pointer, so the argument has to be one of the three states, or all of them are
// hidden.
void ObjectDemolish::ShowOnly(const Entity* model) {
    for (Entity* state : {normalObjectState, halfDestructState, destroyedState}) state->SetActive(state == model);
}

void WorldObjectInteractable::Describe(Fields& fields) {
    TargetInteractablePickableBaseClass::Describe(fields);
    fields.Value("oneTimeInteract", oneTimeInteract);
    fields.Value("objectID", objectID);
    fields.Value("onInteract", onInteract);
    // For a GuntingInteractable in front of it, which first asks for a good enough tool.
    fields.Operation("Interacted", [this] { Interacted({}); });
}

// Objects that share an id also share this answer, so each one-time object needs its own.
bool WorldObjectInteractable::IsGoneForGood() const {
    return oneTimeInteract && Contains(OfflineDataManager::Instance()->slot.genericSavedStringList, objectID);
}

void WorldObjectInteractable::Interacted(std::optional<int>) {
    GrantTidyingXP();
    SetActive(false);
    onInteract.Invoke();
    // The second check keeps an id from entering the list twice. Other objects record nothing, and
    // so return the next day.
    if (oneTimeInteract && !IsGoneForGood())
        OfflineDataManager::Instance()->slot.genericSavedStringList.push_back(objectID);
}

void WorldObjectManager::Describe(Fields& fields) {
    fields.Value("interactableObject", interactableObject);
    fields.Operation("OnDayChange", &WorldObjectManager::ActivateWorldObject);
}

void WorldObjectManager::OnCreate() {
    SceneInstance::OnCreate();
    // Hidden until the save can be asked, or an object cleared for good would show for a moment.
    for (WorldObjectInteractable* object : interactableObject) object->SetActive(false);
}

void WorldObjectManager::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] { ActivateWorldObject(); });
    // Without a clock in the scene the objects are shown once, at the start.
    if (auto* clock = DayNightManager::Existing())
        clock->OnChangeDay.Add(this, &WorldObjectManager::ActivateWorldObject);
}

void WorldObjectManager::ActivateWorldObject() {
    for (WorldObjectInteractable* object : interactableObject) object->SetActive(!object->IsGoneForGood());
}

} // namespace quellora
