/*
 * Fills a laundry shop and keeps it at work, so that a benchmark can time its frames under load.
 * The businesses, machines and furniture are set up first; Open then gathers the basket machines,
 * starts the shift and provokes the thug. From there on Tend has to run after each frame, since it
 * reloads machines, sends walkers on and calls for customers, and Check throws if the load has
 * fallen below what the figures assume. The walkers and machines lists carry the state between
 * these calls, and firstOfCrowd marks where a temporary crowd begins.
 */
#include "bench/busy_shop.h"

#include "engine/navigation/nav_queries.h"
#include "engine/physics/layers.h"
#include "engine/physics/queries.h"
#include "engine/physics/rigidbody.h"
#include "engine/scene/templates.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/events/combat/enemy_preman.h"
#include "game/events/combat/enemy_spawner.h"
#include "game/events/incidents/event_manager.h"
#include "game/events/incidents/event_muntah.h"
#include "game/items/item_data.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/basket_machine.h"
#include "game/player/health/player_health_system.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/minishop/shop_system.h"
#include "game/retail/minishop/shopping_shelf.h"
#include "game/retail/products/product_managers.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "playtest/inspector.h"
#include "playtest/player_driver.h"
#include "playtest/step_failed.h"

namespace quellora {
namespace {

// Each name serves twice: as an entry of the save's list of unlocked rooms, and, with " Area"
// after it, as the name of the entity whose boundary PointIn asks for a point.
constexpr std::array kRooms = {"Default",
                               "BigRoom",
                               "PrintingRoom",
                               "SmallLeftRoom",
                               "SmallBottomRoom",
                               "AutomaticLaundryTopRoom",
                               "AutomaticLaundryBottomRoom",
                               "StockStorageRoom",
                               "CarpetCleaning"};
/// Where people go. The first room is listed thrice, for it is the fullest.
constexpr std::array kCrowdedAreas = {
    "Default", "Default", "Default", "BigRoom", "SmallLeftRoom", "SmallBottomRoom", "AutomaticLaundryBottomRoom"};
constexpr std::array kMachineItems = {"washer-1", "dryer-1", "washer-2", "dryer-2", "washer-3", "dryer-3"};

// Machine i of a row stands at first + step * i, turned by yaw degrees. The first row thus runs
// from x = -3.4 to -3.4 + 5 * 0.86 = 0.9. The rows hold 30 machines in all.
struct MachineRow {
    Vec3 first;
    Vec3 step;
    int count;
    float yaw;
};
constexpr MachineRow kMachineRows[] = {
    {{-3.4f, 0, 8.45f}, {0.86f, 0, 0}, 6, 180}, {{-3.4f, 0, 6.9f}, {0.86f, 0, 0}, 3, 180},
    {{4.6f, 0, 8.45f}, {0.86f, 0, 0}, 6, 180},  {{4.6f, 0, 5.7f}, {0.86f, 0, 0}, 6, 180},
    {{-8.45f, 0, 4.7f}, {0, 0, 0.86f}, 5, 90},  {{-6.3f, 0, 4.7f}, {0, 0, 0.86f}, 4, 90},
};

constexpr std::array kLessons = {"tutorial-minishop",    "tutorial-vending",         "tutorial-printing",
                                 "tutorial-shoe",        "tutorial-carpet",          "tutorial-bakso",
                                 "tutorial-auto-washer", "tutorial-delivery-laundry"};
constexpr int kLessonSteps = 12;
/// Every kind but the counter's and the coin washers', whose customers come for the laundry.
constexpr std::array kOtherKinds = {CustomerKind::MiniShop, CustomerKind::ShirtPrinting, CustomerKind::Vending,
                                    CustomerKind::Bakso,    CustomerKind::Ride,          CustomerKind::Shoes,
                                    CustomerKind::Carpet};

constexpr int kPlaceableLayer = 8;
constexpr float kCeilingHeight = 3.2f;

// The room's area entity must be in the loaded scene. Both callers flatten the point, so its
// height does not matter.
Vec3 PointIn(std::string_view room) {
    return Inspector::Find(fmt::format("{} Area", room)).Get<GenericAreaBoundaryScript>()->GetRandomPosWithinBoundary();
}

// Made kinematic and with its PickablesScript off, the basket stays where its parent carries it
// instead of falling or being handled as a loose item. Without a parent it is for a caller that
// destroys it itself, as Tend does.
Entity* MakeBasket(Entity* parent) {
    Entity* basket =
        Instantiate(DataManager::Instance()->GetBuildItemData("basket-cloth-medium")->TemplateObject(), parent);
    basket->Get<Rigidbody>()->SetKinematic(true);
    basket->SetLayer(LayerNamed("Carried"));
    basket->Get<PickablesScript>()->SetEnabled(false);
    return basket;
}

// Takes a quest from its start to its claim in one go. One that is claimed already is left alone,
// so a shop whose lessons are partly done can pass through here as well.
void ClaimLesson(const std::string& quest) {
    if (QuestManager::IsClaimed(quest)) return;
    QuestManager::Instance()->StartQuest(quest);
    QuestManager::Instance()->AddQuestProgress(quest, 1);
    QuestManager::Instance()->ClaimCompletedQuest(quest);
}

/// Fills every row of the mini shop's shelves, each with a product of its own, as a restocker would.
void StockShelves() {
    ShopSystem& shop = *ShopSystem::Instance();
    const auto& products = shop.productManager->products;
    // Moves on only for an empty row, and wraps round when there are more such rows than products.
    // A row that still holds something is topped up with the same product.
    std::size_t next = 0;
    for (const ShelfContainer& container : shop.shoppingShelves) {
        if (!container.shelf) continue;
        for (ShelfRow* row : container.shelf->shelfRows) {
            const BuildItem* item =
                row->Content() ? row->Content()->product.Get() : products[next++ % products.size()].product.Get();
            while (!row->ItemMaxed()) row->StaffPutStock(item, Instantiate(item->TemplateObject()));
        }
    }
}

SpawnerPreman& ThugPost() { return *Inspector::Find("Thug Spawner").Get<SpawnerPreman>(); }

} // namespace

void BusyShop::OpenEveryBusiness(PlayerDriver& player) {
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 10'000'000);
    LaundryTierSystem& ranks = *LaundryTierSystem::Instance();
    // The last rank that both limits allow, counted from 0: with a maxTier of 10 but 8 tiers, this
    // is 7.
    ranks.Load(std::min(ranks.maxTier, static_cast<int>(ranks.tiers.size())) - 1, 0, {});
    LaundryUpgradeManager& upgrades = *LaundryUpgradeManager::Instance();
    // Goes through the enum by number, up to and including Toilet. A number without a container is
    // passed over, one that cannot be unlocked ends the run, and the others are upgraded until
    // UpgradeFeature refuses.
    for (int feature = 0; feature <= static_cast<int>(LaundryFeatureIDEnum::Toilet); ++feature) {
        const auto id = static_cast<LaundryFeatureIDEnum>(feature);
        const LaundryUpgradeFeatureContainer* container = upgrades.GetFeature(id);
        if (!container) continue;
        if (!container->isUnlocked && !upgrades.UnlockFeature(id))
            throw StepFailed("feature {} is not for sale", feature);
        // Each purchase may play its scene.
        player.Wait(1);
        while (upgrades.UpgradeFeature(id)) player.Wait(1);
    }
    for (const char* lesson : kLessons) {
        for (int step = 1; step <= kLessonSteps; ++step) ClaimLesson(fmt::format("{}-{}", lesson, step));
    }
    StaffManager& staff = *StaffManager::Instance();
    for (const auto& entry : staff.staffList) staff.UnlockStaff(entry.staffID, true, true);
    // The loop looks at no single result, so this one question covers the whole list.
    if (!staff.IsAllStaffUnlocked()) throw StepFailed("not all the staff are hired");
    player.Wait(1);
}

// Writes to the save slot in memory, not to the scene, so the benchmark calls it before it loads
// the main scene. The list is replaced, not added to, and a second call leaves no duplicates.
void BusyShop::UnlockAllRooms() {
    OfflineDataManager::Instance()->slot.laundryUpgradeUnlockedList.assign(kRooms.begin(), kRooms.end());
}

// The parent matters: Open finds the basket machines by searching below objectParent. The item
// must have a PickablesScript, while a Rigidbody is optional. The flag is set before the event, so
// that listeners meet an object that already counts as placed.
Entity* BusyShop::Place(BuildItem& item, Vec3 position, Quat rotation) {
    Entity* object =
        Instantiate(item.TemplateObject(), position, rotation, PlacedObjectStorage::Instance()->objectParent);
    if (auto* body = object->Get<Rigidbody>()) body->SetKinematic(true);
    object->Get<PickablesScript>()->SetIsPlaced(true);
    object->Get<PickablesScript>()->OnLoadedAsPlacedItem.Invoke();
    return object;
}

void BusyShop::AddMachines() {
    std::size_t placed = 0;
    for (const MachineRow& row : kMachineRows) {
        for (int i = 0; i < row.count; ++i) {
            // The count runs on across rows, so the kinds do not start afresh with each: the third
            // row begins at 9, and 9 % 6 = 3 gives "dryer-2". The 30 places take each kind five
            // times.
            BuildItem* item = DataManager::Instance()->GetBuildItemData(kMachineItems[placed++ % kMachineItems.size()]);
            Place(*item, row.first + row.step * static_cast<float>(i), FromEuler({0, row.yaw, 0}));
        }
    }
}

std::vector<Ref<Entity>> BusyShop::AddItems(int count) {
    std::vector<BuildItem*> catalogue = AllAssets<BuildItem>();
    std::erase_if(catalogue, [](const BuildItem* item) { return !item->AssetId().starts_with("items/furniture/"); });
    std::vector<Ref<Entity>> placed;
    // Spots are random and many are refused, so the tries are bounded in proportion to the count.
    // The check for an empty catalogue also keeps the remainder below from dividing by zero.
    for (int tries = 0; std::ssize(placed) < count; ++tries) {
        if (catalogue.empty() || tries > count * 50) throw StepFailed("there is no room for {} items", count);
        // The index follows the items placed, not the tries: a refused item is tried again
        // elsewhere, and the catalogue is used evenly.
        if (Entity* item = TryPlace(*catalogue[placed.size() % catalogue.size()])) placed.emplace_back(item);
    }
    return placed;
}

// Returns null if the random spot does not suit, and leaves the next try to AddItems. A ceiling
// item needs no wall and always finds its place, upside down below the ceiling.
Entity* BusyShop::TryPlace(BuildItem& item) {
    const Vec3 spot = Flat(PointIn(kRooms[random.Range(0, std::ssize(kRooms))]));
    if (item.isCeilingObject) {
        return Place(item, spot + kUp * kCeilingHeight, FromEuler({0, 0, 180}));
    }
    // One of four headings: 0, 90, 180 or 270 degrees. The upper bound of Range is exclusive, as
    // in its use as an array index above.
    const Vec3 direction = FromEuler({0, 90.0f * static_cast<float>(random.Range(0, 4)), 0}) * kForward;
    const Vec3 origin = spot + kUp * (item.isWallObject ? random.Range(1.5f, 2.4f) : 0.5f);
    const std::optional<RaycastHit> hit = Raycast(origin, direction, 3);
    // Only a surface on the placeable layer within 3 units will do; whatever else the ray meets
    // first, such as another object, spoils the try.
    if (!hit || hit->collider->GetEntity()->Layer() != kPlaceableLayer) return nullptr;
    // A wall item sits at the point that was hit. Others stand on the floor, 0.45 out from the
    // wall: a hit at x = 5 with a normal of -x gives x = 4.55. Both face back into the room.
    return Place(item, item.isWallObject ? hit->point : Flat(hit->point + hit->normal * 0.45f),
                 LookRotation(-direction));
}

Vec3 BusyShop::SomewhereToStand() {
    const Vec3 wanted = Flat(PointIn(kCrowdedAreas[random.Range(0, std::ssize(kCrowdedAreas))]));
    // A random point may lie inside a machine or a wall, so the nearest walkable one within 3
    // units is taken.
    const std::optional<Vec3> spot = SampleNavMesh(wanted, 3);
    if (!spot) throw StepFailed("nobody can stand in the shop");
    return *spot;
}

void BusyShop::AddPeople(int count) {
    for (int i = 0; i < count; ++i) {
        // Looks change every two people and baskets every other one, so each four hold a man and a
        // woman with a basket and a man and a woman without.
        const Ref<Entity> look =
            LoadTemplate(i % 4 < 2 ? "laundry/customers/people/man" : "laundry/customers/people/woman");
        Entity* person = Instantiate(look.Get(), SomewhereToStand(), Quat(1, 0, 0, 0));
        Walker& walker = walkers.emplace_back(Walker{person->Get<CustomerScript>(), i % 2 == 0});
        if (walker.carries) MakeBasket(person->FindDescendant("Carry"));
        walker.person->EnableNavAgentAvoidance();
        SendOn(walker);
    }
}

void BusyShop::AddCrowd(int peopleCount, int itemCount) {
    // Has to be noted before AddPeople appends. There is one mark and one list of items, so each
    // crowd must be removed before the next is added.
    firstOfCrowd = walkers.size();
    AddPeople(peopleCount);
    crowdItems = AddItems(itemCount);
}

void BusyShop::RemoveCrowd() {
    // Entities go first, since the resize drops the references to them. Some may be gone already,
    // hence the test. Walkers before the mark, the usual people, stay.
    for (auto walker = walkers.begin() + static_cast<std::ptrdiff_t>(firstOfCrowd); walker != walkers.end(); ++walker) {
        if (walker->person) walker->person->GetEntity()->Destroy();
    }
    walkers.resize(firstOfCrowd);
    for (const Ref<Entity>& item : crowdItems) {
        if (item) item->Destroy();
    }
    crowdItems.clear();
}

void BusyShop::SendOn(Walker& walker) {
    // The goal is kept because Tend measures the distance to it to tell when the walker has
    // arrived.
    walker.goal = SomewhereToStand();
    walker.person->SetDestinationToTarget(walker.goal, walker.carries ? kCarryingGait : Gait{});
}

void BusyShop::Open() {
    // Gathers what stands in the shop at this moment, so the machines must have been placed or
    // loaded before. The list is appended to, so Open is meant to be called once.
    for (BasketMachine* machine : PlacedObjectStorage::Instance()->objectParent->GetAllInChildren<BasketMachine>()) {
        machines.emplace_back(machine);
    }
    LaundryManager::Instance()->StartShift();
    events::EventManager::Instance()->EnablePeacefulMode(false);
    StartIncident();
    // Punched once, the thug of the back alley turns wild and follows the player anywhere.
    EnemyPreman* thug = ThugPost().spawnedEnemy;
    if (!thug) throw StepFailed("no thug is at his post");
    thug->GiveMoney(false);
    thug->Punched(false);
}

void BusyShop::StartIncident() {
    events::EventManager& incidents = *events::EventManager::Instance();
    // Does nothing while an incident is under way, which lets Tend call it every frame and have a
    // new one follow as soon as the last ends.
    if (!incidents.HasActiveEvent(false)) incidents.ExecuteEvent(incidents.GetEvent<events::EventMuntah>());
}

int BusyShop::OtherCustomers() {
    int count = 0;
    for (const CustomerKind kind : kOtherKinds)
        count += static_cast<int>(CustomerSpawnerScript::Instance()->CustomersOf(kind).size());
    return count;
}

void BusyShop::Tend() {
    for (BasketMachine* machine : machines) {
        // Only machines that are not washing get a new load, so each is refilled in the first call
        // after it stops.
        if (machine->CurrState() == MachineStateEnum::Washing) continue;
        Entity* basket = MakeBasket(nullptr);
        // No staff member brings this load, so the machine itself fills the place of the one who
        // reserved it.
        machine->reservedStaff = machine;
        machine->StaffDonePutInLaundry(basket);
        basket->Destroy();
    }
    for (Walker& walker : walkers) {
        // Within 1 unit counts as arrived, so that a walker who cannot reach the exact point in
        // the throng still moves on.
        if (glm::distance(walker.person->Position(), walker.goal) < 1) SendOn(walker);
    }
    CustomerSpawnerScript& spawner = *CustomerSpawnerScript::Instance();
    spawner.SpawnCustomerMiniShop();
    spawner.SpawnCustomerShirtPrinting();
    spawner.SpawnCustomerVendingMachine();
    spawner.SpawnCustomerBakso();
    spawner.SpawnCustomerMechHorse();
    spawner.SpawnCustomerShoeCleaning();
    spawner.SpawnCustomerCarpet();
    StartIncident();
    StockShelves();
    // The thug provoked in Open keeps after the player, so health is topped up in every call to
    // let a long run go on.
    PlayerHealthSystem& health = *PlayerHealthSystem::Existing();
    health.AddHealth(health.MaxHealthPoint());
}

void BusyShop::Check(int peopleCount, int itemCount) const {
    const auto running = std::ranges::count(machines, MachineStateEnum::Washing,
                                            [](const auto& machine) { return machine->CurrState(); });
    const auto people = std::ranges::count_if(walkers, [](const Walker& walker) { return bool(walker.person); });
    // The storage's count includes the machines, which are no part of itemCount: 130 stored
    // objects with 30 basket machines leave 100. This relies on Open having filled the list.
    const auto items = std::ssize(PlacedObjectStorage::Instance()->AllItems()) - std::ssize(machines);
    const int others = OtherCustomers();
    const EnemyPreman* thug = ThugPost().spawnedEnemy;
    // The numbers are lower bounds, so a fuller shop passes. A timing taken in a shop that had
    // gone quiet would look better than it should, so this throws instead of printing a warning.
    if (running < kMachines || people < peopleCount || items < itemCount || others < kOtherCustomers ||
        !LaundryManager::IsShopOpen() || !thug || !thug->IsWild()) {
        throw StepFailed("the shop is not busy: {} machines run, with {} people, {} other customers and {} items, and "
                         "{} wild thug",
                         running, people, others, items, thug && thug->IsWild() ? "a" : "no");
    }
}

} // namespace quellora
