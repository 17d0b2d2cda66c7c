/*
 * Saves the items standing or lying in a scene and rebuilds them from their records when the scene
 * starts. OnStart waits for the game, then LoadListGroundedItem settles the items that content
 * placed and queues the records. OnUpdate works through the queue in batches, and FinishLoading
 * notifies the items and runs the actions that waited. Until isFinishLoading is set, both list
 * getters return nothing, because a partial list would replace the full one. The entity itself is
 * the parent of loaded items, and AllItems searches below it.
 */
#include "game/items/world/placed_object_storage.h"

#include "engine/physics/rigidbody.h"
#include "game/core/collections.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/world/pickables_script.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

constexpr std::size_t kBatchSize = 20;
constexpr int kFramesBetweenBatches = 2;
/// What lies below this height has left the world.
constexpr float kLowestHeight = -1000000;

void MakeKinematic(const Entity& object) {
    if (auto* body = object.Get<Rigidbody>()) body->SetKinematic(true);
}

} // namespace

REGISTER_COMPONENT(PickableObjInSceneScript);
REGISTER_COMPONENT(PlacedObjectStorage);

// An action that has to wait runs once at most, since FinishLoading clears the list after invoking
// it.
void PlacedObjectStorage::WaitUntilInitialize(const Object* owner, std::function<void()> action) {
    PlacedObjectStorage* storage = Instance();
    if (storage->isFinishLoading) return action();
    storage->onFinishedLoading.Add(owner, std::move(action));
}

void PlacedObjectStorage::Describe(Fields& fields) {
    fields.Value("saveGroundObjInThisScene", saveGroundObjInThisScene);
    fields.Value("areasToSavePlacedObject", areasToSavePlacedObject);
    fields.Value("homeArea", homeArea);
    fields.Operation("ResetAllUnplacedPickablesToDeliveryBox",
                     &PlacedObjectStorage::ResetAllUnplacedPickablesToDeliveryBox);
}

void PlacedObjectStorage::OnCreate() {
    SceneInstance::OnCreate();
    // AllItems searches below this entity, so an item loaded under another parent could drop out
    // of the next save.
    objectParent = entity;
}

void PlacedObjectStorage::OnStart() {
    if (!GameManager::HasInstance()) return;
    GameManager::WaitUntilInitialize(this, [this] {
        LoadListGroundedItem(OfflineDataManager::Instance()->GetListItemGroundThisScene(entity->GetScene()->Name()));
    });
}

std::vector<PickablesScript*> PlacedObjectStorage::AllItems() const {
    std::vector<PickablesScript*> items = entity->GetAllInChildren<PickablesScript>(true);
    // Callers use itemToPlace without a check, so items that lack it must be dropped here.
    std::erase_if(items, [](const PickablesScript* item) { return item->IsDestroyed() || !item->itemToPlace; });
    return items;
}

std::optional<ItemGroundedWithSceneName> PlacedObjectStorage::SaveListGroundedItem() const {
    if (!saveGroundObjInThisScene || !isFinishLoading) return std::nullopt;
    ItemGroundedWithSceneName saved{entity->GetScene()->Name()};
    for (PickablesScript* item : AllItems()) {
        if (item->itemToPlace->dontSaveObject || item->Position().y < kLowestHeight) continue;
        // Comes before the pose is read, so that what is compared and saved is the pose with the
        // shake off.
        item->SetShake(false);
        const Entity* object = item->GetEntity();
        const auto loaded = loadedPoses.find(object->Id());
        // The match is exact, and the parent counts because the pose is local to it. An item
        // turned from 90 to 180 degrees fails the test and is saved with its current position and
        // angles.
        const bool isUnmoved = loaded != loadedPoses.end() && loaded->second.parent == object->Parent() &&
                               loaded->second.position == object->LocalPosition() &&
                               loaded->second.rotation == object->LocalRotation();
        saved.groundItemList.push_back(
            {item->itemToPlace->ItemID(), isUnmoved ? loaded->second.savedPosition : object->LocalPosition(),
             isUnmoved ? loaded->second.savedEuler : object->LocalEuler(), ItemPropertiesOf(object)});
    }
    return saved;
}

std::optional<ItemGroundedWithSceneName> PlacedObjectStorage::PutDownListGroundedItem() const {
    if (!saveGroundObjInThisScene || !isFinishLoading) return std::nullopt;
    return ItemGroundedWithSceneName{entity->GetScene()->Name(), putDown};
}

// Only prepares the load; OnUpdate does the work. Scene items are settled first, while no loaded
// item is among the children yet.
void PlacedObjectStorage::LoadListGroundedItem(Records records) {
    if (!saveGroundObjInThisScene) return;
    TakeOverSceneItems();
    loadedPoses.clear();
    putDown.clear();
    idx = 0;
    spawnCounter = 0;
    listItemSaves = std::move(records);
    isStartLoading = true;
}

// Uses the same height limit and transform as LoadItem, but checks neither the item id nor the
// areas. It can therefore list a place where LoadItem puts nothing.
std::vector<Vec3> PlacedObjectStorage::PlacesOf(const Records& records) const {
    std::vector<Vec3> places;
    for (const ItemGroundedWithPropertiesSaveData& record : records) {
        if (record.LocalPosition.y >= kLowestHeight) places.push_back(entity->TransformPoint(record.LocalPosition));
    }
    return places;
}

void PlacedObjectStorage::TakeOverSceneItems() {
    const std::vector<std::string>& registered = OfflineDataManager::Instance()->slot.itemsInSceneRegisteredList;
    for (Entity* child : entity->Children()) {
        const auto* marker = child->Get<PickableObjInSceneScript>();
        if (!marker) continue;
        // A registered id means that an earlier load handed this object over to the save. It goes
        // even if no record mentions it, or something the player got rid of would return with each
        // visit.
        if (Contains(registered, marker->objId)) {
            child->Destroy();
        } else if (auto* item = child->Get<PickablesScript>()) {
            item->SetIsPlaced(true);
            item->AddRatingIncrease();
            item->OnLoadedAsPlacedItem.Invoke();
            MakeKinematic(*child);
            newSceneItemIds.push_back(marker->objId);
        }
    }
}

// With 45 records, 20 load on the first update, 20 on the fourth and 5 on the seventh, and the
// eighth finishes. The end test stands before the countdown, so no pause follows the last batch,
// and an empty list finishes on the first update.
void PlacedObjectStorage::OnUpdate() {
    if (!isStartLoading || isFinishLoading) return;
    if (idx >= listItemSaves.size()) return FinishLoading();
    if (spawnCounter > 0) {
        --spawnCounter;
        return;
    }
    spawnCounter = kFramesBetweenBatches;
    for (const std::size_t end = std::min(idx + kBatchSize, listItemSaves.size()); idx < end;) {
        LoadItem(listItemSaves[idx++]);
    }
}

void PlacedObjectStorage::LoadItem(const ItemGroundedWithPropertiesSaveData& record) {
    BuildItem* item = DataManager::Instance()->GetBuildItemData(record.ItemID);
    // A record with an unknown id, no template or too low a position is dropped, and the next save
    // will not have it.
    if (!item || !item->TemplateObject() || record.LocalPosition.y < kLowestHeight) return;
    const bool mayStay = areasToSavePlacedObject.empty() || IsInsideAnArea(record.LocalPosition);
    // If nothing can deliver the crate, the item is put down where its record says instead of
    // being lost.
    if (!mayStay && SendBackAsCrate(*item, record.ItemPropeties)) return;

    Entity* object = Instantiate(item->TemplateObject(), entity->TransformPoint(record.LocalPosition),
                                 entity->Rotation() * FromEuler(record.LocalEulerAngle), objectParent);
    // Noted before any step below can move the object, since SaveListGroundedItem compares against
    // the pose it was made with.
    loadedPoses[object->Id()] = {object->Parent(), object->LocalPosition(), object->LocalRotation(),
                                 record.LocalPosition, record.LocalEulerAngle};
    // An item that fails is hidden but kept, so that the next save still has it.
    const auto attempt = [&](std::string_view failure, const auto& step) {
        // Catching here lets the remaining records load after one bad item. The flag makes
        // FinishLoading show a single notice, however many items failed.
        try {
            step();
        } catch (const std::exception& error) {
            LogError("{}{}: {}", failure, record.ItemID, error.what());
            object->SetActive(false);
            showPopupErrorLoad = true;
        }
    };
    if (auto* pickable = object->Get<PickablesScript>()) {
        attempt("ERROR LOAD PICKABLE ", [&] { pickable->SetIsPlaced(true); });
        pickable->AddRatingIncrease();
    }
    // Runs even if the step before failed, so that a hidden item still gets its properties for the
    // next save.
    attempt("ERROR SET PROP LOAD PICKABLE ", [&] { ApplyItemProperties(object, record.ItemPropeties); });
    MakeKinematic(*object);
    // The pose is the record's, but the properties are read back from the object, in the form a
    // save would write them.
    if (!item->dontSaveObject)
        putDown.push_back({item->ItemID(), record.LocalPosition, record.LocalEulerAngle, ItemPropertiesOf(object)});
}

void PlacedObjectStorage::FinishLoading() {
    isFinishLoading = true;
    listItemSaves.clear();
    // Only now, since a save made while loading has no record of them yet.
    for (const std::string& id : newSceneItemIds)
        AddOnce(OfflineDataManager::Instance()->slot.itemsInSceneRegisteredList, id);
    // A separate pass after the last batch, so that an item looking at its surroundings also finds
    // those that loaded after it.
    for (PickablesScript* item : AllItems()) {
        item->OnLoadedAsPlacedItem.Invoke();
        item->DetectSurroundings();
    }
    if (showPopupErrorLoad)
        UIUtilityManager::Instance()->ShowPopUpWindow(PopUpWindowTypeEnum::Notice,
                                                      {{.contentStringID = "popup-error-load-item"}});
    // Comes last, so that waiting actions find every item in place. An action added by one of them
    // runs at once, as isFinishLoading is already set.
    onFinishedLoading.Invoke();
    onFinishedLoading.RemoveAll();
}

bool PlacedObjectStorage::IsItemExists(const BuildItem* item) const {
    const std::vector<PickablesScript*> items = AllItems();
    return std::any_of(items.begin(), items.end(), [&](const auto* placed) { return placed->itemToPlace == item; });
}

void PlacedObjectStorage::EndShiftClearLaundryBaskets(const std::vector<Ref<BuildItem>>& basketBuildItems) {
    for (PickablesScript* item : AllItems()) {
        if (Contains(basketBuildItems, item->itemToPlace.Get())) item->GetEntity()->Destroy();
    }
}

void PlacedObjectStorage::ResetAllUnplacedPickablesToDeliveryBox() {
    for (PickablesScript* item : AllItems()) {
        if (item->IsPlaced() || IsInsideAnArea(item->Position())) continue;
        // The object is destroyed only once a crate stands in for it; without a delivery system it
        // stays where it is.
        if (SendBackAsCrate(*item->itemToPlace, ItemPropertiesOf(item->GetEntity()))) item->GetEntity()->Destroy();
    }
}

// The home area counts even when the list is empty, and unset areas are skipped.
bool PlacedObjectStorage::IsInsideAnArea(Vec3 position) const {
    const auto contains = [&](const GenericAreaBoundaryScript* area) {
        return area && area->IsWithinBoundary(position);
    };
    return contains(homeArea) || std::any_of(areasToSavePlacedObject.begin(), areasToSavePlacedObject.end(), contains);
}

bool PlacedObjectStorage::SendBackAsCrate(BuildItem& item, const std::string& properties) {
    DeliverySystem* deliveries = DeliverySystem::Existing();
    if (deliveries) deliveries->SpawnDeliveryCrate(&item, properties);
    return deliveries;
}

} // namespace quellora
