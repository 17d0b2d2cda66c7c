/*
 * Decides when a customer phones for a delivery, draws the order, sends the rider and pays when it
 * is back. A timer that runs in the open shift leads to IncomingCall, which fills the fields of
 * the current order; DoneCall hands an accepted order to the rider, which later calls
 * OrderFinished to pay and clear it. isCalling and isInOrder hold the timer back in between, so
 * one order runs at a time. Basket limit, speed and price are copies of the current tier, renewed
 * on unlock and on upgrade.
 */
#include "game/businesses/delivery/delivery_laundry_system.h"

#include "engine/base/random.h"
#include "engine/base/strings.h"
#include "game/businesses/delivery/delivery_laundry_staff.h"
#include "game/businesses/delivery/quest_tutorial_delivery_laundry.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/events/incidents/event_bocah_grafiti.h"
#include "game/events/incidents/event_manager.h"
#include "game/items/inventory/item_data_runtime.h"
#include "game/items/item_data.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/phone/smartphone_chat_screen.h"
#include "game/phone/smartphone_phone_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/progression/upgrades/upgrade_containers.h"
#include "game/staff/staff_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {
namespace {

constexpr LaundryFeatureIDEnum kFeature = LaundryFeatureIDEnum::Delivery;
/// After the unlock the first call comes this many seconds of open shift later.
constexpr float kFirstCallSeconds = 10;
/// Delivery pays double, like the counter.
constexpr float kPayFactor = 2;
/// The fields of a basket's property text; the last tells a delivery basket.
constexpr int kBasketFields = 6;

int Low(const std::vector<int>& range) { return range.empty() ? 0 : range[0]; }
// A list with one entry has it as both ends, so {5} gives 5 and 5, and an empty list gives 0 and
// 0.
int High(const std::vector<int>& range) { return range.size() < 2 ? Low(range) : range[1]; }

std::string Money(float value) { return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, value); }

} // namespace

REGISTER_COMPONENT(DeliveryLaundrySystem);

void DeliveryLaundryUpgradeTier::Describe(Fields& fields) {
    fields.Value("basketAmt", basketAmt);
    fields.Value("speed", speed);
    fields.Value("pricePerKm", pricePerKm);
    fields.Value("uiUpgradeIcon", uiUpgradeIcon);
}

void DeliveryLaundryCustomerReqClass::Describe(Fields& fields) {
    fields.Required("dialogueDescStringId", dialogueDescStringId);
    fields.Required("chatQuestionIcon", chatQuestionIcon);
}

void DeliveryLaundryLaundryBasketClass::Describe(Fields& fields) {
    fields.Required("basketBuildItem", basketBuildItem);
    fields.Value("price", price);
    fields.Value("itemSpritePath", itemSpritePath);
}

void DeliveryLaundrySystem::Describe(Fields& fields) {
    fields.Value("randomDeliverySpawnDelay", randomDeliverySpawnDelay);
    fields.Value("randomDeliveryDistance", randomDeliveryDistance);
    fields.Value("randomTipAmount", randomTipAmount);
    fields.Value("tiers", tiers);
    fields.Value("customerReqList", customerReqList);
    fields.Value("randomWrongChatQuestionIcon", randomWrongChatQuestionIcon);
    fields.Value("staffAskingDirectionChance", staffAskingDirectionChance);
    fields.Value("possibleLaundryBasketList", possibleLaundryBasketList);
    fields.Operation("AcceptOrder", &DeliveryLaundrySystem::AcceptOrder);
    fields.Operation("RejectOrder", &DeliveryLaundrySystem::RejectOrder);
    fields.Operation("DoneCall", &DeliveryLaundrySystem::DoneCall);
    fields.Operation("DeclineCall", &DeliveryLaundrySystem::DeclineCall);
}

// Only reports what is wrong with the content and stops nothing, so the methods below guard
// against empty lists and short ranges themselves.
void DeliveryLaundrySystem::CheckContent() {
    for (const DeliveryLaundryCustomerReqClass& req : customerReqList)
        LanguageLibraryManager::CheckId(req.dialogueDescStringId, *this);
    if (tiers.empty() || customerReqList.empty() || possibleLaundryBasketList.empty())
        LogError("{}: the delivery service needs tiers, requests and basket kinds", entity->Path());
    if (randomDeliveryDistance.size() != 2 || randomTipAmount.size() != 2)
        LogError("{}: a range of the delivery service has not two ends", entity->Path());
}

bool DeliveryLaundrySystem::IsUnlocked() {
    // Answers false while there is no upgrade manager, so it can be asked at any time.
    return LaundryUpgradeManager::HasInstance() && LaundryUpgradeManager::Existing()->IsFeatureUnlocked(kFeature);
}

void DeliveryLaundrySystem::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] { Init(); });
}

void DeliveryLaundrySystem::Init() {
    // A service bought in an earlier session starts at once; otherwise the system waits for the
    // unlock event.
    if (IsUnlocked()) return UnlockDelivery(true);
    LaundryUpgradeManager::Instance()->OnFeatureUnlocked.Add(this, &DeliveryLaundrySystem::CheckForUnlockedFeature);
}

void DeliveryLaundrySystem::OnDestroy() {
    // Uses Existing and not Instance, because the manager may already be gone when the scene is
    // taken down.
    if (auto* upgrades = LaundryUpgradeManager::Existing()) {
        upgrades->OnFeatureUnlocked.Remove(this);
        upgrades->OnFeatureUpgraded.Remove(this);
    }
    SceneInstance::OnDestroy();
}

void DeliveryLaundrySystem::CheckForUnlockedFeature(LaundryFeatureIDEnum id) {
    if (id != kFeature) return;
    UnlockDelivery(false);
    // The unlock happens once, so the subscription has done its work.
    LaundryUpgradeManager::Instance()->OnFeatureUnlocked.Remove(this);
}

void DeliveryLaundrySystem::UnlockDelivery(bool unlockedAtLoad) {
    if (!LaundryUpgradeManager::Instance()->GetFeature(kFeature)) return;
    // Drawn once the service runs, so that a shop without it draws as before; it holds for the whole scene.
    if (!hasDrawnDelay) {
        hasDrawnDelay = true;
        deliverySpawnDelay = Random().Range(randomDeliverySpawnDelay.x, randomDeliverySpawnDelay.y);
    }
    TakeTierValues();
    // Removing first keeps a single subscription when this method runs more than once.
    LaundryUpgradeManager::Instance()->OnFeatureUpgraded.Remove(this);
    LaundryUpgradeManager::Instance()->OnFeatureUpgraded.Add(this, &DeliveryLaundrySystem::CheckForUpgradedFeature);
    if (!unlockedAtLoad) {
        // The driver must be unlocked before the lookup at the end of this method, which searches
        // the unlocked staff.
        StaffManager::Instance()->UnlockStaff("laundry-delivery", true, true);
        // With a delay of 120 the timer starts at 110 and the call is due 10 seconds later. A
        // delay of 4 starts it at -6, which also leaves 10 seconds.
        timer = deliverySpawnDelay - kFirstCallSeconds;
    }
    staff = StaffManager::Instance()->GetUnlockedStaff<DeliveryLaundryStaff>(StaffTypeEnum::LaundryDelivery);
}

void DeliveryLaundrySystem::CheckForUpgradedFeature(LaundryFeatureIDEnum id) {
    if (id != kFeature || !LaundryUpgradeManager::Instance()->GetFeature(kFeature)) return;
    TakeTierValues();
    // The new motorbike shows at once, even during an order. That order keeps the duration worked
    // out in DoneCall, but its pay uses the price valid when it is finished.
    if (staff) staff->RefreshVisualMotor();
}

void DeliveryLaundrySystem::TakeTierValues() {
    const DeliveryLaundryUpgradeTier* tier = GetUpgradeTierStat(LaundryUpgradeManager::CurrTier(kFeature));
    // A tier without an entry leaves the earlier values in force.
    if (!tier) return;
    currMaxBasketAmt = tier->basketAmt;
    currMotorSpeed = tier->speed;
    currPrice = tier->pricePerKm;
}

// The pointer leads into the tier list, so it holds only as long as that list is not changed.
const DeliveryLaundryUpgradeTier* DeliveryLaundrySystem::GetUpgradeTierStat(int tier) const {
    return tier >= 0 && tier < std::ssize(tiers) ? &tiers[static_cast<size_t>(tier)] : nullptr;
}

const DeliveryLaundryCustomerReqClass* DeliveryLaundrySystem::CurrReq() const {
    // Returns the element itself and not a copy, because GetRandomWrongSpriteList tells the
    // current request by its address.
    if (currOrderReqIdx < 0 || currOrderReqIdx >= std::ssize(customerReqList)) return nullptr;
    return &customerReqList[static_cast<size_t>(currOrderReqIdx)];
}

void DeliveryLaundrySystem::OnUpdate() {
    const LaundryManager* shop = LaundryManager::Existing();
    // The timer pauses here and is not reset, so time from before a closed spell still counts
    // towards the next call.
    if (isInOrder || isCalling || !shop || !shop->IsLaundryOpen() ||
        shop->ShiftState() != LaundryShiftStateEnum::InProgress)
        return;
    timer += Time().Delta();
    if (timer < deliverySpawnDelay) return;
    // Reset before the call is tried. If IncomingCall turns it down, the next try comes a full
    // delay later and not on the next frame.
    timer = 0;
    IncomingCall();
}

void DeliveryLaundrySystem::IncomingCall() {
    SmartphoneUIScript* phone = SmartphoneUIScript::Existing();
    if (!phone || !phone->phonePanel->IsIncomingCallAvailable() || !IsUnlocked()) return;
    // Nobody calls a shop with a fresh graffiti on its wall.
    if (const auto* incidents = events::EventManager::Existing()) {
        if (const auto* graffiti = incidents->GetEvent<events::EventBocahGrafiti>();
            graffiti && graffiti->IsGrafitiOn())
            return;
    }
    // A rider in demo, off the map or still on an errand takes no order, so there is no call that
    // could not be served.
    if (!staff || staff->State() != DeliveryLaundryStaff::StaffDeliveryStateEnum::Idle) return;
    if (customerReqList.empty() || possibleLaundryBasketList.empty()) return;

    // Set only after the last check. It stops the timer until the call ends, so returning early
    // with it set would block further calls.
    isCalling = true;
    currOrderReqIdx = Random().Range(0, static_cast<int>(customerReqList.size()));
    phone->phonePanel->IncomingCall("laundryDelivery");
    // The upper bound of Range is not drawn itself, hence the added 1: a range of 2 to 5
    // kilometres is asked as 2 and 6.
    currOrderDeliveryDistance = Random().Range(Low(randomDeliveryDistance), High(randomDeliveryDistance) + 1);
    // A limit of 3 gives one to three baskets. The inner maximum keeps the order at one basket
    // when the limit is 0.
    currOrderBasketAmt = Random().Range(1, std::max(currMaxBasketAmt, 1) + 1);
    // Each basket is picked on its own, so the same kind can come up several times in one order.
    currOrderedLaundryBasketList.clear();
    for (int i = 0; i < currOrderBasketAmt; ++i)
        currOrderedLaundryBasketList.push_back(Random().Pick(possibleLaundryBasketList));
}

// Pairs each placeholder of the call text with its value in the current order, so it is meaningful
// only after IncomingCall has drawn one. Without a request the hint is empty text.
std::vector<std::pair<std::string, std::string>> DeliveryLaundrySystem::CallSubstitutes() const {
    const DeliveryLaundryCustomerReqClass* req = CurrReq();
    return {
        {"{hint}", req ? LanguageLibraryManager::GetText(req->dialogueDescStringId) : std::string()},
        {"{dist}", std::to_string(currOrderDeliveryDistance)},
        {"{basketAmt}", std::to_string(currOrderBasketAmt)},
        {"{laundry-cost}", Money(GetCurrBasketPrice())},
        {"{delivery-cost}", Money(GetCurrDeliveryCost())},
    };
}

void DeliveryLaundrySystem::AcceptOrder() {
    // Only marks the answer; the order itself starts in DoneCall, when the conversation is over.
    orderAccepted = true;
    if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(3)) lesson->AcceptOrderQ3();
}

void DeliveryLaundrySystem::DoneCall() {
    // Cleared for a refused call as well, so the timer can run towards the next one.
    isCalling = false;
    if (!orderAccepted) return;
    isInOrder = true;
    std::vector<BuildItem*> baskets;
    for (const DeliveryLaundryLaundryBasketClass& basket : currOrderedLaundryBasketList)
        baskets.push_back(basket.basketBuildItem);
    const float secondsPerMinute = DayNightManager::Instance()->RealLifeSecondsTo1InGameMinuteDay();
    // Twice the distance by the speed gives in-game hours there and back, then minutes, then real
    // seconds. For a distance of 3 at speed 30 that is 0.2 hours or 12 minutes, and at half a
    // second per minute 6 seconds. The rider treats each half as one way.
    const float durOtw = 2 * static_cast<float>(currOrderDeliveryDistance) / currMotorSpeed * secondsPerMinute * 60;
    if (staff) staff->OrderCallAccepted(durOtw, baskets);
    // Starts as true so that an order on which the driver asks nothing still earns its tip; only a
    // wrong answer takes it away.
    answeredCorrectly = true;
    if (QuestTutorialDeliveryLaundry::AtStep(4)) ShowTutorial(OneTimePopUpTypeEnum::TutDelivQ3Alamat);
    RaiseCondition(PermanentNotifyID::DeliveryNote);
}

// The plain sum before kPayFactor, in which a kind ordered twice counts twice.
float DeliveryLaundrySystem::GetCurrBasketPrice() const {
    float sum = 0;
    for (const DeliveryLaundryLaundryBasketClass& basket : currOrderedLaundryBasketList) sum += basket.price;
    return sum;
}

void DeliveryLaundrySystem::OrderFinished() {
    isInOrder = false;
    // Baskets worth 40 and a distance of 4 at a price of 5 make 60, paid as 120. This must be read
    // before ClearOrder, which empties the list and zeroes the distance.
    const float money = (GetCurrBasketPrice() + currPrice * static_cast<float>(currOrderDeliveryDistance)) * kPayFactor;
    float tip = 0;
    if (answeredCorrectly) {
        // A draw of 10 becomes a tip of 20, and 40 while the tip boost is on.
        tip = static_cast<float>(Random().Range(Low(randomTipAmount), High(randomTipAmount))) * kPayFactor;
        if (LaundryManager::Instance()->IsBoostTipOn()) tip *= 2;
    }
    GameManager::Instance()->AddCurrency(MoneyType::Lp, money + tip, false);
    AudioManager::Instance()->PlaySFX("Receive Money");
    ShowForcedNotice("popup-atas-delivery-laundry-bayar",
                     {{"{value}", GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, money + tip, false)}});

    LaundryStatTrackingSystem* stats = LaundryStatTrackingSystem::Instance();
    // Pay and tip are recorded apart, though the player gets them as one sum. Without a tip the
    // value added is 0.
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::DeliveryMoneyGained, money);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::DeliveryTipGained, tip);
    stats->AddTotalAndDailyStat(LaundryStatTypeEnum::DeliveryCustServed, 1);
    DailyChallengeManager::Credit(DailyChallengeObjEnum::ServeDeliveryCust);
    LaundryTierSystem* rank = LaundryTierSystem::Instance();
    rank->AddXP(rank->xp_CustDeliveryServed);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::ServeDeliveryCust, 1);
    rank->AddChallengesProgress(LaundryTierObjTypeEnum::GetTip, tip);
    AchievementManager::Credit(AchievementGroup::ServeDelivery);
    AchievementManager::Credit(AchievementGroup::ServeCustomer);

    // Follows everything that reads the order, and comes before the lesson is told that it is
    // finished.
    ClearOrder();
    if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(10)) lesson->OrderFinishedQ10();
    SetChatBadges(false);
}

// Drops a call or an order without pay. The timer and the drawn delay are left as they are, so the
// wait for the next call carries over to the new day.
void DeliveryLaundrySystem::ResetNextDay() {
    isInOrder = false;
    isCalling = false;
    ClearOrder();
    // The order it stood for is gone with the day.
    ClearCondition(PermanentNotifyID::DeliveryNote);
    SetChatBadges(false);
}

void DeliveryLaundrySystem::ClearOrder() {
    // Index 0 is a valid request, so CurrReq does not turn null here. Whether an order exists is
    // told by isInOrder and isCalling.
    currOrderReqIdx = 0;
    currOrderDeliveryDistance = 0;
    currOrderBasketAmt = 0;
    currOrderedLaundryBasketList.clear();
    if (auto* phone = SmartphoneUIScript::Existing()) phone->appChatPanel->ResetDeliveryAskedDirection();
}

// Needs no instance, as the rider also calls it when it sets out. Without a phone it does nothing,
// and each badge may be missing on its own.
void DeliveryLaundrySystem::SetChatBadges(bool shown) {
    SmartphoneUIScript* phone = SmartphoneUIScript::Existing();
    if (!phone) return;
    if (phone->phoneDeliveryChatNotif) phone->phoneDeliveryChatNotif->SetActive(shown);
    if (phone->chatDeliveryRedNotification) phone->chatDeliveryRedNotification->SetActive(shown);
}

std::vector<Entity*> DeliveryLaundrySystem::GetRandomWrongSpriteList(int amt) const {
    const DeliveryLaundryCustomerReqClass* current = CurrReq();
    // Holds the icons of the other requests and the extra wrong ones. With four requests, one of
    // them current, and three extras, that makes six.
    std::vector<Entity*> pool;
    for (const DeliveryLaundryCustomerReqClass& req : customerReqList)
        if (&req != current) pool.push_back(req.chatQuestionIcon);
    for (const Ref<Entity>& icon : randomWrongChatQuestionIcon) pool.push_back(icon);
    std::vector<Entity*> result;
    // Stops when the pool runs dry, so the caller can get fewer icons than it asked for.
    for (int i = 0; i < amt && !pool.empty(); ++i) {
        const int idx = Random().Range(0, static_cast<int>(pool.size()));
        result.push_back(pool[static_cast<size_t>(idx)]);
        // Taking the drawn entry out keeps it from being drawn again in the same list.
        pool.erase(pool.begin() + idx);
    }
    return result;
}

Sprite DeliveryLaundrySystem::GetDeliveryBasketSprite(const ItemDataRuntime& data) const {
    for (const DeliveryLaundryLaundryBasketClass& kind : possibleLaundryBasketList) {
        if (!data.ItemData || kind.basketBuildItem.Get() != data.ItemData.Get()) continue;
        const std::vector<std::string> fields = Split(data.ItemProperties, "|");
        // A basket of a known kind that was not made for a delivery gets an empty sprite. The size
        // is tested first, so a short property text is never read past its end.
        if (fields.size() < kBasketFields || fields[kBasketFields - 1] != "true") return {};
        // The sprite type counts from 1 and the basket sizes from 0, so types 1 to 3 are accepted
        // and others are passed over.
        const int size = static_cast<int>(data.ItemData->SpecialItemSpriteType()) - 1;
        if (size < 0 || size > 2) continue;
        const LaundryUpgradeFeatureContainer* feature =
            LaundryUpgradeManager::Instance()->GetFeature(BasketFeature(size));
        if (!feature) continue;
        const int idx = feature->GetCurrUpgradeIdx();
        // The picture follows the upgrade level of that basket size. A level without a picture
        // moves on to the next kind, and in the end to an empty sprite.
        if (idx >= 0 && idx < std::ssize(kind.itemSpritePath)) return kind.itemSpritePath[static_cast<size_t>(idx)];
    }
    return {};
}

} // namespace quellora
