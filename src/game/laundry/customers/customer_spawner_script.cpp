/*
 * Brings the customers of nine businesses into the world and keeps count of them. Each spawn
 * method checks the cap and whatever else that business needs, settles the group and hands over to
 * Create, which loads a template and lists the customer on a later frame before its start callback
 * sends it on its way. The visit lists and the count kept in each group must move together: Create
 * raises both, DespawnCustomer and DespawnAllCustomers bring both down. The start callbacks run
 * late, so they hold their table, seat, machine or origin as a Ref and look at it again when they
 * run.
 */
#include "game/laundry/customers/customer_spawner_script.h"

#include "engine/base/random.h"
#include "game/businesses/bakso/bakso_cust_script.h"
#include "game/businesses/bakso/bakso_system.h"
#include "game/businesses/carpets/carpet_cleaning_system.h"
#include "game/businesses/carpets/carpet_customer_script.h"
#include "game/businesses/ride/coin_operated_ride.h"
#include "game/businesses/ride/customer_coin_operated_ride.h"
#include "game/businesses/shirts/shirt_printing_customer_script.h"
#include "game/businesses/shirts/shirt_printing_system.h"
#include "game/businesses/shoes/customer_shoe_cleaning.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/items/item_data.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/customers/automating_washer_customer_script.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/automatic_washing_machine_pickable_script.h"
#include "game/laundry/tables/dirty_laundry_table_script.h"
#include "game/retail/minishop/shop_customer.h"
#include "game/retail/vending/vending_machine_customer.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(CustomerSpawnerScript);

void CustSpawnerDayBasedStatContainer::Describe(Fields& fields) {
    fields.Required("day", day);
    fields.Required("randomSpawnDelay", randomSpawnDelay);
    fields.Required("maxSpawnedCust", maxSpawnedCust);
}

void CustomerSpawnerScript::Describe(Fields& fields) {
    fields.Value("spawnPoints", spawnPoints);
    fields.Value("spawnPointsAtOpenLaundry", spawnPointsAtOpenLaundry);
    fields.Value("spawnPointsTutorial", spawnPointsTutorial);
    fields.Value("despawnPoints", despawnPoints);
    fields.Value("outOfMapWaitingPos", outOfMapWaitingPos);
    fields.Value("tutorialOutOfMapWaitingPos", tutorialOutOfMapWaitingPos);
    fields.Value("spawnedCustomerParent", spawnedCustomerParent);
    fields.Value("laundryBasketTutorial", laundryBasketTutorial);
    fields.Value("specialGroupSpawnChance", specialGroupSpawnChance);
    fields.Value("normalCustDayBasedStat", normalCustDayBasedStat);
    fields.Value("maxAutoCustSpawnInARow", maxAutoCustSpawnInARow);
    fields.Value("custSpawnCounterResetDur", custSpawnCounterResetDur);
    fields.Value("currAutoCustCounter", currAutoCustCounter);
    fields.Value("customerBomby", customerBomby);

    using enum CustomerKind;
    // Ties one business's cap, groups and delay range to its keys in the data. The keys do not
    // follow the enum: Ride reads the mechHorse keys, so renaming a kind must leave these strings
    // alone. A null `delay` means no key is bound, as for the coin washers, which have no timer.
    const auto business = [&](CustomerKind kind, const char* cap, const char* groups, const char* delay) {
        fields.Value(cap, Of(kind).maxSpawned);
        fields.Value(groups, Of(kind).groups);
        if (delay) fields.Value(delay, Of(kind).randomDelay);
    };
    business(Counter, "maxSpawnedCustomers", "customersToSpawn", "randomSpawnDelay");
    business(CustomerKind::CoinWasher, "maxSpawnedAutoCustomers", "autoWasherCustomersToSpawn", nullptr);
    business(MiniShop, "maxSpawnedMiniShop", "miniShopCustomersToSpawn", "randomShopCustSpawnDelay");
    business(ShirtPrinting, "maxSpawnedShirtPrinting", "shirtPrintingCustomersToSpawn",
             "randomShirtPrintingCustSpawnDelay");
    business(Vending, "maxSpawnedVendingMachine", "vendingMachineCustomersToSpawn", "randomVMCustSpawnDelay");
    business(Bakso, "maxSpawnedBakso", "baksoCustomersToSpawn", "randomBaksoCustSpawnDelay");
    business(Ride, "maxSpawnedMechHorse", "mechHorseCustomersToSpawn", "randomMechCustSpawnDelay");
    business(Shoes, "maxSpawnedShoeCleaning", "shoeCleaningCustomersToSpawn", "randomShoeCustSpawnDelay");
    business(Carpet, "maxSpawnedCarpetCust", "carpetCleaningCustomersToSpawn", "randomCarpetCustSpawnDelay");

    fields.Operation("SpawnCustomerTutorial", &CustomerSpawnerScript::SpawnCustomerTutorial);
    fields.Operation("SpawnCustomerCarpet", &CustomerSpawnerScript::SpawnCustomerCarpet);
    fields.Operation("CallCustomerDone", &CustomerSpawnerScript::CallCustomerDone);
    fields.Operation("CallCustomerDoneTutorial", &CustomerSpawnerScript::CallCustomerDoneTutorial);
}

void CustomerSpawnerScript::OnCreate() {
    SceneInstance::OnCreate();
    // The counter's usual range and cap are kept aside here, since a day's own entry can take
    // their place in the business itself.
    originalRandSpawnDelay = Of(CustomerKind::Counter).randomDelay;
    originalMaxSpawnedCust = Of(CustomerKind::Counter).maxSpawned;
    RollFirstDelays();
}

void CustomerSpawnerScript::OnStart() {
    // Init is put off until the placed objects are ready, so until then `hasInit` stays false and
    // shift changes are not heard.
    PlacedObjectStorage::WaitUntilInitialize(this, [this] { Init(); });
}

void CustomerSpawnerScript::Init() {
    // The quests are known only from here on, and no timer has run yet, so the first delays are still the first.
    ShortenFirstDelaysOnceTheClownHasAdvertised();
    hasInit = true;
    LaundryManager::Instance()->OnShiftStateChanged.Add(this, &CustomerSpawnerScript::ShiftChangedListener);
}

void CustomerSpawnerScript::ShiftChangedListener(LaundryShiftStateEnum state) {
    using enum LaundryShiftStateEnum;
    // Both states send home those still on the way in; customers who have already arrived are left
    // to finish their visit.
    if (state == InProgressCloseToFinish || state == Finished) UsirCustBelomSampe();
}

// Loads a random template of the group and turns it into a listed customer of `kind`. The pending
// load and the visit both keep a plain pointer to `group`, so the vector that holds it must not
// grow or be refilled while either exists. If the shop has closed by the time the template is
// there, neither callback runs.
template <class Customer>
void CustomerSpawnerScript::Create(CustomerKind kind, RatingBasedCustomer& group, Entity& spawnPoint,
                                   Start<Customer> start, std::function<void()> onUnfit) {
    const auto admit = [=, this, group = &group, origin = Ref<Entity>(&spawnPoint)](Entity* person) {
        // What was reserved for it stays so until the day change.
        if (!LaundryManager::IsShopOpen()) return person->Destroy();
        // A template drawn from the group may lack this business's component. Then nothing has
        // been listed or counted yet, so giving back the reservation through `onUnfit` and
        // destroying the person is enough.
        Customer* customer = person->Get<Customer>();
        if (!customer) {
            if (onUnfit) onUnfit();
            return person->Destroy();
        }
        person->SetParent(spawnedCustomerParent);
        // One template serves every business.
        for (LaundryCustomer* role : person->GetAll<LaundryCustomer>()) {
            // The roles of the other businesses are removed before `start`, so that only one of
            // them steers the person.
            if (role != customer) role->DestroyComponent();
        }
        Entity& exit = despawnPoints.empty() ? *origin : *Random().Pick(despawnPoints);
        // Listed first, so that one who leaves at once is counted out again.
        Of(kind).visits.push_back({customer, group});
        ++group->currSpawnThisGroup;
        start(*customer, exit);
    };
    InstantiateAsync(this, Random().Pick(group.templates), spawnPoint.Position(), spawnPoint.Rotation(), admit);
}

// Nothing is reserved until the cap, the table and the group have all been settled, so a request
// that is turned down leaves no trace. The tutorial points are used only when the caller names
// none and the tutorial is running.
void CustomerSpawnerScript::SpawnCustomer(DirtyLaundryTableScript* targetDirtyTable, const Points* spawnFrom) {
    Business& counter = Of(CustomerKind::Counter);
    if (counter.IsFull() || !targetDirtyTable) return;
    if (!spawnFrom) spawnFrom = QuestManager::InTutorial() ? &spawnPointsTutorial : &spawnPoints;
    Entity& spawnPoint = *Random().Pick(*spawnFrom);
    const ClothesType laundryType = DrawLaundryType();
    RatingBasedCustomer* group = ChooseCustomerGroup(counter.groups, laundryType, specialGroupSpawnChance);
    if (!group) return;

    const Ref<DirtyLaundryTableScript> table = targetDirtyTable;
    // Marked at once and not when the customer appears, because the load ends on a later frame and
    // another request could be made for the same table in between.
    table->isReserved = true;
    Create<CustomerScript>(CustomerKind::Counter, *group, spawnPoint, [=, this](CustomerScript& cust, Entity& exit) {
        Entity& waitingPlace =
            *Random().Pick(QuestManager::InTutorial() ? tutorialOutOfMapWaitingPos : outOfMapWaitingPos);
        // The number is taken on arrival, not on request. Numbers therefore follow the order in
        // which customers appear, and a load that comes to nothing uses none up.
        cust.Spawned(*table, waitingPlace, exit, currCustNum++, laundryType);
    });
}

// Weighs the counter customers now present against the active washers of each special type, in the
// order Suit, Sheet, Costume. With two suit washers and one suit customer, 1 < 2 holds and Suit is
// offered; with two such customers the loop moves on to Sheet. If no type has a washer to spare,
// the answer is Cloth.
ClothesType CustomerSpawnerScript::DrawLaundryType() const {
    const std::vector<LaundryCustomer*> present = CustomersOf(CustomerKind::Counter);
    // Only the first type that has a washer to spare is offered, and it comes three times in four.
    for (const ClothesType type : {ClothesType::Suit, ClothesType::Sheet, ClothesType::Costume}) {
        const auto bringsType = [type](LaundryCustomer* cust) {
            // The cast holds because SpawnCustomer alone lists customers under Counter, and it
            // creates them as CustomerScript.
            return static_cast<CustomerScript*>(cust)->LaundryType() == type;
        };
        if (std::ranges::count_if(present, bringsType) < LaundryManager::Instance()->GetActiveWashingMachineNum(type)) {
            return Random().Range(0, 4) == 0 ? ClothesType::Cloth : type;
        }
    }
    return ClothesType::Cloth;
}

void CustomerSpawnerScript::SpawnCustomerTutorial() {
    SpawnCustomer(LaundryManager::Instance()->GetEmptyDirtyTable(), &spawnPointsTutorial);
}

void CustomerSpawnerScript::CheckCustSpawnOnHold() {
    // The hold is read and cleared in one step, so one held-back customer leads to one request
    // however often tables are freed.
    if (std::exchange(isNormalCustSpawnOnHold, false)) SpawnCustomer(LaundryManager::Instance()->GetEmptyDirtyTable());
}

// Coin customers are limited twice: by the cap on those present and by an allowance for the
// current period.
bool CustomerSpawnerScript::SpawnCustomerAutoWasher(CoinWasher* targetAutoWasher) {
    Business& coinLaundry = Of(CustomerKind::CoinWasher);
    if (!IsCounterCustomerAutoAvailableToSpawn() || coinLaundry.IsFull() || !targetAutoWasher) return false;
    RatingBasedCustomer* group = ChooseCustomerGroup(coinLaundry.groups, ClothesType::None, specialGroupSpawnChance);
    if (!group) return false;
    // Paid only once every check has passed, so a refused request costs nothing. With an allowance
    // of 3, three accepted requests bring it to 0 and the next one returns false.
    --currAutoCustCounter;
    CreateForCoinWasher(*group, *targetAutoWasher, {});
    return true;
}

// Takes neither from the allowance nor from the drawn groups: this customer has a group of its
// own, and only the cap and a missing machine can stop it.
bool CustomerSpawnerScript::SpawnCustomerBomby(CoinWasher* targetAutoWasher, std::function<void()> onCustFinish) {
    if (Of(CustomerKind::CoinWasher).IsFull() || !targetAutoWasher) return false;
    CreateForCoinWasher(customerBomby, *targetAutoWasher, std::move(onCustFinish));
    return true;
}

void CustomerSpawnerScript::SpawnCustomerShoeCleaning() {
    Business& shoes = Of(CustomerKind::Shoes);
    if (shoes.IsFull() || spawnPoints.empty()) return;
    RatingBasedCustomer* group = ChooseCustomerGroup(shoes.groups, ClothesType::None, specialGroupSpawnChance);
    if (!group) return;
    const Ref<Entity> origin = Random().Pick(spawnPoints);
    Create<CustomerShoeCleaning>(
        CustomerKind::Shoes, *group, *origin,
        [origin](CustomerShoeCleaning& cust, Entity& exit) { cust.SpawnCustomer(*origin, exit); });
}

void CustomerSpawnerScript::SpawnCustomerShirtPrinting() {
    Business& printing = Of(CustomerKind::ShirtPrinting);
    if (printing.IsFull() || spawnPoints.empty() || !ShirtPrintingSystem::HasInstance()) return;
    RatingBasedCustomer* group = ChooseCustomerGroup(printing.groups, ClothesType::None, specialGroupSpawnChance);
    if (!group) return;
    const Ref<Entity> origin = Random().Pick(spawnPoints);
    Create<ShirtPrintingCustomerScript>(
        CustomerKind::ShirtPrinting, *group, *origin, [origin](ShirtPrintingCustomerScript& cust, Entity& exit) {
            // The waiting point is drawn when the customer appears, so each one gets its own
            // random place within the boundary.
            const GenericAreaBoundaryScript* area = ShirtPrintingSystem::Instance()->custWaitingBoundary.Get();
            cust.Spawned(*origin, area->GetRandomPosWithinBoundary(), exit);
        });
}

void CustomerSpawnerScript::SpawnCustomerMiniShop() {
    Business& shop = Of(CustomerKind::MiniShop);
    if (shop.IsFull() || spawnPoints.empty()) return;
    RatingBasedCustomer* group = ChooseCustomerGroup(shop.groups, ClothesType::None, specialGroupSpawnChance);
    if (!group) return;
    const Ref<Entity> origin = Random().Pick(spawnPoints);
    Create<ShopCustomer>(CustomerKind::MiniShop, *group, *origin,
                         [origin](ShopCustomer& cust, Entity& exit) { cust.SpawnShopCustomer(*origin, exit); });
}

void CustomerSpawnerScript::SpawnCustomerVendingMachine() {
    Business& vending = Of(CustomerKind::Vending);
    if (vending.IsFull() || spawnPoints.empty()) return;
    RatingBasedCustomer* group = ChooseCustomerGroup(vending.groups, ClothesType::None, specialGroupSpawnChance);
    if (!group) return;
    const Ref<Entity> origin = Random().Pick(spawnPoints);
    Create<VendingMachineCustomer>(
        CustomerKind::Vending, *group, *origin,
        [origin](VendingMachineCustomer& cust, Entity& exit) { cust.SpawnVendingMachineCustomer(*origin, exit); });
}

void CustomerSpawnerScript::FastenVendingMachineSpawn() {
    Business& vending = Of(CustomerKind::Vending);
    // Both ends of the range are halved, so 60 to 90 seconds becomes 30 to 45, and a cap of 2
    // becomes 4. The delay already drawn is not touched. Each further call would halve and double
    // again.
    vending.randomDelay /= 2.0f;
    vending.maxSpawned *= 2;
}

void CustomerSpawnerScript::SpawnCustomerBakso() {
    Business& bakso = Of(CustomerKind::Bakso);
    BaksoSystem* stall = BaksoSystem::Existing();
    if (bakso.IsFull() || spawnPoints.empty() || !stall) return;
    // The seat is looked up before the group is drawn but reserved only after it, so a failed draw
    // leaves the seat free.
    const Ref<BaksoSeatPos> seat = stall->GetEmptySeatPos();
    if (!seat) return;
    RatingBasedCustomer* group = ChooseCustomerGroup(bakso.groups, ClothesType::None, specialGroupSpawnChance);
    if (!group) return;
    // Before the template has loaded, so that the next customer is not sent to the same seat.
    seat->isReserved = true;
    const Ref<Entity> origin = Random().Pick(spawnPoints);
    Create<BaksoCustScript>(
        CustomerKind::Bakso, *group, *origin,
        [origin, seat](BaksoCustScript& cust, Entity& exit) {
            // The seat may have gone during the load. Despawn works this early because Create has
            // already listed the customer.
            if (!seat) return cust.Despawn();
            cust.Spawned(*origin, *seat, exit);
        },
        [seat] {
            if (seat) seat->isReserved = false;
        });
}

void CustomerSpawnerScript::SpawnCustomerCarpet() {
    Business& carpets = Of(CustomerKind::Carpet);
    if (carpets.IsFull() || spawnPoints.empty() || !CarpetCleaningSystem::HasInstance()) return;
    RatingBasedCustomer* group = ChooseCustomerGroup(carpets.groups, ClothesType::None, specialGroupSpawnChance);
    if (!group) return;
    const Ref<Entity> origin = Random().Pick(spawnPoints);
    Create<CarpetCustomerScript>(CustomerKind::Carpet, *group, *origin,
                                 [origin](CarpetCustomerScript& cust, Entity& exit) {
                                     cust.Spawned(*origin, CarpetCleaningSystem::Instance()->custPos->Position(), exit);
                                 });
}

void CustomerSpawnerScript::SpawnCustomerMechHorse() {
    Business& ride = Of(CustomerKind::Ride);
    if (ride.IsFull() || spawnPoints.empty() || !CoinOperatedRide::HasInstance()) return;
    RatingBasedCustomer* group = ChooseCustomerGroup(ride.groups, ClothesType::None, specialGroupSpawnChance);
    if (!group) return;
    const Ref<Entity> origin = Random().Pick(spawnPoints);
    Create<CustomerCoinOperatedRide>(CustomerKind::Ride, *group, *origin,
                                     [origin](CustomerCoinOperatedRide& cust, Entity& exit) {
                                         // The machine is handed over first, so that it is in
                                         // place when the visit starts.
                                         cust.machine = CoinOperatedRide::Existing();
                                         cust.SpawnCoinOperatedMachineCustomer(*origin, exit);
                                     });
}

void CustomerSpawnerScript::CreateForCoinWasher(RatingBasedCustomer& group, CoinWasher& washer,
                                                std::function<void()> onCustFinish) {
    const Ref<CoinWasher> machine = &washer;
    Create<AutomatingWasherCustomerScript>(
        CustomerKind::CoinWasher, group, *Random().Pick(spawnPoints),
        [=](AutomatingWasherCustomerScript& cust, Entity& exit) {
            // The machine can disappear while the template loads; its customer then leaves at once
            // and is counted out in the usual way.
            if (!machine || machine->IsDestroyed()) return cust.Despawn();
            cust.Spawned(*machine, exit);
            if (onCustFinish) cust.onFinishUsingMachine.Add(machine.Get(), onCustFinish);
        },
        [machine] { machine->CancelCustomerReserve(); });
}

// Builds a separate list, leaving out visits whose customer is gone, so a caller can loop over it
// even if the visits change meanwhile.
std::vector<LaundryCustomer*> CustomerSpawnerScript::CustomersOf(CustomerKind kind) const {
    std::vector<LaundryCustomer*> present;
    for (const Visit& visit : Of(kind).visits) {
        if (visit.customer) present.push_back(visit.customer);
    }
    return present;
}

void CustomerSpawnerScript::CallCustomerDone(int num) {
    for (LaundryCustomer* cust : CustomersOf(CustomerKind::Counter)) {
        // The number goes to all of them and each decides whether it is meant, which is how
        // `kEveryCustomer` can reach the whole counter.
        static_cast<CustomerScript*>(cust)->CallCustomerLaundryDone(num);
    }
}

// Returns null when no listed customer has the number, for instance after it has left or while it
// is still loading.
CustomerScript* CustomerSpawnerScript::GetCustByNum(int custNum) const {
    for (LaundryCustomer* cust : CustomersOf(CustomerKind::Counter)) {
        if (auto* atCounter = static_cast<CustomerScript*>(cust); atCounter->customerNumber == custNum)
            return atCounter;
    }
    return nullptr;
}

void CustomerSpawnerScript::UsirCustBelomSampe() {
    for (const Business& business : businesses) {
        // A copy, since one who is sent away may despawn at once.
        for (const Visit& visit : std::vector(business.visits)) {
            if (visit.customer) visit.customer->UsirCustBelomSampe();
        }
    }
}

// The way out for a single customer. The group's count is lowered through the visit, so that has
// to come before the erase, and the entity goes last because `cust` is needed for the search. One
// that is on no list is still destroyed.
void CustomerSpawnerScript::DespawnCustomer(LaundryCustomer& cust) {
    for (Business& business : businesses) {
        const auto visit = std::ranges::find(business.visits, &cust, [](const Visit& v) { return v.customer.Get(); });
        if (visit == business.visits.end()) continue;
        --visit->group->currSpawnThisGroup;
        business.visits.erase(visit);
    }
    cust.GetEntity()->Destroy();
}

void CustomerSpawnerScript::DespawnAllCustomers() {
    ResetCustNumber();
    for (Business& business : businesses) {
        // The list is emptied before anyone is destroyed, so nothing that happens on the way can
        // disturb the loop.
        for (const Visit& visit : std::exchange(business.visits, {})) {
            // Set to zero and not counted down, since all the group's visits go together; three
            // visits of one group simply set it three times.
            visit.group->currSpawnThisGroup = 0;
            if (visit.customer) visit.customer->GetEntity()->Destroy();
        }
    }
    ClearCondition(PermanentNotifyID::CustomerPrinting);
    ClearCondition(PermanentNotifyID::CustomerCarpet);
}

} // namespace quellora
