#include "game/phone/deliveries/delivery_system.h"

#include "engine/base/random.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/templates.h"
#include "engine/timing/clock.h"
#include "game/businesses/bakso/bakso_stock_box.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/collections.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/retail/minishop/shop_restock_box.h"
#include "game/retail/vending/vending_stock_box.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/bakso_staff.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

/// Seconds from an order's arrival until its crate appears.
constexpr float kSpawnDelay = 0.25f;

void Progress(DeliveryOrder& order, int days) {
    order.currentDuration += days;
    order.isReady = order.currentDuration >= order.deliveryTime;
}

bool IsAmong(const BuildItem* item, const DeliverySystem::Items& items) { return item && Contains(items, item); }

/// Metres under the delivery area below which what waits there without a crate has fallen out of the town.
constexpr float kFallen = 3;

/// Tries of a drop in each layer of the delivery area.
constexpr int kTries = 30;
/// Metres, a little more than the widest crate: no two crates are dropped nearer than this.
constexpr float kClearance = 1.1f;

glm::ivec3 Cell(Vec3 position) { return glm::ivec3(glm::floor(position / kClearance)); }

std::int64_t Key(glm::ivec3 cell) {
    constexpr std::int64_t kSide = 1 << 21;
    const auto axis = [](int value) { return static_cast<std::int64_t>(value) & (kSide - 1); };
    return (axis(cell.x) * kSide + axis(cell.y)) * kSide + axis(cell.z);
}

std::int64_t CellOf(Vec3 position) { return Key(Cell(position)); }

} // namespace

REGISTER_COMPONENT(DeliverySystem);

void SpecialCrate::Describe(Fields& fields) {
    fields.Value("id", id);
    fields.Required("crate", crate);
}

int DeliverySystem::EffectiveDays(int duration) {
    const LaundryManager* laundry = LaundryManager::Existing();
    return duration - (laundry ? laundry->decreaseDeliveryTime : 0);
}

void DeliverySystem::Describe(Fields& fields) {
    SceneInstance::Describe(fields);
    fields.Value("progressPerDay", progressPerDay);
    fields.Required("crates", crates);
    fields.Value("specialCrates", specialCrates);
    fields.Required("cratesSpawnPos", cratesSpawnPos);
    fields.Required("tutorialCrateSpawnPos", tutorialCrateSpawnPos);
    fields.Required("lootCrateSpawnPos", lootCrateSpawnPos);
    fields.Value("fixSpawnPosition", fixSpawnPosition);
    fields.Operation("DecreaseDeliveryDuration", &DeliverySystem::DecreaseDeliveryDuration);
}

void DeliverySystem::OnStart() {
    // Not earlier, or the morning that a load announces would count as a day.
    GameManager::WaitUntilInitialize(this, [this] {
        if (auto* clock = DayNightManager::Existing())
            clock->OnDayStartEvent.Add(this, &DeliverySystem::UpdateDeliveryStatus);
        CheckForSpecialCrateSpawn();
    });
}

void DeliverySystem::OnUpdate() {
    for (DeliveryOrder& order : orders) {
        PickablesScript* item = order.spawnedPickable.Get();
        if (!item || item->Position().y > Position().y - kFallen) continue;
        const Vec3 point = order.fixSpawnPos ? order.fixSpawnPos->Position() : DropPoint();
        item->GetEntity()->SetPosition(point);
        if (auto* body = item->Get<Rigidbody>()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        NoteCrateAt(point);
    }
}

void DeliverySystem::AddItemOnDelivery(BuildItem* item, int duration, std::string itemProperties, Entity* fixSpawnpos) {
    DeliveryOrder& order = Append(item, EffectiveDays(duration), std::move(itemProperties));
    order.fixSpawnPos = fixSpawnpos;
    const std::string crateID = order.crateID;
    OfflineDataManager::Instance()->MarkSaveIsRequired();
    onOrderDelivery.Invoke(order);
    if (DeliveryOrder* placed = FindOrder(crateID); placed && placed->deliveryTime < 1) placed->isReady = true;
    CheckForReadyDeliveryOrder();
}

void DeliverySystem::AddItemOnDelivery(std::string_view itemID, int duration, std::string itemProperties,
                                       Entity* fixSpawnpos) {
    if (BuildItem* item = DataManager::Instance()->GetBuildItemData(itemID))
        AddItemOnDelivery(item, duration, std::move(itemProperties), fixSpawnpos);
}

void DeliverySystem::SpawnDeliveryCrate(BuildItem* item, std::string itemProperties) {
    AddItemOnDelivery(item, 0, std::move(itemProperties));
}

void DeliverySystem::SpawnLootCrateItem(std::string_view itemID) {
    for (DeliveryOrder& order : orders) {
        if (order.isReady || order.item->ItemID() != itemID) continue;
        Progress(order, order.deliveryTime);
        order.isArrived = true;
        SpawnBare(order, lootCrateSpawnPos->GetRandomPosWithinBoundary());
    }
}

void DeliverySystem::DecreaseDeliveryDuration(int value) {
    for (DeliveryOrder& order : orders) {
        if (!order.isReady) Progress(order, value);
    }
    OfflineDataManager::Instance()->MarkSaveIsRequired();
    CheckForReadyDeliveryOrder();
}

void DeliverySystem::UpdateDeliveryStatus() {
    // The day change saves just before the clock announces the morning, and a load does not count a day.
    if (ItemOnDelivery() > 0) After(0, [] { OfflineDataManager::Instance()->SaveAllData(); });
    DecreaseDeliveryDuration(progressPerDay);
}

void DeliverySystem::RemoveItemOnDelivery(std::string crateID) {
    const DeliveryOrder* order = FindOrder(crateID);
    if (!order) return;
    // Removed first, so that listeners count what is left.
    DeliveryOrder ended = *order;
    orders.erase(orders.begin() + (order - orders.data()));
    OfflineDataManager::Instance()->MarkSaveIsRequired();
    onOrderPickUp.Invoke(std::move(ended));
}

int DeliverySystem::ItemReadyToPickup() const {
    return static_cast<int>(std::count_if(orders.begin(), orders.end(), std::mem_fn(&DeliveryOrder::isArrived)));
}

int DeliverySystem::ItemOnDelivery() const {
    return static_cast<int>(std::count_if(orders.begin(), orders.end(), std::not_fn(&DeliveryOrder::isReady)));
}

PickablesScript* DeliverySystem::GetSpawnedStockItem(const Items& itemToSearch) const {
    for (const DeliveryOrder& order : orders) {
        if (order.spawnedPickable && IsAmong(order.stockProduct, itemToSearch)) return order.spawnedPickable;
    }
    return nullptr;
}

PickablesScript* DeliverySystem::GetSpawnedStockItem(BaksoIngredient ingredient) const {
    for (const DeliveryOrder& order : orders) {
        const auto* box = order.spawnedPickable ? order.spawnedPickable->Get<BaksoStockBox>() : nullptr;
        if (box && box->ingredientType == ingredient) return order.spawnedPickable;
    }
    return nullptr;
}

PickablesScript* DeliverySystem::GetAnySpawnedStockItem() const {
    for (const DeliveryOrder& order : orders) {
        const auto* box = order.spawnedPickable ? order.spawnedPickable->Get<ShopRestockBox>() : nullptr;
        if (box && !box->_IsBoxEmpty()) return order.spawnedPickable;
        const auto* drinks = order.spawnedPickable ? order.spawnedPickable->Get<VendingMachineStockBox>() : nullptr;
        if (drinks && !drinks->_IsBoxEmpty()) return order.spawnedPickable;
    }
    return nullptr;
}

DeliverySystem::Items DeliverySystem::GetAvailableStock(const Items& itemToSearch) const {
    Items stock;
    for (const DeliveryOrder& order : orders) {
        if (order.spawnedPickable && IsAmong(order.stockProduct, itemToSearch)) AddOnce(stock, order.stockProduct);
    }
    return stock;
}

DeliveryCrate* DeliverySystem::GetCrateContainingItem(const Items& itemToSearch) const {
    for (const DeliveryOrder& order : orders) {
        if (order.spawnedCrate && IsAmong(order.item, itemToSearch)) return order.spawnedCrate;
    }
    return nullptr;
}

std::vector<DeliveryOrderData> DeliverySystem::SaveItemOnDelivery() const {
    std::vector<DeliveryOrderData> records;
    for (const DeliveryOrder& order : orders)
        records.push_back({order.item->ItemID(), order.itemProperties, order.deliveryTime, order.currentDuration});
    return records;
}

void DeliverySystem::LoadItemOnDelivery(const std::vector<DeliveryOrderData>& records) {
    orders.clear();
    for (const DeliveryOrderData& record : records) {
        BuildItem* item = DataManager::Instance()->GetBuildItemData(record.itemID);
        if (!item) continue;
        DeliveryOrder& order = Append(item, record.deliveryTime, record.itemProperties);
        Progress(order, record.currentDuration);
        order.isArrived = order.isReady;
        if (order.isArrived) Spawn(order);
    }
}

DeliveryOrder& DeliverySystem::Append(BuildItem* item, int deliveryTime, std::string itemProperties) {
    const int high = Random().Range(0, 0x10000);
    const int low = Random().Range(0, 0x10000);
    DeliveryOrder order;
    order.crateID = fmt::format("{0}_{1}_{2}", item->ItemID(), fmt::format("{:04x}{:04x}", high, low), orders.size());
    order.item = item;
    order.deliveryTime = deliveryTime;
    order.itemProperties = std::move(itemProperties);
    return orders.emplace_back(std::move(order));
}

DeliveryOrder* DeliverySystem::FindOrder(std::string_view crateID) {
    return FindBy(orders, &DeliveryOrder::crateID, crateID);
}

void DeliverySystem::CheckForReadyDeliveryOrder() {
    // By index, since a listener may add orders.
    for (std::size_t i = 0; i < orders.size(); ++i) {
        if (!orders[i].isReady || std::exchange(orders[i].isArrived, true)) continue;
        After(kSpawnDelay, [this, crateID = orders[i].crateID] {
            DeliveryOrder* order = FindOrder(crateID);
            if (!order) return;
            Spawn(*order);
            TellWhereTheBoxIs(*order);
        });
        onOrderArrived.Invoke(orders[i]);
    }
}

void DeliverySystem::CheckForSpecialCrateSpawn() {
    for (DeliveryOrder& order : orders) {
        if (!order.isReady && order.item->deliveryCrateSize == CrateSizeCategory::SpecialCrate)
            Progress(order, order.deliveryTime);
    }
    CheckForReadyDeliveryOrder();
}

const CrateCells& DeliverySystem::CratesThisFrame() {
    const GenericAreaBoundaryScript* area =
        QuestManager::InTutorial() ? tutorialCrateSpawnPos.Get() : cratesSpawnPos.Get();
    if (drops.frame == Time().Frame() && drops.area == area) return drops.crates;
    // Crates fall, slide and are carried off between frames. A stock box that came without a crate is in the way as
    // much as one, or the next crate would bury it.
    drops = {.frame = Time().Frame(), .area = area};
    for (const DeliveryOrder& order : orders) {
        const Component* drop =
            order.spawnedCrate ? static_cast<const Component*>(order.spawnedCrate.Get()) : order.spawnedPickable.Get();
        if (drop) {
            const Vec3 position = drop->Position();
            drops.crates[CellOf(position)].push_back(position);
        }
    }
    return drops.crates;
}

Vec3 DeliverySystem::DropPoint() {
    const CrateCells& crates = CratesThisFrame();
    const GenericAreaBoundaryScript& area = *drops.area;
    const auto isInTheWay = [&](Vec3 point) {
        const glm::ivec3 cell = Cell(point);
        for (int x = -1; x <= 1; ++x) {
            for (int y = -1; y <= 1; ++y) {
                for (int z = -1; z <= 1; ++z) {
                    const auto found = crates.find(Key(cell + glm::ivec3(x, y, z)));
                    if (found == crates.end()) continue;
                    for (const Vec3& crate : found->second) {
                        const Vec3 gap = glm::abs(crate - point);
                        if (std::max({gap.x, gap.y, gap.z}) < kClearance) return true;
                    }
                }
            }
        }
        return false;
    };
    for (int attempt = drops.firstTry;; ++attempt) {
        Vec3 point = area.GetRandomPosWithinBoundary();
        // A full area is stacked upon, rather than pushed apart.
        point.y += static_cast<float>(attempt / kTries) * kClearance;
        if (isInTheWay(point)) continue;
        drops.firstTry = std::max(1, attempt / kTries * kTries);
        return point;
    }
}

void DeliverySystem::NoteCrateAt(Vec3 position) {
    if (drops.frame == Time().Frame()) drops.crates[CellOf(position)].push_back(position);
}

void DeliverySystem::Spawn(DeliveryOrder& order) {
    const Vec3 position = order.fixSpawnPos ? order.fixSpawnPos->Position() : DropPoint();
    const CrateSizeCategory size = order.item->deliveryCrateSize;
    if (size == CrateSizeCategory::NonCrateSmall || size == CrateSizeCategory::NonCrateLarge) {
        order.spawnedPickable = SpawnBare(order, position);
        if (order.spawnedPickable) {
            NoteCrateAt(position);
            if (const auto* box = order.spawnedPickable->Get<ShopRestockBox>()) order.stockProduct = box->content;
            if (const auto* box = order.spawnedPickable->Get<VendingMachineStockBox>())
                order.stockProduct = box->content;
        }
        GameManager::WaitUntilInitialize(this, [] {
            StaffManager* staff = StaffManager::Existing();
            if (auto* restocker = staff ? staff->GetUnlockedStaff<RestockerStaff>(StaffTypeEnum::Restocker) : nullptr)
                restocker->CheckAll();
            if (auto* cook = staff ? staff->GetUnlockedStaff<BaksoStaff>(StaffTypeEnum::Bakso) : nullptr)
                cook->CheckAll();
        });
    } else if (const DeliveryCrate* crate = CrateFor(*order.item)) {
        order.spawnedCrate = Instantiate(crate, position, Quat());
        order.spawnedCrate->InitCrate(order.crateID, order.item, order.itemProperties);
        NoteCrateAt(position);
    }
}

void DeliverySystem::TellWhereTheBoxIs(const DeliveryOrder& order) {
    const PickablesScript* box = order.spawnedPickable;
    if (!box || !(box->Get<ShopRestockBox>() || box->Get<VendingMachineStockBox>() || box->Get<BaksoStockBox>()))
        return;
    ShowForcedNotice("popup-delivery-box-arrived", {SubstituteText::Localized("{item}", order.item->ItemNameID())});
}

PickablesScript* DeliverySystem::SpawnBare(const DeliveryOrder& order, Vec3 position) {
    // Outside the placed items, which are saved: until it is picked up the order stands for it.
    Entity* item = Instantiate(order.item->TemplateObject(), position, Quat());
    auto* pickable = item->Get<PickablesScript>();
    if (pickable) {
        pickable->onItemPickedUp.Add(this, [this, pickable, crateID = order.crateID] {
            RemoveItemOnDelivery(crateID);
            pickable->onItemPickedUp.Remove(this);
            StaffManager* staff = StaffManager::Existing();
            if (auto* restocker = staff ? staff->GetUnlockedStaff<RestockerStaff>(StaffTypeEnum::Restocker) : nullptr)
                restocker->CancelWalkPickable(*pickable);
            for (BaksoStaff* cook : BaksoStaff::Unlocked()) cook->CancelWalkPickable(*pickable);
        });
    }
    ApplyItemProperties(item, order.itemProperties);
    return pickable;
}

DeliveryCrate* DeliverySystem::CrateFor(const BuildItem& item) const {
    const CrateSizeCategory size = item.deliveryCrateSize;
    if (size != CrateSizeCategory::Machine && size != CrateSizeCategory::SpecialCrate) return Random().Pick(crates);
    const auto id = size == CrateSizeCategory::Machine ? SpecialCrateID::machineCrate : SpecialCrateID::exclusiveCrate;
    const SpecialCrate* special = FindBy(specialCrates, &SpecialCrate::id, id);
    return special ? special->crate : nullptr;
}

} // namespace quellora
