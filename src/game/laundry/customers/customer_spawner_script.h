#pragma once

#include "game/core/scene_instance.h"
#include "game/laundry/customers/rating_based_customer.h"

namespace quellora {

class AutomaticWashingMachinePickableScript;
class BuildItem;
class CustomerScript;
class DirtyLaundryTableScript;
class LaundryCustomer;
enum class LaundryShiftStateEnum;

/// In the order in which their timers run. The coin washers have none: each calls its own customers.
enum class CustomerKind { Counter, CoinWasher, MiniShop, ShirtPrinting, Vending, Bakso, Ride, Shoes, Carpet };

/// Replaces the counter's pace on one day.
struct CustSpawnerDayBasedStatContainer {
    void Describe(Fields& fields);

    int day = 0;
    Vec2 randomSpawnDelay{0};
    int maxSpawnedCust = 0;
};

/// Where the customers of every business come into the world, and leave it again.
///
/// A customer is made on a later frame than it is asked for, and counts towards the caps only from then on.
class CustomerSpawnerScript final : public SceneInstance<CustomerSpawnerScript> {
public:
    using Points = std::vector<Ref<Entity>>;
    using CoinWasher = AutomaticWashingMachinePickableScript;

    /// Every counter customer answers to this number.
    static constexpr int kEveryCustomer = -999;

    void Describe(Fields& fields) override;

    /// Asks for a counter customer. Without `spawnFrom` it comes from the usual points.
    void SpawnCustomer(DirtyLaundryTableScript* targetDirtyTable, const Points* spawnFrom = nullptr);
    void SpawnCustomerTutorial();
    /// A table is being freed: a customer who was held back for want of one may come.
    void CheckCustSpawnOnHold();

    bool IsCounterCustomerAutoAvailableToSpawn() const { return currAutoCustCounter > 0; }
    /// Both answer whether somebody is on the way.
    bool SpawnCustomerAutoWasher(CoinWasher* targetAutoWasher);
    bool SpawnCustomerBomby(CoinWasher* targetAutoWasher, std::function<void()> onCustFinish);
    void SpawnCustomerShoeCleaning();
    /// To a place in the printing room's waiting area.
    void SpawnCustomerShirtPrinting();
    void SpawnCustomerMiniShop();
    void SpawnCustomerVendingMachine();
    /// Once both machines are open: their customers come twice as often, and twice as many at once.
    void FastenVendingMachineSpawn();
    /// Reserves the stall's first free seat for it; without one nobody comes.
    void SpawnCustomerBakso();
    void SpawnCustomerCarpet();
    /// One who comes for a ride on the horse.
    void SpawnCustomerMechHorse();

    /// Calls that counter customer back for its laundry.
    void CallCustomerDone(int num);
    void CallCustomerDoneTutorial() { CallCustomerDone(kEveryCustomer); }
    void CallAllCustShiftAlmostDone() { CallCustomerDone(kEveryCustomer); }
    CustomerScript* GetCustByNum(int custNum) const;
    std::vector<LaundryCustomer*> CustomersOf(CustomerKind kind) const;
    /// Seconds from one of that business's customers to the next, as last drawn.
    float SpawnDelayOf(CustomerKind kind) const { return Of(kind).delay; }
    void ResetCustNumber() { currCustNum = 1; }

    /// Applies today's pace to the counter.
    void RefreshDayStat();
    /// Sends away everybody who is still on the way in.
    void UsirCustBelomSampe();
    void DespawnCustomer(LaundryCustomer& cust);
    void DespawnAllCustomers();

    /// Near the shop, so that the day's first customers are not long in coming.
    Points spawnPointsAtOpenLaundry;
    /// Also what a customer without baskets of its own brings.
    Ref<BuildItem> laundryBasketTutorial;

private:
    struct Visit {
        Ref<LaundryCustomer> customer;
        RatingBasedCustomer* group;
    };

    struct Business {
        bool IsFull() const { return std::ssize(visits) >= maxSpawned; }

        int maxSpawned = 0;
        std::vector<RatingBasedCustomer> groups;
        /// The least and the most seconds between customers, before the skill and the head start.
        Vec2 randomDelay{0};
        float delay = 0;
        float timer = 0;
        std::vector<Visit> visits;
    };

    /// Starts a customer that is listed already, so that it may leave again at once.
    template <class Customer>
    using Start = std::function<void(Customer& customer, Entity& exit)>;

    void OnCreate() override;
    void OnStart() override;
    void Init();
    void ShiftChangedListener(LaundryShiftStateEnum state);

    Business& Of(CustomerKind kind) { return businesses[static_cast<std::size_t>(kind)]; }
    const Business& Of(CustomerKind kind) const { return businesses[static_cast<std::size_t>(kind)]; }
    ClothesType DrawLaundryType() const;
    /// `onUnfit` runs when the drawn template is no such customer.
    template <class Customer>
    void Create(CustomerKind kind, RatingBasedCustomer& group, Entity& spawnPoint, Start<Customer> start,
                std::function<void()> onUnfit = {});
    void CreateForCoinWasher(RatingBasedCustomer& group, CoinWasher& washer, std::function<void()> onCustFinish);

    // In spawn_timers.cpp.
    void OnUpdate() override;
    void RollFirstDelays();
    /// A second off every business's first delay but the ride's, once the clown has advertised the shop.
    void ShortenFirstDelaysOnceTheClownHasAdvertised();
    void RollDelay(CustomerKind kind);
    void RenewCoinWasherAllowance();
    /// False when the businesses after this one must sit the frame out.
    bool RunTimer(CustomerKind kind);
    void SpawnDueCustomer(CustomerKind kind);

    Points spawnPoints;
    Points spawnPointsTutorial;
    /// Without any, a customer leaves where it came from.
    Points despawnPoints;
    Points outOfMapWaitingPos;
    Points tutorialOutOfMapWaitingPos;
    Ref<Entity> spawnedCustomerParent;

    std::array<Business, 9> businesses;
    RatingBasedCustomer customerBomby;
    /// Percent.
    float specialGroupSpawnChance = 40;

    std::vector<CustSpawnerDayBasedStatContainer> normalCustDayBasedStat;
    Vec2 originalRandSpawnDelay{0};
    int originalMaxSpawnedCust = 0;
    bool isNormalCustSpawnOnHold = false;
    int currCustNum = 1;

    /// The least and the most coin customers allowed in each period of `custSpawnCounterResetDur` seconds.
    Vec2 maxAutoCustSpawnInARow{0};
    float custSpawnCounterResetDur = 0;
    int currAutoCustCounter = 0;
    float spawnCounterResetTimer = 0;

    bool hasInit = false;
};

} // namespace quellora
