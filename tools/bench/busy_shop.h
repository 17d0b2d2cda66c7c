#pragma once

#include <vector>

#include "engine/base/object.h"
#include "engine/base/random.h"

namespace quellora {

class BasketMachine;
class BuildItem;
class PlayerDriver;
class WalkingCharacter;

/// Fills the shop of the running game and keeps it busy. Everything here throws StepFailed.
class BusyShop {
public:
    static constexpr int kMachines = 30;
    static constexpr int kPeople = 20;
    static constexpr int kItems = 200;

    /// For a game that is not in the town yet.
    static void UnlockAllRooms();

    void AddMachines();
    /// Furniture and decoration from the whole catalogue, along the walls of every room.
    void AddItems(int count);
    /// Customers who walk from spot to spot for ever, every other one with a basket.
    void AddPeople(int count);

    void Open();
    /// Reloads the machines that have finished, and sends on those who have arrived.
    void Tend();
    /// Fails unless the shop holds at least that much, with every machine running.
    void Check(int peopleCount, int itemCount) const;

private:
    struct Walker {
        Ref<WalkingCharacter> person;
        bool carries = false;
        Vec3 goal{0};
    };

    static void Place(BuildItem& item, Vec3 position, Quat rotation);
    bool TryPlace(BuildItem& item);
    Vec3 SomewhereToStand();
    void SendOn(Walker& walker);

    RandomSource random{7};
    std::vector<Ref<BasketMachine>> machines;
    std::vector<Walker> walkers;
};

} // namespace quellora
