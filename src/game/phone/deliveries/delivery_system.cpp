#include "game/phone/deliveries/delivery_system.h"

#include "engine/base/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/queries.h"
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

/// Random points that a drop tries for room on the ground.
constexpr int kTries = 30;
/// Random points that a drop onto the crates compares, to take the lowest: enough to keep the top of a pile level.
constexpr int kPileTries = 6;
/// Metres between crates on the ground, room for a hand or a foot.
constexpr float kGap = 0.2f;
/// Metres, the side of a column of the grid: about the widest crate.
constexpr float kColumn = 1.1f;
/// Tops nearer than this are one surface.
constexpr float kFlush = 0.001f;
/// How far above the area and below it the ground is looked for.
constexpr float kGroundAbove = 0.5f;
constexpr float kGroundBelow = 3.0f;
/// Of something whose crate is not known: the room of the widest crate.
const Bounds kAnyCrate{{-kColumn / 2, 0.0f, -kColumn / 2}, {kColumn / 2, kColumn, kColumn / 2}};

glm::ivec2 Column(float x, float z) { return glm::ivec2(glm::floor(Vec2(x, z) / kColumn)); }

std::int64_t Key(glm::ivec2 column) {
    constexpr std::int64_t kSide = std::int64_t{1} << 31;
    return (static_cast<std::int64_t>(column.x) & (kSide - 1)) * kSide +
           (static_cast<std::int64_t>(column.y) & (kSide - 1));
}

/// Whether two boxes overlap in plan, each grown by `gap`; boxes that only meet do not.
bool OverlapInPlan(const Bounds& a, const Bounds& b, float gap = 0.0f) {
    return a.min.x < b.max.x + gap && b.min.x < a.max.x + gap && a.min.z < b.max.z + gap && b.min.z < a.max.z + gap;
}

Bounds Moved(const Bounds& box, Vec3 by) { return {box.min + by, box.max + by}; }

/// The room that something waiting without a crate takes.
Bounds RoomOf(const PickablesScript& item) {
    const Collider* collider = item.GetEntity()->GetInChildren<Collider>();
    return collider ? collider->WorldBounds() : Moved(kAnyCrate, item.Position());
}

/// Visits the columns that hold every crate that may come within `gap` of the footprint.
template <class Visit>
void ForEachColumnNear(const CrateColumns& crates, float widest, const Bounds& footprint, float gap,
                       const Visit& visit) {
    const float reach = widest + gap;
    const glm::ivec2 low = Column(footprint.min.x - reach, footprint.min.z - reach);
    const glm::ivec2 high = Column(footprint.max.x + reach, footprint.max.z + reach);
    for (int x = low.x; x <= high.x; ++x) {
        for (int z = low.y; z <= high.y; ++z) {
            const auto found = crates.find(Key({x, z}));
            if (found != crates.end()) visit(found->second);
        }
    }
}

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
        item->GetEntity()->SetPosition(BarePoint(order));
        if (auto* body = item->Get<Rigidbody>()) {
            body->SetVelocity({});
            body->SetAngularVelocity({});
        }
        NoteCrate({RoomOf(*item), false});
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
        if (order.isArrived) Spawn(order, true);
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

const CrateColumns& DeliverySystem::CratesThisFrame() {
    const GenericAreaBoundaryScript* area =
        QuestManager::InTutorial() ? tutorialCrateSpawnPos.Get() : cratesSpawnPos.Get();
    if (drops.frame == Time().Frame() && drops.area == area) return drops.crates;
    // Crates fall, slide and are carried off between frames. A stock box that came without a crate is in the way as
    // much as one, or the next crate would bury it.
    drops = {.frame = Time().Frame(), .area = area};
    for (const DeliveryOrder& order : orders) {
        if (order.spawnedCrate) NoteCrate({order.spawnedCrate->Room(), order.spawnedCrate->IsAtRest()});
        if (order.spawnedPickable) NoteCrate({RoomOf(*order.spawnedPickable), false});
    }
    return drops.crates;
}

void DeliverySystem::NoteCrate(const CrateRoom& room) {
    if (drops.frame != Time().Frame()) return;
    const Vec3 middle = room.box.Center();
    std::vector<CrateRoom>& column = drops.crates[Key(Column(middle.x, middle.z))];
    const auto above =
        std::ranges::upper_bound(column, room.box.max.y, {}, [](const CrateRoom& crate) { return crate.box.max.y; });
    column.insert(above, room);
    const Vec3 half = room.box.Extents();
    drops.widest = std::max({drops.widest, half.x, half.z});
}

std::optional<CrateRoom> DeliverySystem::HighestUnder(const Bounds& footprint) const {
    std::optional<CrateRoom> highest;
    ForEachColumnNear(drops.crates, drops.widest, footprint, 0.0f, [&](const std::vector<CrateRoom>& column) {
        // From the top down, until below what was found: only the top layer is looked at.
        for (auto crate = column.rbegin(); crate != column.rend(); ++crate) {
            const float top = crate->box.max.y;
            if (highest && top < highest->box.max.y - kFlush) break;
            if (!OverlapInPlan(crate->box, footprint)) continue;
            if (!highest || top > highest->box.max.y + kFlush) {
                highest = *crate;
            } else {
                highest->box.max.y = std::max(highest->box.max.y, top);
                highest->isAtRest = highest->isAtRest && crate->isAtRest;
            }
        }
    });
    return highest;
}

bool DeliverySystem::IsCrowded(const Bounds& footprint, float gap) const {
    bool isCrowded = false;
    ForEachColumnNear(drops.crates, drops.widest, footprint, gap, [&](const std::vector<CrateRoom>& column) {
        isCrowded = isCrowded || std::ranges::any_of(column, [&](const CrateRoom& crate) {
                        return OverlapInPlan(crate.box, footprint, gap);
                    });
    });
    return isCrowded;
}

std::optional<float> DeliverySystem::GroundUnder(const Bounds& footprint, float from, LayerMask ground) {
    // Its corners, a hair inside, and its middle.
    const Vec3 in(std::min(0.01f, footprint.Extents().x), 0.0f, std::min(0.01f, footprint.Extents().z));
    const Vec3 low = footprint.min + in;
    const Vec3 high = footprint.max - in;
    std::optional<float> height;
    for (const Vec2& point : {Vec2(low.x, low.z), Vec2(low.x, high.z), Vec2(high.x, low.z), Vec2(high.x, high.z),
                              Vec2(footprint.Center().x, footprint.Center().z)}) {
        const auto hit = Raycast(Vec3(point.x, from + kGroundAbove, point.y), -kUp, kGroundAbove + kGroundBelow, ground,
                                 Triggers::Ignore);
        if (!hit) return std::nullopt;
        // Loose things are no ground: they would be pushed away, or lie there to be found under the crate.
        const Rigidbody* body = hit->collider->Body();
        if (body && !body->IsKinematic()) return std::nullopt;
        height = std::max(height.value_or(hit->point.y), hit->point.y);
    }
    return height;
}

DeliverySystem::Drop DeliverySystem::DropPoint(const Bounds& shape, LayerMask ground) {
    CratesThisFrame();
    const GenericAreaBoundaryScript& area = *drops.area;
    // Lying with its origin at that height, or falling onto it from the area's point.
    const auto OnGround = [](Vec3 point, float height) {
        return Drop{.lying = {point.x, height, point.z},
                    .falling = {point.x, std::max(point.y, height), point.z},
                    .isAtRest = true};
    };
    for (int attempt = 0; attempt < kTries && !drops.isGroundFull; ++attempt) {
        const Vec3 point = area.GetRandomPosWithinBoundary();
        const Bounds footprint = Moved(shape, point);
        if (IsCrowded(footprint, kGap)) continue;
        if (const std::optional<float> height = GroundUnder(footprint, point.y, ground))
            return OnGround(point, *height - shape.min.y);
    }
    // A full area is piled upon, low places first, rather than pushed apart.
    drops.isGroundFull = true;
    std::optional<Drop> lowest;
    for (int attempt = 0; attempt < kPileTries; ++attempt) {
        const Vec3 point = area.GetRandomPosWithinBoundary();
        const Bounds footprint = Moved(shape, point);
        Drop drop;
        if (const std::optional<CrateRoom> below = HighestUnder(footprint)) {
            const Vec3 lying(point.x, below->box.max.y - shape.min.y, point.z);
            drop = {.lying = lying, .falling = lying, .isAtRest = below->isAtRest};
        } else if (const std::optional<float> height = GroundUnder(footprint, point.y, ground)) {
            drop = OnGround(point, *height - shape.min.y);
        } else {
            continue;
        }
        if (!lowest || drop.lying.y < lowest->lying.y) lowest = drop;
    }
    if (lowest) return *lowest;
    // Nowhere to lie: it falls from a random point of the area, as it can.
    const Vec3 point = area.GetRandomPosWithinBoundary();
    return {.lying = point, .falling = point};
}

Vec3 DeliverySystem::BarePoint(const DeliveryOrder& order) {
    if (order.fixSpawnPos) return order.fixSpawnPos->Position();
    // It falls into place, and is never laid asleep: it may be light enough to be pushed about by what lands on it.
    return DropPoint(kAnyCrate, Service<LayerTable>().Touching(order.item->TemplateObject()->Layer())).falling;
}

void DeliverySystem::Spawn(DeliveryOrder& order, bool isSettled) {
    const CrateSizeCategory size = order.item->deliveryCrateSize;
    if (size == CrateSizeCategory::NonCrateSmall || size == CrateSizeCategory::NonCrateLarge) {
        order.spawnedPickable = SpawnBare(order, BarePoint(order));
        if (order.spawnedPickable) {
            NoteCrate({RoomOf(*order.spawnedPickable), false});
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
        const Vec3 start = order.fixSpawnPos ? order.fixSpawnPos->Position() : Vec3();
        DeliveryCrate* spawned = Instantiate(crate, start, Quat());
        spawned->InitCrate(order.crateID, order.item, order.itemProperties);
        order.spawnedCrate = spawned;
        if (!order.fixSpawnPos) {
            const Drop drop = DropPoint(Moved(spawned->Room(), -start), spawned->Ground());
            const bool liesStill = isSettled && drop.isAtRest;
            spawned->GetEntity()->SetPosition(liesStill ? drop.lying : drop.falling);
            if (liesStill) spawned->StartAtRest();
        }
        NoteCrate({spawned->Room(), spawned->IsAtRest()});
    }
}

void DeliverySystem::TellWhereTheBoxIs(const DeliveryOrder& order) {
    const PickablesScript* box = order.spawnedPickable;
    const bool isStock =
        box && (box->Get<ShopRestockBox>() || box->Get<VendingMachineStockBox>() || box->Get<BaksoStockBox>());
    // No hand fetches a crate from the pick-up area: it waits there for the player. A crate laid at a fixed spot is
    // the lesson's, which points at it itself.
    const bool isCrate = order.spawnedCrate && !order.fixSpawnPos;
    if (!isStock && !isCrate) return;
    // Each box bought at once is told of, one after the other.
    ShowForcedNoticeInTurn("popup-delivery-box-arrived",
                           {SubstituteText::Localized("{item}", order.item->ItemNameID())});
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
