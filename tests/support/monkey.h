#pragma once

#include "engine/base/random.h"
#include "playtest/player_driver.h"
#include "support/environment.h"

#include <array>
#include <map>
#include <set>

namespace quellora {

/// A player without a plan. It walks up to things and uses them, carries and throws, runs the shop after a fashion,
/// clicks whatever a screen shows and hammers every device, all through input events. A seed repeats its run exactly.
class Monkey {
public:
    Monkey(PlayerDriver& driver, int seed) : player(driver), random(seed) {}

    /// Seconds on the player's clock, which also pass in a paused game.
    void Play(float seconds);
    /// One step that only moves items about, between the world, the hand, the bag, chests and racks.
    void Juggle();
    /// Lets go of everything and backs out of whatever is open, until it stands in the town and is free to act.
    /// Throws StepFailed when there is no way out.
    void Settle();
    /// Settles, and throws StepFailed unless the player has everything back: view, HUD, hands, legs and the pause key.
    /// Leaves the game paused.
    void CheckControl();

    /// What it has reached, one kind a line.
    std::string Report() const;
    /// How many different ones of "used", "carried", "screen", "business" or "clicked".
    int Reached(const std::string& kind) const;
    /// The different ones of that kind.
    std::set<std::string> NamesReached(const std::string& kind) const;

    /// What a player calls each business: the town's entity that holds all of it.
    static constexpr std::array kBusinesses = {"Laundry",     "Mini Shop",        "Vending Machines",
                                               "Shoe Corner", "Printing",         "Carpet Room",
                                               "Bakso Stall", "Delivery Service", "Coin Ride"};

private:
    struct Habit {
        int weight;
        void (Monkey::*act)();
    };

    void Attempt(void (Monkey::*act)());
    void Act() { IsFree() ? ActInWorld() : ActOnScreen(); }
    void Do(std::initializer_list<Habit> habits);
    bool Chance(float share) { return random.Value() < share; }
    void Note(const std::string& kind, const std::string& name);
    void NoteSituation();
    /// Of each thing that the player is offered to use.
    void NoteBusiness(const Entity& used);
    /// Walks up to a business that runs by itself, and watches it for a moment.
    void Visit();
    static bool IsFree();
    static void RestoreControls();

    // monkey_in_world.cpp
    void ActInWorld();
    void MoveAnItem();
    void UseStorage();
    void UseSomething();
    void UsePc();
    void Work();
    void DoAChore();
    void SelectSlot(int slot);
    void PickSomethingUp();
    void PutDown();
    void Throw();
    void UseHeldItem();
    void UseATool();
    void SwitchSlot();
    void OpenAScreen();
    void Wander();
    void Idle();
    void Use(const Entity& target);
    void Interact();
    /// Draws the name first, so that fifty of a kind are not fifty times as likely, and prefers what is near.
    Entity* Choose(const std::multimap<std::string, Entity*>& candidates);

    // monkey.cpp
    void ActOnScreen();
    void ClickSomething();
    void DragSomething();
    void Navigate();
    void Scroll();
    void GoBack();
    void Mash();
    void Tap(Vec2 point, std::optional<Vec2> releasePoint = std::nullopt);
    void ReleaseEverything();
    RawEvent RandomEvent();
    Vec2 RandomPoint();

    PlayerDriver& player;
    RandomSource random;
    /// Prints each thing as it is reached, to find what led up to a failure.
    const bool isTracing = EnvironmentNumber("QUELLORA_MONKEY_TRACE", 0) != 0;
    std::map<std::string, std::map<std::string, int>> reached;
};

} // namespace quellora
