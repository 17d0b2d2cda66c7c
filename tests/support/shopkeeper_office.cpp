// The shopkeeper's money matters, on the phone and the PC.
#include "engine/platform/adverts.h"
#include "engine/scene/scene.h"
#include "game/core/game_input_manager.h"
#include "game/items/item_data.h"
#include "game/phone/shops/product.h"
#include "game/progression/bills/laundry_bills_system.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/skills/skill_manager.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "playtest/inspector.h"
#include "support/shop_books.h"
#include "support/shopkeeper.h"

namespace quellora {
namespace {

using Inspector::Find;

// Base pause in seconds. The waits below are built from it, so 2 * kBeat is one second and 4 *
// kBeat is two.
constexpr float kBeat = 0.5f;

// What a wish would cost and whether it can be had now, taken before buying. GoShopping books this
// price afterwards, when the managers may already quote the next one.
struct Offer {
    std::string name;
    float price;
    /// The player's level and rank allow it.
    bool isOpen;
};

// Product and price come from the shop's own catalogue. A machine it does not sell is a mistake in
// the wish, so it throws where a closed offer would merely be passed over.
Offer OfferOf(const std::string& machine) {
    for (const Product* product : ShopCatalogue::ProductsOf("machines")) {
        if (product->productData->ItemID() == machine) return {machine, product->UnitPrice(), product->IsUnlocked()};
    }
    throw StepFailed("the machine shop has no {}", machine);
}

Offer OfferOf(LaundryRoomIDEnum id) {
    const LaundryUpgradeRoomContainer& room = *LaundryUpgradeManager::Instance()->GetRoom(id);
    return {std::string(EnumName(id)), room.unlockPrice.BuyPrice(), room.IsReadyToUnlock()};
}

Offer OfferOf(LaundryFeatureIDEnum id) {
    const LaundryUpgradeFeatureContainer& feature = *LaundryUpgradeManager::Instance()->GetFeature(id);
    // A locked feature is quoted at its unlock price, an unlocked one at its next tier, which must
    // exist. Buy makes the same distinction, so the quoted price belongs to the button that is
    // pressed.
    if (!feature.isUnlocked)
        return {std::string(EnumName(id)), feature.unlockPrice.BuyPrice(), feature.IsReadyToUnlock()};
    const LaundryFeatureUpgradeTier& tier = *feature.GetNextUpgradeTier();
    return {std::string(EnumName(id)), tier.upgradePrice.BuyPrice(), tier.IsLevelRequirementMet()};
}

// Both the level and the skills required beforehand must be in order. Money is left to GoShopping.
Offer OfferOf(SkillIDEnum id) {
    const SkillManager& skills = *SkillManager::Instance();
    return {std::string(EnumName(id)), skills.GetSkillData(id)->price.BuyPrice(),
            skills.IsSkillLevelRequirementMet(id) && skills.IsSkillUnlockedRequirementMet(id)};
}

} // namespace

// Leaves the phone out with the page open, so a caller ends with PutPhoneAway. Waiting lessons are
// read before Tab is pressed.
void Shopkeeper::OpenChallenges(std::string_view page) {
    work.ReadLessons();
    player.Press(Key::Tab);
    player.Click("Challenges Icon");
    player.Click(page);
}

// Takes a rank-up first, then the finished challenges one by one. Each claim takes the phone out
// and puts it away again, so the next starts from the same state.
void Shopkeeper::ClaimRewards() {
    if (LaundryTierSystem::Instance()->IsTierUpReady()) {
        OpenChallenges("Rank Button");
        player.Click("Claim");
        player.Click("Rank Up OK");
        PutPhoneAway();
    }
    for (const DailyChallengeInProgressClass& challenge : DailyChallengeManager::Instance()->activeChallengesList) {
        if (!challenge.IsComplete() || challenge.isClaimed) continue;
        OpenChallenges("Daily Button");
        player.Click("Claim Task");
        // The close button is pressed half a second after the reward time is over.
        player.Wait(Adverts::kRewardSeconds + kBeat);
        player.Click("Close Advert");
        player.Click("Last Reward");
        // Challenge money is tallied here for the books. The rank-up above adds nothing to this
        // tally.
        rewarded += static_cast<float>(challenge.reward);
        PutPhoneAway();
    }
}

void Shopkeeper::PutPhoneAway() {
    // It would come out again with the app open.
    for (int presses = 0; Find("Challenge App").IsActive(); ++presses) {
        // Presses 0 to 3 are allowed, so the app gets four clicks on Back. If it is still active
        // after those, the step fails instead of looping for ever.
        if (presses > 3) throw StepFailed("the challenge app will not close");
        player.Click("Phone Back");
        player.Wait(2 * kBeat);
    }
    player.Press(Key::Tab);
    player.Wait(2 * kBeat);
}

// Pays everything or nothing. With no bills, or a sum above the wallet, it returns before the PC
// is touched.
void Shopkeeper::PayBills() {
    const LaundryBillsSystem& bills = *LaundryBillsSystem::Instance();
    float sum = 0;
    for (const auto* list : {&bills.waterBillList, &bills.electricityBillList}) {
        for (const LaundryBillClass& bill : *list) sum += bill.billCost;
    }
    if (sum == 0 || sum > Wallet()) return;
    work.UsePc();
    player.Click("Bills Icon");
    // The number of bills is fixed before the first click, so it makes no difference whether
    // paying shortens the lists. Two water bills and one for electricity give three clicks.
    for (auto left = bills.waterBillList.size() + bills.electricityBillList.size(); left > 0; --left) {
        player.Click("Pay");
    }
    spent += sum;
    work.LeavePc();
}

// Buys from the wish list in order and answers the names bought. A closed wish is skipped and kept
// for another day, but the first open one that is too dear ends the trip, so that later, cheaper
// wishes do not eat up its savings. With 100 in the wallet and open wishes at 40, 80 and 10, it
// buys the first, stops at the second with 60 left, and keeps the last two.
std::vector<std::string> Shopkeeper::GoShopping() {
    std::vector<std::string> bought;
    for (auto wish = wishes.begin(); wish != wishes.end();) {
        // The type held by the wish picks the overload, so a new kind of wish needs both an
        // OfferOf and a Buy.
        const Offer offer = std::visit([](const auto& thing) { return OfferOf(thing); }, *wish);
        if (!offer.isOpen) {
            ++wish;
            continue;
        }
        if (offer.price > Wallet()) break;
        work.UsePc();
        std::visit([this](const auto& thing) { Buy(thing); }, *wish);
        spent += offer.price;
        bought.push_back(offer.name);
        // Erasing gives the wish after the bought one, so the iterator is advanced by hand only
        // when a wish is skipped.
        wish = wishes.erase(wish);
    }
    return bought;
}

void Shopkeeper::Buy(const std::string& machine) { work.OrderMachines({machine}); }

void Shopkeeper::Buy(LaundryRoomIDEnum room) { BuyOnCard("Blueprint", EnumName(room), "Buy"); }

void Shopkeeper::Buy(LaundryFeatureIDEnum feature) {
    if (LaundryUpgradeManager::Instance()->GetFeature(feature)->isUnlocked) {
        BuyOnCard("Equipment", EnumName(feature), "Upgrade");
        return;
    }
    player.Click("Blueprint Icon");
    player.Click("Features Tab");
    // The app name is empty because the Features tab is already open, and an icon click would
    // leave it.
    BuyOnCard("", EnumName(feature), "Buy");
}

// Presses a button found by its path, such as "Oven Card/Offer/Buy" for a card named Oven, and
// confirms. An empty app name means the right page is showing.
void Shopkeeper::BuyOnCard(std::string_view app, std::string_view card, std::string_view button) {
    if (!app.empty()) player.Click(fmt::format("{} Icon", app));
    player.Click(fmt::format("{} Card/Offer/{}", card, button));
    player.Click("Confirm");
    // A cut-scene needs time to begin. Without this pause the next wait could be over before it
    // had started.
    player.Wait(4 * kBeat);
    player.WaitUntil([] { return !GameInputManager::Instance()->IsInTimelineCutscene(); }, "the cut-scene to end");
    player.Wait(4 * kBeat);
}

void Shopkeeper::Buy(SkillIDEnum skill) {
    player.Click("Skills Icon");
    Entity& cell = *Find("Skills App").FindDescendant(EnumName(skill));
    const std::string& panel = cell.Parent()->Name();
    // The tab shares the first word of the panel that holds the skill: a panel named "Staff Panel"
    // would lead to "Staff Tab". A name without a space is used whole. The tab must be opened
    // before the cell is clicked.
    player.Click(panel.substr(0, panel.find(' ')) + " Tab");
    player.Click(cell);
    player.Click("Learn");
    player.Click("Confirm");
    player.Wait(kBeat);
    work.LeavePc();
}

// Saves through the pause menu and resumes, so play goes on afterwards. Lessons are read before
// Escape is pressed.
void Shopkeeper::Save() {
    work.ReadLessons();
    player.Press(Key::Escape);
    player.Click("Pause Save");
    player.Wait(kBeat);
    player.Click("Pause Resume");
    player.Wait(kBeat);
}

} // namespace quellora
