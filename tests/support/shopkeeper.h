#pragma once

#include "game/progression/skills/skill_data.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "support/shop_work.h"

#include <set>
#include <variant>

namespace quellora {

class LaundryMachine;

/// Something on sale at the PC: a machine by its item id, a room, a feature or once it is open its next tier, or a
/// skill.
using Wish = std::variant<std::string, LaundryRoomIDEnum, LaundryFeatureIDEnum, SkillIDEnum>;

/// Runs the shop with keyboard and mouse, deciding for itself which job is next. Like ShopWork it only reads the game.
/// The work of a hand who is hired and at work is left to them: the washer's loads to a washer hand, the ironing and
/// folding to a folder.
class Shopkeeper {
public:
    static constexpr int kWholeShift = 1000;

    explicit Shopkeeper(PlayerDriver& driver) : player(driver), work(driver) {}

    /// Opens the crates that have come, and places their machines.
    void Unpack();
    /// Opens the shop, takes that many baskets, and ends with those handed back and the shop closed.
    void WorkShift(int baskets = kWholeShift);
    /// The same in a shop that is open already.
    void KeepShop(int baskets = kWholeShift);

    /// On the phone: the next rank and the daily challenges, where they are ready.
    void ClaimRewards();
    void PayBills();
    /// Buys each wish that is on offer, in order, until one is too dear. Answers the names of those.
    std::vector<std::string> GoShopping();
    /// From the pause panel.
    void Save();

    std::vector<Wish> wishes;
    /// Puts the next basket into the wrong washer, if there is one, and leaves that broken until it floods.
    bool isCareless = false;

    /// The shopkeeper's own books, kept from price tags and promised rewards.
    float spent = 0;
    float rewarded = 0;

private:
    /// False when there is nothing to do but wait.
    bool DoNextJob();
    bool MendAMachine();
    /// With the lint roller, off a basket that waits on a dirty table.
    bool RollOffFur();
    bool HandBackABasket();
    bool EmptyADryer();
    bool EmptyAWasher();
    bool LoadAWasher();
    /// Irons and folds a basket that the washer hand has left on a table.
    bool FinishALeftBasket();
    void PutOnTheRack();
    bool SeeToACoinWasher();
    void Repair(const LaundryMachine& machine);
    void Mop(const LaundryMachine& machine);
    void Stroke(const Entity& machine, std::string_view target);
    void TakeTool(std::string_view wheelButton);
    void CloseEarly();

    // In shopkeeper_office.cpp.
    void OpenChallenges(std::string_view page);
    void PutPhoneAway();
    void Buy(const std::string& machine);
    void Buy(LaundryRoomIDEnum room);
    void Buy(LaundryFeatureIDEnum feature);
    void Buy(SkillIDEnum skill);
    /// In that app, or in the one open when it is empty.
    void BuyOnCard(std::string_view app, std::string_view card, std::string_view button);

    PlayerDriver& player;
    ShopWork work;
    int basketsToTake = 0;
    /// The numbers of the customers whose baskets have been taken and not yet handed back.
    std::set<int> inHand;
};

} // namespace quellora
