/*
 * Holds the state of the shop's rooms and features and carries out the purchases on them. A
 * purchase looks up the container, charges the price, changes the state, tells the listeners,
 * refreshes the scene objects, starts the cut-scene and saves; an unlock then opens a lesson and
 * checks the achievement. Loading raises flags in the same containers that Save and SaveFeatures
 * read, but charges nothing and invokes none of the events. Lessons are tied to rooms and features
 * through the two TutorialOf tables, which also help to rebuild a lost list of rooms.
 */
#include "game/progression/upgrades/laundry_upgrade_manager.h"

#include "game/businesses/bakso/quest_tutorial_bakso_scene_instance.h"
#include "game/businesses/carpets/quest_tutorial_carpet_cleaning_scene_instance.h"
#include "game/businesses/delivery/quest_tutorial_delivery_laundry.h"
#include "game/businesses/shirts/quest_tutorial_shirt_printing_scene_instance.h"
#include "game/businesses/shoes/quest_tutorial_shoe_scene_instance.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/collections.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/laundry/machines/quest_tutorial_auto_washer_scene_instance.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/progression/purchase.h"
#include "game/retail/minishop/minishop_tutorial.h"
#include "game/retail/vending/vending_tutorial.h"
#include "game/save/offline_data_manager.h"
#include "game/staff/staff_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {
namespace {

// Call it only after the flag or tier has been changed: saving earlier could store a paid price
// without the thing that it bought.
void FinishPurchase() {
    OfflineDataManager::Instance()->SaveAllData();
    AudioManager::Instance()->PlaySFX("Buy");
}

// Starts the first quest of the lesson with this id. Where AtStep(1) gives null, the purchase
// stands without a lesson. An id that has no branch here is passed over silently, so a new id in
// either TutorialOf needs a branch here too.
void OpenTutorial(std::string_view questID) {
    if (questID.empty()) return;
    if (questID == "tutorial-shoe-1") {
        if (auto* lesson = QuestTutorialShoeSceneInstance::AtStep(1)) lesson->UnlockShoeQ1();
        return;
    }
    if (questID == "tutorial-printing-1") {
        if (auto* lesson = QuestTutorialShirtPrintingSceneInstance::AtStep(1)) lesson->UnlockPrintingRoomQ1();
        return;
    }
    if (questID == "tutorial-bakso-1") {
        if (auto* lesson = QuestTutorialBaksoSceneInstance::AtStep(1)) lesson->UnlockBaksoQ1();
        return;
    }
    if (questID == "tutorial-minishop-1") {
        if (auto* lesson = QuestTutorialMinishopSceneInstance::AtStep(1)) lesson->UnlockMinishopQ1();
        return;
    }
    if (questID == "tutorial-vending-1") {
        if (auto* lesson = QuestTutorialVendingSceneInstance::AtStep(1)) lesson->UnlockVendingQ1();
        return;
    }
    if (questID == "tutorial-delivery-laundry-1") {
        if (auto* lesson = QuestTutorialDeliveryLaundry::AtStep(1)) lesson->UnlockDeliveryQ1();
        return;
    }
    if (questID == "tutorial-carpet-1") {
        if (auto* lesson = QuestTutorialCarpetCleaningSceneInstance::AtStep(1)) lesson->UnlockCarpetQ1();
        return;
    }
    if (questID == "tutorial-auto-washer-1") {
        if (auto* lesson = QuestTutorialAutoWasherSceneInstance::AtStep(1)) lesson->UnlockAutoWasherRoomQ1();
        return;
    }
}

// Both vending machines share one lesson, so whoever collects these ids can meet the same one
// twice. An empty view means that there is no lesson. The views point at string literals, so they
// stay valid however long they are kept.
std::string_view TutorialOf(LaundryFeatureIDEnum featureID) {
    using enum LaundryFeatureIDEnum;
    switch (featureID) {
    case MiniShop: return "tutorial-minishop-1";
    case Delivery: return "tutorial-delivery-laundry-1";
    case VendingMachineSoda:
    case VendingMachineWater: return "tutorial-vending-1";
    case GerobakBakso: return "tutorial-bakso-1";
    case ShoeCleaning: return "tutorial-shoe-1";
    case CarpetCleaning: return "tutorial-carpet-1";
    default: return {};
    }
}

// AddRoomsInUse also uses these ids as evidence: a room whose lesson has a claimed first quest
// must have been open.
std::string_view TutorialOf(LaundryRoomIDEnum roomID) {
    using enum LaundryRoomIDEnum;
    switch (roomID) {
    case AutomaticLaundryBottomRoom: return "tutorial-auto-washer-1";
    case PrintingRoom: return "tutorial-printing-1";
    default: return {};
    }
}

} // namespace

REGISTER_COMPONENT(LaundryUpgradeManager);

// HasInstance is asked before Existing, so this can be called in a scene without the manager. Each
// step hands null on to the next, and one last test covers all the gaps. The pointer is tested and
// not the number, so a tier whose value is 0 returns 0 and not the fallback.
float LaundryUpgradeManager::CurrValue(LaundryFeatureIDEnum featureID, float fallback) {
    const LaundryUpgradeFeatureContainer* feature = HasInstance() ? Existing()->GetFeature(featureID) : nullptr;
    const LaundryFeatureUpgradeTier* tier = feature ? feature->GetCurrUpgradeTier() : nullptr;
    return tier ? tier->genericValue : fallback;
}

// A feature at its first tier gives 0 as well; use GetFeature where that must be told apart from a
// missing one.
int LaundryUpgradeManager::CurrTier(LaundryFeatureIDEnum featureID) {
    const LaundryUpgradeFeatureContainer* feature = HasInstance() ? Existing()->GetFeature(featureID) : nullptr;
    return feature ? feature->currTier : 0;
}

void LaundryUpgradeManager::Describe(Fields& fields) {
    fields.Value("unlockableRooms", unlockableRooms);
    fields.Value("unlockableFeatures", unlockableFeatures);
    fields.Operation("UnlockRoom", &LaundryUpgradeManager::UnlockRoom);
    fields.Operation("UnlockFeature", &LaundryUpgradeManager::UnlockFeature);
    fields.Operation("UpgradeFeature", &LaundryUpgradeManager::UpgradeFeature);
    fields.Operation("UnlockTimelineFinished", &LaundryUpgradeManager::UnlockTimelineFinished);
}

// Covers the texts of rooms, features and tiers. A new text id in the containers has to be added
// to these lists to be checked.
void LaundryUpgradeManager::CheckContent() {
    for (const LaundryUpgradeRoomContainer& room : unlockableRooms) {
        for (const std::string& id : {room.NameID(), room.roomDescStringID, room.reqRoomsUnlockedDescStringID}) {
            LanguageLibraryManager::CheckId(id, *this);
        }
    }
    for (const LaundryUpgradeFeatureContainer& feature : unlockableFeatures) {
        for (const std::string& id :
             {feature.NameID(), feature.featureDescStringID, feature.reqRoomsUnlockedDescStringID}) {
            LanguageLibraryManager::CheckId(id, *this);
        }
        for (const auto& tier : feature.tiers) LanguageLibraryManager::CheckId(tier.tierDescStringID, *this);
    }
}

// The pointer leads into the vector itself, and currentlyUpgradingRoom keeps one after the
// purchase returns, so unlockableRooms must not grow, shrink or be reordered once the game runs.
LaundryUpgradeRoomContainer* LaundryUpgradeManager::GetRoom(LaundryRoomIDEnum roomID) {
    return FindBy(unlockableRooms, &LaundryUpgradeRoomContainer::roomID, roomID);
}

LaundryUpgradeFeatureContainer* LaundryUpgradeManager::GetFeature(LaundryFeatureIDEnum featureID) {
    return FindBy(unlockableFeatures, &LaundryUpgradeFeatureContainer::featureID, featureID);
}

// An id that the table lacks counts as locked.
bool LaundryUpgradeManager::IsRoomUnlocked(LaundryRoomIDEnum roomID) {
    const LaundryUnlockable* room = GetRoom(roomID);
    return room && room->isUnlocked;
}

bool LaundryUpgradeManager::IsFeatureUnlocked(LaundryFeatureIDEnum featureID) {
    const LaundryUnlockable* feature = GetFeature(featureID);
    return feature && feature->isUnlocked;
}

bool LaundryUpgradeManager::IsRoomReadyToUnlock(LaundryRoomIDEnum roomID) {
    const LaundryUnlockable* room = GetRoom(roomID);
    return room && room->IsReadyToUnlock();
}

bool LaundryUpgradeManager::IsFeatureReadyToUnlock(LaundryFeatureIDEnum featureID) {
    const LaundryUnlockable* feature = GetFeature(featureID);
    return feature && feature->IsReadyToUnlock();
}

// An empty table gives true, as all_of does for an empty range.
bool LaundryUpgradeManager::IsAllRoomsUnlocked() const {
    return std::ranges::all_of(unlockableRooms, &LaundryUnlockable::isUnlocked);
}

bool LaundryUpgradeManager::IsAllFeaturesUnlocked() const {
    return std::ranges::all_of(unlockableFeatures, &LaundryUnlockable::isUnlocked);
}

// Returns false with no room changed if the id is unknown or the payment fails. The null test must
// stand first, since the price is read through the pointer.
bool LaundryUpgradeManager::UnlockRoom(LaundryRoomIDEnum roomID) {
    LaundryUpgradeRoomContainer* room = GetRoom(roomID);
    if (!room || !PayForUpgrade(room->unlockPrice)) return false;

    // Set before the event and the refresh: a listener that calls IsRoomUnlocked gets true, and
    // the refresh picks the objects by this flag.
    room->isUnlocked = true;
    OnRoomUnlocked.Invoke(roomID);
    RefreshUnlockedRoomObjects();
    // Stored before the branch, because a room without a timeline has no last cue and reaches
    // UnlockTimelineFinished at once.
    currentlyUpgradingRoom = room;
    if (room->unlockTimeline) {
        PlayTimeline(room->unlockTimeline);
    } else {
        UnlockTimelineFinished();
    }
    FinishPurchase();

    if (auto* staff = StaffManager::Existing(); staff && roomID == LaundryRoomIDEnum::StockStorageRoom) {
        staff->UnlockStaff("restocker", true, true);
    }
    // The feature is a purchase of its own, with its own price, event and save. Its result is
    // ignored, so the room stays unlocked even if that purchase fails. The feature has no entry in
    // TutorialOf, so the printing lesson is opened only by the room.
    if (roomID == LaundryRoomIDEnum::PrintingRoom) UnlockFeature(LaundryFeatureIDEnum::PrintingBaju);
    OpenTutorial(TutorialOf(roomID));
    CheckAchievementAllUnlocked();
    return true;
}

bool LaundryUpgradeManager::UnlockFeature(LaundryFeatureIDEnum featureID) {
    LaundryUpgradeFeatureContainer* feature = GetFeature(featureID);
    if (!feature || !PayForUpgrade(feature->unlockPrice)) return false;

    feature->isUnlocked = true;
    OnFeatureUnlocked.Invoke(featureID);
    RefreshUnlockedFeatureObjects();
    // No tier is passed, since unlocking leaves currTier as it is.
    PlayFeatureTimeline(*feature, nullptr);
    FinishPurchase();
    OpenTutorial(TutorialOf(featureID));
    CheckAchievementAllUnlocked();
    return true;
}

bool LaundryUpgradeManager::UpgradeFeature(LaundryFeatureIDEnum featureID) {
    LaundryUpgradeFeatureContainer* feature = GetFeature(featureID);
    const LaundryFeatureUpgradeTier* next = feature ? feature->GetNextUpgradeTier() : nullptr;
    // The charge comes last, so a feature at its last tier or a rank that is too low costs
    // nothing.
    if (!next || !next->IsLevelRequirementMet() || !PayForUpgrade(next->upgradePrice)) return false;

    // `next` was fetched before this step and still names the tier just bought, which the timeline
    // needs. Asking again now would give the one after it: going from tier 1 to 2, `next` is tier
    // 2, while a new call would look for tier 3.
    ++feature->currTier;
    OnFeatureUpgraded.Invoke(featureID);
    RefreshUnlockedFeatureObjects();
    PlayFeatureTimeline(*feature, next);
    FinishPurchase();
    return true;
}

// Plays the cut-scene alone: nothing is charged and currTier stays as it is.
void LaundryUpgradeManager::UpgradeMinishopTimeline(int tier) {
    if (const auto* shop = GetFeature(LaundryFeatureIDEnum::MiniShop)) PlayFeatureTimeline(*shop, shop->GetTier(tier));
}

// Goes through the locked rooms as well, so one call puts the whole scene in step with the flags,
// after loading as after a purchase.
void LaundryUpgradeManager::RefreshUnlockedRoomObjects() const {
    for (const auto& room : unlockableRooms) room.objectsAfterRoomUnlocked.ActivateDeactivateObjects(room.isUnlocked);
}

void LaundryUpgradeManager::RefreshUnlockedFeatureObjects() const {
    for (const LaundryUpgradeFeatureContainer& feature : unlockableFeatures) {
        feature.objectsAfterFeatureUnlocked.ActivateDeactivateObjects(feature.isUnlocked);
        feature.RefreshUnlockedTierObjects();
    }
}

void LaundryUpgradeManager::CheckAchievementAllUnlocked() const {
    if (IsAllRoomsUnlocked() && IsAllFeaturesUnlocked()) AchievementManager::Credit(AchievementGroup::MaxLaundry);
}

// Rooms are stored by the name of their enum value: reordering the enum does no harm, but renaming
// a value makes old saves miss that room.
std::vector<std::string> LaundryUpgradeManager::Save() const {
    std::vector<std::string> names;
    for (const LaundryUpgradeRoomContainer& room : unlockableRooms) {
        if (room.isUnlocked) names.emplace_back(EnumName(room.roomID));
    }
    return names;
}

// Features are stored by number, unlike rooms, so renumbering the enum would hand a saved tier to
// another feature. Locked features are left out, and their currTier with them.
std::vector<LaundryFeatureSaveData> LaundryUpgradeManager::SaveFeatures() const {
    std::vector<LaundryFeatureSaveData> list;
    for (const LaundryUpgradeFeatureContainer& feature : unlockableFeatures) {
        if (feature.isUnlocked) list.push_back({static_cast<int>(feature.featureID), feature.currTier});
    }
    return list;
}

void LaundryUpgradeManager::Load(const std::vector<std::string>& unlockedRoomList) {
    // Only the first call counts: exchange sets the flag and returns its old value, so a later
    // list is ignored.
    if (std::exchange(hasLoaded, true)) return;
    for (LaundryUpgradeRoomContainer& room : unlockableRooms) {
        if (Contains(unlockedRoomList, EnumName(room.roomID))) room.isUnlocked = true;
    }
    if (!unlockableRooms.empty()) unlockableRooms.front().isUnlocked = true;
    RefreshUnlockedRoomObjects();
    // This reads the features' flags too, so LoadFeatures has to run before Load if the saved
    // features are to count here.
    CheckAchievementAllUnlocked();
}

// Gathers rooms from the unlocked features, then from lessons and places, and last from what the
// gathered rooms require. It reads the features' flags, so LoadFeatures must come first. Only the
// list changes; the rooms themselves are unlocked when it is passed to Load.
void LaundryUpgradeManager::AddRoomsInUse(std::vector<std::string>& rooms, const std::vector<Vec3>& placesInUse) {
    const auto add = [&rooms](const std::vector<LaundryRoomIDEnum>& needed) {
        for (const LaundryRoomIDEnum room : needed) AddOnce(rooms, EnumName(room));
    };
    for (const LaundryUpgradeFeatureContainer& feature : unlockableFeatures) {
        if (feature.isUnlocked) add(feature.requiredRoomsUnlockedToUnlock);
    }
    for (const LaundryUpgradeRoomContainer& room : unlockableRooms) {
        const std::string_view lesson = TutorialOf(room.roomID);
        if (!lesson.empty() && QuestManager::IsClaimed(lesson)) AddOnce(rooms, EnumName(room.roomID));
        if (room.area &&
            std::ranges::any_of(placesInUse, [&](Vec3 place) { return room.area->IsWithinBoundary(place); }))
            AddOnce(rooms, EnumName(room.roomID));
    }
    // Each room that is added may need others, which come after it.
    for (std::size_t i = 0; i < rooms.size(); ++i) {
        const auto room =
            std::ranges::find_if(unlockableRooms, [&](const auto& each) { return EnumName(each.roomID) == rooms[i]; });
        if (room != unlockableRooms.end()) add(room->requiredRoomsUnlockedToUnlock);
    }
}

std::vector<std::string_view> LaundryUpgradeManager::LessonsOfWhatIsOpen() const {
    std::vector<std::string_view> lessons;
    for (const LaundryUpgradeRoomContainer& room : unlockableRooms) {
        // AddOnce matters for the vending machines: with both unlocked, their shared lesson is
        // listed once.
        if (room.isUnlocked && !TutorialOf(room.roomID).empty()) AddOnce(lessons, TutorialOf(room.roomID));
    }
    for (const LaundryUpgradeFeatureContainer& feature : unlockableFeatures) {
        if (feature.isUnlocked && !TutorialOf(feature.featureID).empty())
            AddOnce(lessons, TutorialOf(feature.featureID));
    }
    return lessons;
}

void LaundryUpgradeManager::LoadFeatures(const std::vector<LaundryFeatureSaveData>& unlockedList) {
    for (LaundryUpgradeFeatureContainer& feature : unlockableFeatures) {
        const auto* saved =
            FindBy(unlockedList, &LaundryFeatureSaveData::featureIdEnum, static_cast<int>(feature.featureID));
        // A feature that is unlocked by default but has no saved entry keeps the tier that its
        // container was set up with.
        if (saved || feature.isDefaultUnlocked) feature.isUnlocked = true;
        // Cast before subtracting, since size() is unsigned and would wrap around for an empty
        // list. With three tiers lastTier is 2, so a saved 7 becomes 2 and a saved -1 becomes 0.
        // Without tiers the outer min wins and gives -1.
        const int lastTier = static_cast<int>(feature.tiers.size()) - 1;
        if (saved) feature.currTier = std::min(std::max(saved->currTier, 0), lastTier);
    }
    RefreshUnlockedFeatureObjects();
}

} // namespace quellora
