#pragma once

#include "playtest/player_driver.h"

namespace quellora {

class BasketMachine;
class CustomerScript;

/// A shopkeeper's jobs, done on foot with the player's device. The game is only ever read, never called.
/// Each job first reads any lesson that has popped up, and throws StepFailed when it cannot be done.
class ShopWork {
public:
    explicit ShopWork(PlayerDriver& driver) : player(driver) {}

    /// From the splash screen or the menu into the town.
    void PlayFromMenu();
    /// Pages through the open windows and closes them.
    void ReadLessons();
    /// Walks up to it and takes the offer on the interaction button, which must have that text if one is given.
    void Use(const Entity& target, std::string_view offer = {});
    /// From the front, where its neighbours are not in the way.
    void StepUpTo(const Entity& target);
    void UseFromTheFront(const Entity& target, std::string_view offer = {});
    /// The same, again a moment later until `isDone`: somebody who steps between the eye and the target as it is
    /// pressed takes the press, and is let pass first. Fails when a few presses do not do it.
    void UseFromTheFrontUntil(const Entity& target, std::string_view offer, const std::function<bool()>& isDone);
    /// Hears them out, always giving the first answer.
    void TalkTo(std::string_view name);
    void HearOut();

    /// Opens the nearest crate and answers what came out.
    Entity& OpenCrate();
    void PickUp(const Entity& item);
    /// Puts what is held on the floor at that point, standing `from` it.
    void PlaceAt(Vec3 point, Vec3 from);
    /// Carries a machine onto a point of the town, with its door to the point's front. `sideways` is in metres.
    void PlaceMachine(const Entity& machine, std::string_view spot, float sideways = 0);
    /// As a player walks the shop: in straight lines from the forecourt through the door and the gap between the
    /// counters to `point`, or the other way round; the legs already behind the player are left out. Fails where the
    /// player is held up, with no second try.
    void WalkThroughTheShop(Vec3 point);
    /// Lifts the machine and carries it that way onto a point of the town, as PlaceMachine does.
    void CarryIn(const Entity& machine, std::string_view spot);
    /// The same with what is held already.
    void CarryHeldTo(std::string_view spot);
    /// Throws what is held into the bins.
    void BinWhatIsHeld();

    void TurnSign();
    /// Outside the tutorial it declines the tip boost.
    void OpenShop();
    /// Waits for a dirty basket, takes it, and answers its customer's number.
    int TakeBasket();
    void Load(BasketMachine& machine);
    void Unload(BasketMachine& machine);
    /// Loads it with the held basket, waits, and takes the load out.
    void RunThrough(BasketMachine& machine);
    void Wash();
    void Dry();
    /// With `handLifts`, the mouse's last stroke goes on until it is true.
    void Iron(const std::function<bool()>& handLifts = {});
    void Fold();
    /// The oldest basket that another has left on that table, taken up from empty hands.
    void IronWhatWaits(const Entity& table);
    void FoldWhatWaits(const Entity& table);
    /// Waits until that customer stands at the counter.
    CustomerScript& AwaitReturn(int number);
    /// Fails at once when the basket in hand is another customer's.
    void HandBack(int number);
    /// All of the above for one customer.
    void ServeBasket(bool irons = true);
    /// Once the shift is over: the report, and on until the next morning is the player's.
    void EndDay();

    void UsePc();
    void LeavePc();
    /// On the PC's desktop: orders one of each from the machine shop, and leaves the PC.
    void OrderMachines(const std::vector<std::string>& itemIds);

    /// Called with a name wherever the screen has something to tell the player.
    std::function<void(std::string_view moment)> onMoment = [](std::string_view) {};

private:
    void Interact(std::string_view offer);
    /// Reads any lesson that stops the walk, and walks on.
    void WalkUpTo(const Entity& target);
    void WorkAtTable(std::string_view table, std::string_view putDown, std::string_view start);
    /// The minigames, once started.
    void Ironing(const std::function<bool()>& handLifts = {});
    void Folding();

    PlayerDriver& player;
};

} // namespace quellora
