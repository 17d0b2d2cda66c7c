/*
 * Holds what the hired staff share: testing unlock and upgrade requirements against the game's
 * managers, charging Lp for days, levels and the special upgrade, and turning the level's
 * percentage into work speed. LoadStaff or UnlockStaff leads to Init, which builds the role's
 * state table and derives the level's stats. After that a day has two steps: the shop's opening
 * sets hasWorkedToday, and the next StartShift settles the pay for it and clears the mark. Resting
 * is kept apart from the described fields, as a string in the save's flag list.
 */
#include "game/staff/laundry_staff_base_class.h"

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/base/strings.h"
#include "engine/navigation/nav_agent.h"
#include "engine/scene/entity_tweens.h"
#include "game/core/audio/audio_data.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/items/tools/tools_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/characters/npc_animation_event.h"
#include "game/story/characters/npc_animator_controller_script.h"
#include "game/story/dialogue/dialogue_data.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

/// The staff work twice as fast as the clips' own speed.
constexpr float kWorkSpeedFactor = 2;

// With no manager, or for a feature the manager does not know, the answer is false, so the
// requirement shows as unmet.
bool IsFeatureAtLastTier(LaundryFeatureIDEnum id) {
    auto* upgrades = LaundryUpgradeManager::Existing();
    const LaundryUpgradeFeatureContainer* feature = upgrades ? upgrades->GetFeature(id) : nullptr;
    return feature && feature->IsMaxUpgrade();
}

// GetFeature is asked first, so that IsFeatureUnlocked only gets an id the manager really has.
bool IsFeatureUnlocked(LaundryFeatureIDEnum id) {
    auto* upgrades = LaundryUpgradeManager::Existing();
    return upgrades && upgrades->GetFeature(id) && upgrades->IsFeatureUnlocked(id);
}

bool IsRoomUnlocked(LaundryRoomIDEnum id) {
    auto* upgrades = LaundryUpgradeManager::Existing();
    return upgrades && upgrades->GetRoom(id) && upgrades->IsRoomUnlocked(id);
}

bool IsToolAtLastTier(ToolTypeEnum type) {
    auto* tools = ToolsManager::Existing();
    const ToolsContainerClass* tool = tools ? tools->GetToolContainer(type) : nullptr;
    return tool && tool->IsToolMaxTier();
}

// The bound is inclusive: with valueNeeded 50, a total of 50 passes and 49 does not.
bool HasServed(LaundryStatTypeEnum type, float valueNeeded) {
    auto* stats = LaundryStatTrackingSystem::Existing();
    return stats && valueNeeded <= stats->GetTotalStatValue(type);
}

/// Nothing for a kind that has no test.
std::optional<bool> IsFulfilled(const StaffUnlockReqContainer& req) {
    using enum StaffUnlockRequirementTypeEnum;
    switch (req.type) {
    case LaundryRank: {
        const auto* ranks = LaundryTierSystem::Existing();
        // The tier is a whole number stored in a float field, and rounding goes down: 3.7 asks for
        // tier 3.
        return ranks && ranks->IsLaundryTierAchieved(static_cast<int>(std::floor(req.valueNeeded)));
    }
    case UpgradeFoldingTableMax: return IsFeatureAtLastTier(LaundryFeatureIDEnum::FoldingTable);
    case UpgradeToolPelMax: return IsToolAtLastTier(ToolTypeEnum::Brush);
    case UpgradeIroningTableMax: return IsFeatureAtLastTier(LaundryFeatureIDEnum::IroningTable);
    case UnlockDelivery: return IsFeatureUnlocked(LaundryFeatureIDEnum::Delivery);
    case UnlockBaksoCart: return IsFeatureAtLastTier(LaundryFeatureIDEnum::GerobakBakso);
    case UnlockStockStorageRoom: return IsRoomUnlocked(LaundryRoomIDEnum::StockStorageRoom);
    case UnlockCarpet: return IsFeatureUnlocked(LaundryFeatureIDEnum::CarpetCleaning);
    case UnlockShirtPrinting: return IsFeatureUnlocked(LaundryFeatureIDEnum::PrintingBaju);
    case ServeCustCarpet: return HasServed(LaundryStatTypeEnum::CarpetCustServed, req.valueNeeded);
    case ServeCustShirtPrinting: return HasServed(LaundryStatTypeEnum::ShirtPrintingCustServed, req.valueNeeded);
    }
    // A type value that matches no case ends up here, and FulfilledList then leaves the entry out
    // instead of counting it as failed.
    return std::nullopt;
}

std::optional<bool> IsFulfilled(const StaffSpecialUpgradeReqContainer& req) {
    using enum StaffSpecialUpgradeRequirementTypeEnum;
    using Feature = LaundryFeatureIDEnum;
    switch (req.type) {
    case UnlockCoinLaundryRoomTop: return IsRoomUnlocked(LaundryRoomIDEnum::AutomaticLaundryTopRoom);
    case UpgradeToolRollerMax: return IsToolAtLastTier(ToolTypeEnum::Roller);
    case UnlockDeliveryLaundry: return IsFeatureUnlocked(Feature::Delivery);
    case UpgradeIroningTableMax: return IsFeatureAtLastTier(Feature::IroningTable);
    // Never met. As every entry must be true, one entry of this kind keeps the special upgrade
    // closed whatever the others say.
    case ComingSoon: return false;
    case UnlockMiniShop: return IsFeatureUnlocked(Feature::MiniShop);
    case FinishLaundryDelivery: return HasServed(LaundryStatTypeEnum::DeliveryCustServed, req.valueNeeded);
    case Server300CustomerBakso: return HasServed(LaundryStatTypeEnum::BaksoCustServed, req.valueNeeded);
    // Either of the two machines is enough.
    case UnlockVending:
        return IsFeatureUnlocked(Feature::VendingMachineSoda) || IsFeatureUnlocked(Feature::VendingMachineWater);
    case UnlockStorageRoom: return IsRoomUnlocked(LaundryRoomIDEnum::StockStorageRoom);
    case UnlockShoe: return IsFeatureUnlocked(Feature::ShoeCleaning);
    case ServeCustShoe: return HasServed(LaundryStatTypeEnum::ShoeCustServed, req.valueNeeded);
    case ServeCustCarpet: return HasServed(LaundryStatTypeEnum::CarpetCustServed, req.valueNeeded);
    }
    return std::nullopt;
}

// The requirement's type picks the IsFulfilled overload. Entries without a test are skipped, so
// positions can shift: of three requirements with the second unknown, two results come back and
// result 1 belongs to requirement 2. Whoever pairs results with requirements by index relies on
// each kind having a test.
template <class Requirement>
std::vector<bool> FulfilledList(const std::vector<Requirement>& requirements) {
    std::vector<bool> list;
    for (const Requirement& req : requirements) {
        if (const std::optional<bool> fulfilled = IsFulfilled(req)) list.push_back(*fulfilled);
    }
    return list;
}

// True for an empty list, so staff without unlock requirements can be unlocked at once. The
// special upgrade needs the opposite and tests for emptiness itself.
bool AllTrue(const std::vector<bool>& list) {
    return std::ranges::all_of(list, [](bool value) { return value; });
}

GameManager* Wallet() { return GameManager::Existing(); }

void Play(std::string_view sound) { AudioManager::Instance()->PlaySFX(sound); }

} // namespace

void StaffUnlockReqContainer::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("valueNeeded", valueNeeded);
    fields.Value("descStringId", descStringId);
}

// Compares with the highest tier that exists: with maxTier 10, a rank of 10 keeps its own text and
// 11 becomes "coming-soon". The other kinds keep their text whatever their value.
std::string StaffUnlockReqContainer::DescStringId() const {
    const auto* ranks = LaundryTierSystem::Existing();
    if (type == StaffUnlockRequirementTypeEnum::LaundryRank && ranks &&
        valueNeeded > static_cast<float>(ranks->maxTier)) {
        return "coming-soon";
    }
    return descStringId;
}

void StaffBasicUpgradeContainer::Describe(Fields& fields) {
    fields.Value("statValueMultiplier", statValueMultiplier);
    fields.Value("price", price);
    fields.Value("descStringId", descStringId);
}

void StaffSpecialUpgradeReqContainer::Describe(Fields& fields) {
    fields.Value("type", type);
    fields.Value("valueNeeded", valueNeeded);
    fields.Value("descStringId", descStringId);
}

// isResting is not among these fields; Init reads it back from the save's flag list.
void LaundryStaffBaseClass::Describe(Fields& fields) {
    WalkingCharacter::Describe(fields);
    fields.Required("npcIcon", npcIcon);
    fields.Value("staffDescStringID", staffDescStringID);
    fields.Value("unlockPrice", unlockPrice);
    fields.Value("unlockRequirements", unlockRequirements);
    fields.Value("staffRemainingDur", staffRemainingDur);
    fields.Value("staffPayPrice", staffPayPrice);
    fields.Required("idlePos", idlePos);
    fields.Required("offMapPos", offMapPos);
    fields.Required("demoPos", demoPos);
    fields.Value("activeDuringDemoState", activeDuringDemoState);
    fields.Value("basicUpgradeDescStringId", basicUpgradeDescStringId);
    fields.Value("basicUpgradeLevels", basicUpgradeLevels);
    fields.Value("currBasicUpgradeLvl", currBasicUpgradeLvl);
    fields.Value("upgradePrice", upgradePrice);
    fields.Value("upgradeDescStringId", upgradeDescStringId);
    fields.Value("upgradeRequirements", upgradeRequirements);
    fields.Value("isUpgraded", isUpgraded);
    fields.Value("isAutoPay", isAutoPay);
}

void LaundryStaffBaseClass::OnCreate() {
    WalkingCharacter::OnCreate();
    _audioSource = Get<AudioSource>();
    _animEvent = Get<NPCAnimationEvent>();
    EnableNavAgentAvoidance();
    nmAgent->SetEnabled(false);
    // Guarantees one level, with the defaults of 100 percent and price 0. Without it
    // ClampSavedValues would clamp between 0 and -1, which std::clamp does not allow.
    if (basicUpgradeLevels.empty()) basicUpgradeLevels.emplace_back();
}

// The shop's event holds this object as a listener, so it has to let go before the object
// disappears. The shop itself may already be gone by then.
void LaundryStaffBaseClass::OnDestroy() {
    if (auto* shop = LaundryManager::Existing()) shop->OnLaundryOpenStatusChanged.Remove(this);
}

// InitFSM and RecalculateBasicUpgradeStat are virtual, so the role's own state table and durations
// are set up here too.
void LaundryStaffBaseClass::Init() {
    InitFSM();
    RecalculateBasicUpgradeStat();
    if (auto* shop = LaundryManager::Existing()) {
        // Removing first keeps the listener single when Init runs again on the same object.
        shop->OnLaundryOpenStatusChanged.Remove(this);
        shop->OnLaundryOpenStatusChanged.Add(this, &LaundryStaffBaseClass::OnStoreOpenedListener);
    }
    isResting = Contains(OfflineDataManager::Instance()->slot.genericSavedStringList, RestingFlag());
}

// A locked staff member is only switched off: Init does not run, so there is no state table and no
// listening to the shop until UnlockStaff.
void LaundryStaffBaseClass::LoadStaff(bool isUnlocked) {
    if (isUnlocked) return Init();
    entity->SetActive(false);
}

// The days are written before Init, so that a role's Init already sees the new count. With
// resetStaffDuration false the count stays as it was.
void LaundryStaffBaseClass::UnlockStaff(bool resetStaffDuration) {
    if (resetStaffDuration) staffRemainingDur = DUR_WHEN_UNLOCKED;
    entity->SetActive(true);
    Init();
}

// The reduction is a percentage: a price of 5 with a reduction of 20 costs 5 - 5 * 20 / 100 = 4.
// Without a shop the full price holds.
float LaundryStaffBaseClass::DayCost() const {
    const auto* shop = LaundryManager::Existing();
    const float reduction = shop ? shop->staffPayReduction : 0;
    return staffPayPrice - staffPayPrice * reduction / 100;
}

// The icon's name id is part of the saved string, so changing that id leaves an already stored
// flag without an owner.
std::string LaundryStaffBaseClass::RestingFlag() const {
    return (npcIcon ? npcIcon->nameStringID : std::string()) + "-resting";
}

// Refuses only when the count already stands at the maximum. Bought days first work off the unpaid
// ones: at -2, buying 3 leaves 1. The sum is capped, so 28 plus 7 gives 30. A missing wallet ends
// in the same notice as too little money.
void LaundryStaffBaseClass::PayStaffAddDuration(int dur, bool usePopupMaxed) {
    if (staffRemainingDur >= STAFF_MAXIMUM_DURATION) {
        if (usePopupMaxed) ShowForcedRefusal("popup-staff-duration-maxed");
        return;
    }
    const float cost = DayCost() * static_cast<float>(dur);
    GameManager* wallet = Wallet();
    if (wallet && wallet->GetCurrency(MoneyType::Lp) >= cost && wallet->ReduceCurrency(MoneyType::Lp, cost, false)) {
        staffRemainingDur = std::min(staffRemainingDur + dur, STAFF_MAXIMUM_DURATION);
        if (usePopupMaxed) Play("Buy");
        return;
    }
    ShowForcedNotice("popup-no-money");
    if (usePopupMaxed) Play("Duck Fail");
}

// Settles the day that has passed, not the one beginning: without hasWorkedToday, as after a day
// of rest, nothing is charged or counted.
void LaundryStaffBaseClass::StartShift() {
    if (hasWorkedToday) {
        // Once the count is at the lower bound, it stops falling and auto-pay no longer charges
        // either.
        if (staffRemainingDur > -NOT_PAID_DAY_DEMO_THRESHOLD) {
            GameManager* wallet = Wallet();
            if (!isAutoPay) {
                --staffRemainingDur;
            } else if (!wallet || !wallet->ReduceCurrency(MoneyType::Lp, DayCost(), false)) {
                // A failed automatic payment switches auto-pay off and counts the day as an
                // ordinary one: a count of 0 becomes -1. A successful one takes the money and
                // leaves the count alone.
                isAutoPay = false;
                --staffRemainingDur;
            }
        }
        // Lifts a count that came in below the bound, for instance -5 to -3.
        staffRemainingDur = std::max(staffRemainingDur, -NOT_PAID_DAY_DEMO_THRESHOLD);
    }
    hasWorkedToday = false;
}

void LaundryStaffBaseClass::EndShift() { CancelTweens(this); }

bool LaundryStaffBaseClass::IsShiftStarted() {
    const auto* shop = LaundryManager::Existing();
    return shop && shop->ShiftState() != LaundryShiftStateEnum::NotStarted;
}

// Closing does not clear the mark: one opening makes it a worked day until StartShift settles it.
void LaundryStaffBaseClass::OnStoreOpenedListener(bool isOpen) {
    if (isOpen && !isResting) hasWorkedToday = true;
}

void LaundryStaffBaseClass::ToggleIsResting() {
    isResting = !isResting;
    // Ending the rest in a running shift makes it a worked day, as the opening event has passed by
    // then. Starting a rest leaves a mark that is already set.
    if (IsShiftStarted() && !isResting) hasWorkedToday = true;
    std::vector<std::string>& flags = OfflineDataManager::Instance()->slot.genericSavedStringList;
    const std::string flag = RestingFlag();
    if (isResting) {
        flags.push_back(flag);
    } else {
        // Removes every equal entry, so a flag stored twice does not leave the staff member
        // resting after the next load.
        std::erase(flags, flag);
    }
}

bool LaundryStaffBaseClass::IsAllUnlockRequirementFulfilled() const {
    return AllTrue(UnlockRequirementFulfilledList());
}

std::vector<bool> LaundryStaffBaseClass::UnlockRequirementFulfilledList() const {
    return FulfilledList(unlockRequirements);
}

const StaffBasicUpgradeContainer* LaundryStaffBaseClass::GetCurrUpgrade() const {
    if (currBasicUpgradeLvl < 0 || currBasicUpgradeLvl >= std::ssize(basicUpgradeLevels)) return nullptr;
    return &basicUpgradeLevels[static_cast<size_t>(currBasicUpgradeLvl)];
}

const StaffBasicUpgradeContainer* LaundryStaffBaseClass::GetNextUpgrade() const {
    const int next = currBasicUpgradeLvl + 1;
    if (next < 0 || next >= std::ssize(basicUpgradeLevels)) return nullptr;
    return &basicUpgradeLevels[static_cast<size_t>(next)];
}

// The range test and IsMaxUpgraded together guarantee that GetNextUpgrade is not null below. With
// three levels, level 1 can still buy and level 2 gets the notice.
bool LaundryStaffBaseClass::BuyUpgrade() {
    if (currBasicUpgradeLvl < 0 || currBasicUpgradeLvl >= std::ssize(basicUpgradeLevels)) return false;
    if (IsMaxUpgraded()) {
        ShowForcedNotice("max-level");
        return false;
    }
    GameManager* wallet = Wallet();
    if (!wallet || !wallet->ReduceCurrency(MoneyType::Lp, GetNextUpgrade()->price, false)) {
        ShowForcedNotice("popup-no-money");
        return false;
    }
    Play("Buy");
    ++currBasicUpgradeLvl;
    // Has to follow the increment, because the stats are read from the current level.
    RecalculateBasicUpgradeStat();
    return true;
}

// At 150 percent the animator gets 2 * 150 / 100 = 3. WorkDuration divides by the same factor of
// 2, which keeps timers and clips in step: 6 base seconds become 2. The two factors have to change
// together.
void LaundryStaffBaseClass::RecalculateBasicUpgradeStat() {
    const StaffBasicUpgradeContainer* level = GetCurrUpgrade();
    if (!level || !anim || !anim->animController) return;
    anim->animController->SetFloat("InteractingSpeedMultiplier", kWorkSpeedFactor * level->statValueMultiplier / 100);
}

// WorkDuration divides by this value, so a multiplier of zero or less is replaced by 1.
float LaundryStaffBaseClass::SpeedFactor() const {
    const StaffBasicUpgradeContainer* level = GetCurrUpgrade();
    const float multiplier = level ? level->statValueMultiplier / 100 : 1;
    return multiplier > 0 ? multiplier : 1;
}

// Tests the results and not upgradeRequirements, so a list made up only of kinds without a test
// keeps the upgrade closed as well.
bool LaundryStaffBaseClass::IsAllSpecialUpgradeRequirementFulfilled() const {
    const std::vector<bool> list = SpecialUpgradeRequirementFulfilledList();
    return !list.empty() && AllTrue(list);
}

std::vector<bool> LaundryStaffBaseClass::SpecialUpgradeRequirementFulfilledList() const {
    return FulfilledList(upgradeRequirements);
}

void LaundryStaffBaseClass::BuySpecialUpgrade() {
    if (!IsAllSpecialUpgradeRequirementFulfilled()) return;
    GameManager* wallet = Wallet();
    if (!wallet || !wallet->ReduceCurrency(MoneyType::Lp, static_cast<float>(upgradePrice), false)) {
        ShowForcedNotice("popup-no-money");
        return;
    }
    isUpgraded = true;
    Play("Buy");
    // Gathered, so that the flag is stored with the money that paid for it.
    OfflineDataManager::Instance()->SaveAllData();
}

// A saved level can lie beyond a table that has become shorter: level 5 with three entries becomes
// 2.
void LaundryStaffBaseClass::ClampSavedValues() {
    currBasicUpgradeLvl = std::clamp(currBasicUpgradeLvl, 0, static_cast<int>(std::ssize(basicUpgradeLevels)) - 1);
}

void LaundryStaffBaseClass::WalkTo(const Entity& place, Gait gait) { SetDestinationToTarget(place.Position(), gait); }

void LaundryStaffBaseClass::PlayAudio(const std::string& audioName, bool playOneShot, bool isLooping) {
    if (!_audioSource) return;
    const AudioData* data = AudioManager::Instance()->GetSFXAudioData(audioName);
    if (!data) return;
    // A one-shot passes clip and volume with the call and sets only the pitch on the source,
    // leaving its clip, volume and loop setting. The branch below replaces all four, which is what
    // a looping sound needs, and StopAudio ends it.
    if (playOneShot) {
        _audioSource->pitch = data->GetPitch();
        _audioSource->PlayOneShot(data->GetSoundClip(), data->GetVolume());
        return;
    }
    _audioSource->clip = data->GetSoundClip();
    _audioSource->volume = data->GetVolume();
    _audioSource->pitch = data->GetPitch();
    _audioSource->loop = isLooping;
    _audioSource->Play();
}

void LaundryStaffBaseClass::StopAudio() {
    if (_audioSource) _audioSource->Stop();
}

} // namespace quellora
