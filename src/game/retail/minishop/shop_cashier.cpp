/*
 * Takes payment from the customer at the front of the till's line and books the sale. Customers
 * enter the line through Line(), and each one that finishes a move prompts the cashier staff to
 * look at the till. ServePayment then works on the front customer only: it fixes the sum, pays it
 * out, takes the customer off the line, sends them away and credits the sale. The line is built in
 * OnCreate from the described position and gap, so nobody can queue before that.
 */
#include "game/retail/minishop/shop_cashier.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/retail/minishop/minishop_tutorial.h"
#include "game/retail/minishop/shop_customer.h"
#include "game/staff/cashier_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(ShopCashier);

void ShopCashier::Describe(Fields& fields) {
    fields.Required("cashierQueuePos", cashierQueuePos);
    fields.Value("queueGapDistance", queueGapDistance);
    fields.Operation("ServePayment", &ShopCashier::ServePayment);
}

void ShopCashier::OnCreate() {
    // The line drives the customer through these callbacks and holds no shop logic itself. onReaim
    // reaches those still walking to the line's end, which moves as others join or leave.
    line = WaitingLine<ShopCustomer>(cashierQueuePos, queueGapDistance,
                                     {
                                         .onMoveStart = [](ShopCustomer& customer) { customer.OnSnapToPosStart(); },
                                         .onMoveFinish =
                                             [](ShopCustomer& customer, bool) {
                                                 customer.OnSnapToPosFinish();
                                                 StaffManager::AskUnlocked<CashierStaff>(
                                                     StaffTypeEnum::Cashier, [](CashierStaff& cashier) {
                                                         return cashier.CheckForCustomerOnCashier();
                                                     });
                                             },
                                         .onReaim = [](ShopCustomer& customer, Vec3 end) { customer.ReaimAt(end); },
                                     });
}

void ShopCashier::ServePayment() {
    ShopCustomer* customer = CustomerToServe();
    if (!customer) return ShowNotice("ui-top-popup-cashier-interact-no-cust");
    // While the front customer is still shifting into place the call does nothing and shows no
    // notice, so it has to be made again.
    if (customer->IsCustomerRepositioning()) return;
    // Must come before CustomerLeave, which displays the sums stored by this call. Each call draws
    // a new tip, so it is made once per sale.
    const auto [money, tip] = customer->GetTotalPayment();
    GameManager::Instance()->AddCurrency(MoneyType::Lp, money + tip, false);
    line.RemoveCustomerFromQueue();
    customer->CustomerLeave();
    CreditServed(money, tip);
    AudioManager::Instance()->PlaySFXAtPoint("Receive Money", Position());
    if (auto* lesson = QuestTutorialMinishopSceneInstance::AtStep(8)) lesson->InteractCashierQ8();
}

// Both sums arrive with the pay factor already applied, so the statistics and the tip challenge
// count what was really paid. One sale counts once towards the shop's own achievement and once
// towards the general one.
void ShopCashier::CreditServed(float money, float tip) {
    LaundryStatTrackingSystem* stats = LaundryStatTrackingSystem::Instance();
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::MinishopMoneyGained, money);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::MinishopTipGained, tip);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::MinishopCustServed, 1);
    LaundryTierSystem* rank = LaundryTierSystem::Instance();
    rank->AddXP(rank->xp_CustMiniShopServed);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::ServeMinishopCust, 1);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::GetTip, tip);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::ServeShopCust);
    AchievementManager::Credit(AchievementGroup::ServeMiniShopCustomer);
    AchievementManager::Credit(AchievementGroup::ServeCustomer);
}

void ShopCashier::ResetCustomerQueue() { line.Reset(); }

} // namespace quellora
