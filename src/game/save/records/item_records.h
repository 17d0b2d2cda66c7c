#pragma once

#include "engine/base/math.h"

#include <string>
#include <vector>

namespace quellora {

class Fields;

/// An item in a slot of an inventory or a chest.
struct ItemDataWithPropertiesSaveData {
    std::string ItemID{};
    int ItemSlot = 0;
    std::string ItemProperties{};

    void Describe(Fields& fields);
};

/// An item that lies or stands in a scene.
struct ItemGroundedWithPropertiesSaveData {
    std::string ItemID{};
    Vec3 LocalPosition{};
    Vec3 LocalEulerAngle{};
    std::string ItemPropeties{};

    void Describe(Fields& fields);
};

struct ItemGroundedWithSceneName {
    std::string sceneName{};
    std::vector<ItemGroundedWithPropertiesSaveData> groundItemList{};

    void Describe(Fields& fields);
};

struct ChestSaveData {
    std::string ChestID{};
    std::vector<ItemDataWithPropertiesSaveData> ListChestItem{};

    void Describe(Fields& fields);
};

/// Racks have no ids: the n-th record belongs to the n-th rack.
struct GeneralStorageRackSaveData {
    std::string itemId{};
    std::string properties{};

    void Describe(Fields& fields);
};

struct ToolsSaveData {
    int typeEnum = 0;
    int currTier = 0;

    void Describe(Fields& fields);
};

/// Both times are in days.
struct DeliveryOrderData {
    std::string itemID{};
    std::string itemProperties{};
    int deliveryTime = 0;
    int currentDuration = 0;

    void Describe(Fields& fields);
};

} // namespace quellora
