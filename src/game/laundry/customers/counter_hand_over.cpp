/*
 * Settles the moment a counter customer gets its finished laundry. The player comes in through
 * GiveLaundryBasket, which checks the number and the folding and shows a notice on a mismatch;
 * staff come in through StaffGiveLaundryBasket, which checks only that the item is a basket, so
 * its caller must bring the right one. Both end in TakeBasketAndPay, which judges the service,
 * pays, records it, puts a basket in the customer's hands and sends the customer off.
 */
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/events/stains/event_chance_spawn_stains.h"
#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/customers/customer_canvas_script.h"
#include "game/laundry/customers/customer_script.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/level/rating_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

// Takes null as well. Both components are required because TakeBasketAndPay dereferences both
// without asking again.
bool IsBasket(const Entity* item) {
    return item && item->Get<PickablesScript>() && item->Get<LaundryBasketPickableScript>();
}

// Already multiplied by kPayFactor, like the result of DrawTip, so the two can be added as they
// are.
float IroningBonus(const LaundryBasketPickableScript& basket) {
    if (basket.state != LaundryBasketStateEnum::FoldedIroned) return 0;
    return kPayFactor * RaisedTip(LaundryUpgradeManager::CurrValue(LaundryFeatureIDEnum::IroningTable));
}

LaundryStatTypeEnum ServedStatOf(ClothesType type) {
    switch (type) {
    case ClothesType::Suit: return LaundryStatTypeEnum::JasCustomersServed;
    case ClothesType::Sheet: return LaundryStatTypeEnum::SepreiCustomersServed;
    case ClothesType::Costume: return LaundryStatTypeEnum::CostumeCustomersServed;
    default: return LaundryStatTypeEnum::ClothesCustomersServed;
    }
}

} // namespace

// The number is checked before the folding, so an unfolded basket of another customer gets the
// notice about the wrong customer.
void CustomerScript::GiveLaundryBasket(Entity* item) {
    if (!IsBasket(item)) return;
    const BasketProperties basket = item->Get<LaundryBasketPickableScript>()->Properties();
    if (basket.custNum != customerNumber) {
        ShowNotice("popup-cust-salah-kasi-laundry");
    } else if (!basket.IsFolded()) {
        ShowNotice("popup-cust-kasi-laundry-belom-kelar");
    } else {
        TakeBasketAndPay(*item, Server::Player);
        if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-12"))
            tutorial->GiveCustLaundryProgressQ12();
    }
}

void CustomerScript::StaffGiveLaundryBasket(Entity* item) {
    if (IsBasket(item)) TakeBasketAndPay(*item, Server::Cashier);
}

void CustomerScript::TakeBasketAndPay(Entity& item, Server server) {
    const LaundryBasketPickableScript& basket = *item.Get<LaundryBasketPickableScript>();
    // Judged before BikinExit, because the verdict reads the time spent in the present state and
    // whether the customer is slipped.
    const PayRemark outcome = Judge(basket);
    // A poor verdict costs the drawn tip but not the ironing bonus: a late customer with an ironed
    // basket still pays the bonus, and one with a merely folded basket tips 0.
    const float tip = (outcome == PayRemark::Good ? DrawTip(server) : 0) + IroningBonus(basket);
    const float price = RaisedPrice(basket.bayarAmount, basket.basketSize);
    const float pay = kPayFactor * price;

    GameManager::Instance()->AddCurrency(MoneyType::Lp, pay + tip);
    AudioManager::Instance()->PlaySFXAtPoint("Receive Money", Position());
    CreditService(price, tip);
    canvas->ShowPay(pay, tip, outcome);

    // Only the player's hand is emptied here; a basket brought by the cashier is left to the
    // caller.
    if (server == Server::Player) PickupPlaceScript::Existing()->DestroyCurrHeldItem();
    SpawnHeldLaundryBasket(
        *item.Get<PickablesScript>()->itemToPlace,
        {.state = LaundryBasketStateEnum::Folded, .custNum = customerNumber, .pileIdx = basket.currPileIdx});
    BikinExit();
    LaundryManager::Instance()->SpawnStain(entity);
}

// The first match wins, so a basket that is both late and furry counts as TooSlow. The limit
// itself is still in time: with a patience of 60 seconds, 60 passes and 60.1 is late. Without a
// stain manager the floor does not count as dirty.
PayRemark CustomerScript::Judge(const LaundryBasketPickableScript& basket) const {
    if (fsm.StateElapseTime > patienceDur) return PayRemark::TooSlow;
    if (basket.IsBerbulu()) return PayRemark::Fur;
    if (const auto& stains = LaundryManager::Instance()->spawnStainManager; stains && stains->IsDirty())
        return PayRemark::DirtyFloor;
    return IsSlipped() ? PayRemark::Slipped : PayRemark::Good;
}

// The upgrades raise a tip but do not create one: a draw of 0 stays 0. With a draw of 2, the three
// comforts at 1 each and Toilet at 1, the sum is 6 for the player and 5 for the cashier, before
// RaisedTip and kPayFactor.
float CustomerScript::DrawTip(Server server) const {
    using enum LaundryFeatureIDEnum;
    float tip = RandomRange(randomTip);
    if (tip > 0) {
        for (const auto comfort : {FoldingTable, LaundryDetergent, LaundrySoftener}) {
            tip += LaundryUpgradeManager::CurrValue(comfort);
        }
        if (server == Server::Player) tip += LaundryUpgradeManager::CurrValue(Toilet);
        tip = RaisedTip(tip);
    }
    return kPayFactor * tip;
}

// The tip passed in includes the ironing bonus, so ironing also advances the GetTip challenge.
// Suits, sheets and costumes credit their own achievement besides the general one, and a customer
// may carry a further one in achievementToAdd.
void CustomerScript::CreditService(float price, float tip) const {
    LaundryStatTrackingSystem* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(ServedStatOf(laundryType), 1);
    if (laundryType == ClothesType::Suit) AchievementManager::Credit(AchievementGroup::ServeSuitCustomer);
    if (laundryType == ClothesType::Sheet) AchievementManager::Credit(AchievementGroup::ServeSheetLaundry);
    if (laundryType == ClothesType::Costume) AchievementManager::Credit(AchievementGroup::ServeCostumeLaundry);
    AchievementManager::Credit(AchievementGroup::ServeCustomer);
    if (addAchievementWhenServed) AchievementManager::Credit(achievementToAdd);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::MoneyGained, price);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::TipGained, tip);

    LaundryTierSystem* rank = LaundryTierSystem::Instance();
    rank->AddXP(rank->xp_CustLaundryServed);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::ServeLaundryCust, 1);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::GetTip, tip);
    if (auto* rating = RatingManager::Existing()) rating->CustomerSelesaiAddXP();
}

} // namespace quellora
