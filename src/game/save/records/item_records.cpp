/*
 * Binds the stored keys of the item records to their members, with one Describe for each struct
 * that serves both reading and writing. Records nest: a scene or a chest holds a list of item
 * records, which bring their own keys. The strings belong to the stored form, so changing one
 * leaves old texts with a key that loading counts as unread.
 */
#include "game/save/records/item_records.h"

#include "engine/base/fields.h"

namespace quellora {

void ItemDataWithPropertiesSaveData::Describe(Fields& fields) {
    fields.Value("itemID", ItemID);
    fields.Value("itemSlot", ItemSlot);
    fields.Value("itemProperties", ItemProperties);
}

void ItemGroundedWithPropertiesSaveData::Describe(Fields& fields) {
    fields.Value("itemID", ItemID);
    fields.Value("LocalPosition", LocalPosition);
    fields.Value("LocalEulerAngle", LocalEulerAngle);
    // The key is spelled itemProperties while the member is ItemPropeties; only the string reaches
    // the saved text.
    fields.Value("itemProperties", ItemPropeties);
}

void ItemGroundedWithSceneName::Describe(Fields& fields) {
    fields.Value("sceneName", sceneName);
    fields.Value("groundItemList", groundItemList);
}

void ChestSaveData::Describe(Fields& fields) {
    fields.Value("ChestID", ChestID);
    fields.Value("ListChestItem", ListChestItem);
}

void GeneralStorageRackSaveData::Describe(Fields& fields) {
    fields.Value("itemId", itemId);
    fields.Value("properties", properties);
}

void ToolsSaveData::Describe(Fields& fields) {
    fields.Value("typeEnum", typeEnum);
    fields.Value("currTier", currTier);
}

void DeliveryOrderData::Describe(Fields& fields) {
    fields.Value("itemID", itemID);
    fields.Value("itemProperties", itemProperties);
    fields.Value("deliveryTime", deliveryTime);
    fields.Value("currentDuration", currentDuration);
}

} // namespace quellora
