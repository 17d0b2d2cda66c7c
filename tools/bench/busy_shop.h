#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/base/random.h"

namespace quellora {

class BasketMachine;
class BuildItem;
class Entity;
class PlayerDriver;
class WalkingCharacter;

/// Fills the shop of the running game and keeps it busy. Everything here throws StepFailed.
class BusyShop {
public:
    static constexpr int kMachines = 30;
    static constexpr int kPeople = 20;
    static constexpr int kItems = 200;
    /// Of the other businesses at once: the stall, the ride, the crafts, the mini shop and the vending machines.
    static constexpr int kOtherCustomers = 20;

    /// For a game that is not in the town yet.
    static void UnlockAllRooms();
    /// Buys every business and every tier of it, hires every member of staff and closes their lessons.
    static void OpenEveryBusiness(PlayerDriver& player);

    void AddMachines();
    /// Furniture and decoration from the whole catalogue, along the walls of every room.
    std::vector<Ref<Entity>> AddItems(int count);
    /// Customers who walk from spot to spot for ever, every other one with a basket.
    void AddPeople(int count);
    /// More people and items, which `RemoveCrowd` takes away again.
    void AddCrowd(int peopleCount, int itemCount);
    void RemoveCrowd();

    /// Starts the shift with an incident and a wild thug.
    void Open();
    /// Reloads the machines that have finished, sends on those who have arrived, calls the other businesses'
    /// customers as far as their caps allow, starts a new incident when the last is over and keeps the player alive.
    void Tend();
    /// Fails unless the shop holds at least that much, with every machine running.
    void Check(int peopleCount, int itemCount) const;

private:
    struct Walker {
        Ref<WalkingCharacter> person;
        bool carries = false;
        Vec3 goal{0};
    };

    static Entity* Place(BuildItem& item, Vec3 position, Quat rotation);
    /// Null when the spot that it drew has no room for it.
    Entity* TryPlace(BuildItem& item);
    Vec3 SomewhereToStand();
    void SendOn(Walker& walker);
    static int OtherCustomers();
    static void StartIncident();

    RandomSource random{7};
    std::vector<Ref<BasketMachine>> machines;
    std::vector<Walker> walkers;
    /// The crowd's people are the walkers from this one on.
    std::size_t firstOfCrowd = 0;
    std::vector<Ref<Entity>> crowdItems;
};

} // namespace quellora
