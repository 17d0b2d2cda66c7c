/*
 * Saves and looks up entries in the lists of the current slot record, by id or scene name. Changes
 * stay in memory here; writing the record to storage is a separate step. Two helpers carry the
 * saves: one moves the saved entry to the end of its list, the other keeps its place.
 */
#include "game/core/collections.h"
#include "game/save/offline_data_manager.h"

#include <ranges>

namespace quellora {
namespace {

/// Takes out the entry with the record's key, and appends the record.
template <class Record>
void ReplaceAtEnd(std::vector<Record>& list, std::string Record::*key, Record record) {
    // Finds the first match only. With the entries A1, A2 under one key, saving A3 leaves A2, A3,
    // so a reader that wants the newest must search from the end.
    const auto old =
        std::find_if(list.begin(), list.end(), [&](const Record& entry) { return entry.*key == record.*key; });
    if (old != list.end()) list.erase(old);
    list.push_back(std::move(record));
}

/// An entry with the record's key keeps its place in the list.
template <class Record>
void ReplaceInPlace(std::vector<Record>& list, std::string Record::*key, Record record) {
    // Assigning through the pointer changes the list's own entry, so the other entries do not
    // move.
    if (Record* old = FindBy(list, key, record.*key)) {
        *old = std::move(record);
    } else {
        list.push_back(std::move(record));
    }
}

} // namespace

void OfflineDataManager::SaveGenericFloatWithId(std::string_view id, float value) {
    // An empty id is ignored here, and loading one gives -1.
    if (id.empty()) return;
    ReplaceAtEnd(slot.genericFloatWithIdList, &GenericFloatWithIdSaveData::floatId, {std::string(id), value});
}

float OfflineDataManager::LoadGenericFloatWithId(std::string_view id) const {
    const auto* entry = FindBy(slot.genericFloatWithIdList, &GenericFloatWithIdSaveData::floatId, id);
    // -1 stands for no entry, so a stored -1 looks the same to the caller. The test for an empty
    // id also hides an entry that a loaded text gives without one.
    return entry && !id.empty() ? entry->floatValue : -1;
}

// Replaces the scene's whole list, so the caller passes all its items. An empty list is stored
// too, and clears what lay there before.
void OfflineDataManager::SaveListItemGround(std::string_view sceneName,
                                            std::vector<ItemGroundedWithPropertiesSaveData> groundItems) {
    if (sceneName.empty()) return;
    ReplaceAtEnd(slot.groundItemsList, &ItemGroundedWithSceneName::sceneName,
                 {std::string(sceneName), std::move(groundItems)});
}

std::vector<ItemGroundedWithPropertiesSaveData>
OfflineDataManager::GetListItemGroundThisScene(std::string_view sceneName) const {
    // The last, as a key given twice is read. A save appends the scene's items: a text that gives the scene more than
    // once still has them put down at the next start.
    const auto entry =
        std::ranges::find(slot.groundItemsList | std::views::reverse, sceneName, &ItemGroundedWithSceneName::sceneName);
    // The search runs over the reversed list, so its end is rend and not end.
    if (entry == std::ranges::rend(slot.groundItemsList)) return {};
    return entry->groundItemList;
}

// Chests that are not in the given list keep their stored entries; nothing is removed for them.
void OfflineDataManager::SaveChest(const std::vector<ChestSaveData>& chestList) {
    for (const ChestSaveData& chest : chestList) ReplaceAtEnd(slot.chestDataList, &ChestSaveData::ChestID, chest);
}

void OfflineDataManager::SavePaintableSurfaceData(const std::vector<PaintableSurfaceSaveData>& dataList) {
    for (const PaintableSurfaceSaveData& surface : dataList) {
        ReplaceAtEnd(slot.paintableSurfaceDataList, &PaintableSurfaceSaveData::surfaceID, surface);
    }
}

void OfflineDataManager::SaveDemolishObject(std::string_view id, int currHit) {
    ReplaceInPlace(slot.demolishObjectList, &DemolishObjectSaveData::objectID, {std::string(id), currHit});
}

int OfflineDataManager::LoadDemolishObject(std::string_view id) const {
    const auto* entry = FindBy(slot.demolishObjectList, &DemolishObjectSaveData::objectID, id);
    // An object without an entry counts as not hit yet.
    return entry ? entry->currHit : 0;
}

// The new counts replace the old ones whole and are not added to them.
void OfflineDataManager::SaveGenericThrowableSystem(std::string_view id, std::vector<int> itemThrown) {
    ReplaceInPlace(slot.genericThrowableSystemList, &GenericThrowableSystemSaveData::throwableSystemID,
                   {std::string(id), std::move(itemThrown)});
}

std::optional<std::vector<int>> OfflineDataManager::LoadGenericThrowableSystem(std::string_view id) const {
    const auto* entry = FindBy(slot.genericThrowableSystemList, &GenericThrowableSystemSaveData::throwableSystemID, id);
    // Lets the caller tell a target that was never saved from one saved with an empty list of
    // counts.
    if (!entry) return std::nullopt;
    return entry->requiredItemsThrownAmount;
}

} // namespace quellora
