/*
 * Works on one list of staff entries, finding the entry by id and passing the order on to the
 * staff member it refers to. Hiring goes through UnlockStaff, which checks, unlocks, charges,
 * saves and then raises OnStaffUnlocked. The save side copies entries out to records and back, and
 * a load may itself hire members whose quest was claimed. The activator component at the end waits
 * until the save is ready, asks the manager once, and listens for the event only while its staff
 * member is still locked.
 */
#include "game/staff/staff_manager.h"

#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"

namespace quellora {

REGISTER_COMPONENT(StaffManager);
REGISTER_COMPONENT(StaffUnlockedGameobjectActivator);

void StaffManager::StaffContainer::Describe(Fields& fields) {
    fields.Value("staffID", staffID);
    fields.Value("staffType", staffType);
    fields.Required("staffNPC", staffNPC);
    fields.Value("isUnlocked", isUnlocked);
    fields.Value("questIDToUnlock", questIDToUnlock);
    fields.Value("showInUi", showInUi);
}

void StaffManager::Describe(Fields& fields) {
    fields.Value("staffList", staffList);
    fields.Value("OnStaffUnlocked", OnStaffUnlocked);
}

const StaffManager::StaffContainer* StaffManager::FindEntry(std::string_view staffID) const {
    // The pointer returned points into staffList itself, so adding or removing entries invalidates
    // it.
    const auto found = std::ranges::find(staffList, staffID, &StaffContainer::staffID);
    return found == staffList.end() ? nullptr : &*found;
}

LaundryStaffBaseClass* StaffManager::GetStaff(std::string_view staffID) const {
    const StaffContainer* entry = FindEntry(staffID);
    return entry ? entry->staffNPC.Get() : nullptr;
}

StaffManager::StaffContainer* StaffManager::GetStaffContainer(std::string_view staffID) {
    // Reuses the const look-up. Dropping const is allowed here because this method is not const,
    // so neither is the list.
    return const_cast<StaffContainer*>(FindEntry(staffID));
}

bool StaffManager::IsStaffUnlocked(std::string_view staffID) const {
    const StaffContainer* entry = FindEntry(staffID);
    return entry && entry->isUnlocked;
}

bool StaffManager::IsStaffUnlocked(StaffTypeEnum staffType) const {
    const auto found = std::ranges::find(staffList, staffType, &StaffContainer::staffType);
    return found != staffList.end() && found->isUnlocked;
}

bool StaffManager::IsStaffUnlocked(const LaundryStaffBaseClass* staff) const {
    const auto found = std::ranges::find_if(staffList, [&](const StaffContainer& e) { return e.staffNPC == staff; });
    return found != staffList.end() && found->isUnlocked;
}

bool StaffManager::IsAnyStaffUnlocked() const { return std::ranges::any_of(staffList, &StaffContainer::isUnlocked); }

bool StaffManager::IsAllStaffUnlocked() const { return std::ranges::all_of(staffList, &StaffContainer::isUnlocked); }

// An unknown id, a member already hired or an entry without a staff member ends the call before
// anything is charged, so a repeated call costs nothing. Bypassing the check skips both the
// requirements and the purchase sound.
void StaffManager::UnlockStaff(std::string_view staffID, bool resetStaffDuration, bool bypassUnlockReqCheck) {
    StaffContainer* entry = GetStaffContainer(staffID);
    if (!entry || entry->isUnlocked || !entry->staffNPC) return;
    LaundryStaffBaseClass& npc = *entry->staffNPC;
    if (!bypassUnlockReqCheck && !npc.IsAllUnlockRequirementFulfilled()) return;
    npc.UnlockStaff(resetStaffDuration);
    // Set before the save, the achievement check and the event, so that whoever asks
    // IsStaffUnlocked from there on is told true.
    entry->isUnlocked = true;
    // The screen tests the balance first; a short wallet does not undo the unlock.
    if (auto* wallet = GameManager::Existing()) wallet->ReduceCurrency(MoneyType::Lp, npc.unlockPrice, false);
    if (!bypassUnlockReqCheck) AudioManager::Instance()->PlaySFX("Buy");
    OfflineDataManager::Instance()->SaveAllData({.getAllData = true});
    CheckAchievementUnlockAllStaff();
    OnStaffUnlocked.Invoke(entry->staffID);
}

void StaffManager::LockStaff(std::string_view staffID) {
    StaffContainer* entry = GetStaffContainer(staffID);
    if (!entry || !entry->isUnlocked) return;
    // Switches the staff member's entity off. The remaining days and upgrade levels stay as they
    // are.
    if (entry->staffNPC) entry->staffNPC->GetEntity()->SetActive(false);
    entry->isUnlocked = false;
    OfflineDataManager::Instance()->SaveAllData({.getAllData = true});
}

void StaffManager::BasicUpgradeStaff(std::string_view staffID) { BasicUpgradeStaff(GetStaff(staffID)); }

void StaffManager::BasicUpgradeStaff(LaundryStaffBaseClass* staff) {
    if (staff) staff->BuyUpgrade();
}

void StaffManager::SpecialUpgradeStaff(std::string_view staffID) { SpeicalUpgradeStaff(GetStaff(staffID)); }

void StaffManager::SpeicalUpgradeStaff(LaundryStaffBaseClass* staff) {
    if (staff) staff->BuySpecialUpgrade();
}

void StaffManager::StartShiftAllStaff() {
    for (const StaffContainer& entry : staffList) {
        if (entry.isUnlocked && entry.staffNPC) entry.staffNPC->StartShift();
    }
}

void StaffManager::EndShiftAllStaff() {
    for (const StaffContainer& entry : staffList) {
        if (entry.isUnlocked && entry.staffNPC) entry.staffNPC->EndShift();
    }
}

// Writes one record for each entry, hired or not. An entry without a staff member still gets its
// id and unlocked flag, with zeros and false for the rest.
std::vector<StaffSaveData> StaffManager::SaveStaff() const {
    std::vector<StaffSaveData> records;
    for (const StaffContainer& entry : staffList) {
        const LaundryStaffBaseClass* npc = entry.staffNPC;
        records.push_back({.staffID = entry.staffID,
                           .isUnlocked = entry.isUnlocked,
                           .remainingDur = npc ? npc->staffRemainingDur : 0,
                           .isUpgraded = npc && npc->isUpgraded,
                           .basicUpgradeLvl = npc ? npc->currBasicUpgradeLvl : 0,
                           .isAutoPay = npc && npc->isAutoPay});
    }
    return records;
}

std::vector<Vec3> StaffManager::PlacesOfHired(const std::vector<StaffSaveData>& records) {
    std::vector<Vec3> places;
    for (const StaffSaveData& record : records) {
        // Goes by the record's flag and not the entry's, so the answer is right even before
        // LoadStaff has run.
        const StaffContainer* entry = record.isUnlocked ? GetStaffContainer(record.staffID) : nullptr;
        if (entry && entry->staffNPC && entry->staffNPC->idlePos)
            places.push_back(entry->staffNPC->idlePos->Position());
    }
    return places;
}

// Works in two passes: first the records go into the entries, then each staff member is told its
// state. A record whose id is no longer in the list is skipped.
void StaffManager::LoadStaff(const std::vector<StaffSaveData>& records) {
    for (const StaffSaveData& record : records) {
        StaffContainer* entry = GetStaffContainer(record.staffID);
        if (!entry) continue;
        entry->isUnlocked = record.isUnlocked;
        if (LaundryStaffBaseClass* npc = entry->staffNPC) {
            npc->staffRemainingDur = record.remainingDur;
            npc->isUpgraded = record.isUpgraded;
            npc->currBasicUpgradeLvl = record.basicUpgradeLvl;
            npc->isAutoPay = record.isAutoPay;
            // A hand-edited or damaged save must not send the level past the scene's table.
            npc->ClampSavedValues();
        }
    }
    // The second pass may call UnlockStaff, which saves. As all records are in place by now, a
    // SaveStaff made from there does not collect scene values for entries still waiting their
    // turn.
    const QuestManager* quests = QuestManager::Existing();
    for (StaffContainer& entry : staffList) {
        if (!entry.staffNPC) continue;
        // Comes before the quest check, so a member hired by its quest is first loaded as locked
        // and then unlocked in the usual way.
        entry.staffNPC->LoadStaff(entry.isUnlocked);
        if (!entry.isUnlocked && !entry.questIDToUnlock.empty() && quests &&
            quests->IsCompletedQuestClaimed(entry.questIDToUnlock)) {
            UnlockStaff(entry.staffID, true, true);
        }
    }
    // Needed even when this load hired nobody: the records alone may say that everyone is hired.
    CheckAchievementUnlockAllStaff();
}

void StaffManager::CheckAchievementUnlockAllStaff() const {
    if (!IsAllStaffUnlocked()) return;
    if (auto* achievements = AchievementManager::Existing()) {
        achievements->AddAchievementProgress(AchievementGroup::UnlockAllStaff, 1);
    }
}

void StaffUnlockedGameobjectActivator::Describe(Fields& fields) {
    fields.Value("staffId", staffId);
    fields.Value("objects", objects);
}

// Puts the objects in their locked state until Init knows the answer, which may take some frames.
void StaffUnlockedGameobjectActivator::OnCreate() { objects.ActivateDeactivateObjects(false); }

void StaffUnlockedGameobjectActivator::OnStart() {
    if (GameManager::Existing()) return GameManager::WaitUntilInitialize(this, [this] { Init(); });
    // The component comes in as a parameter because a coroutine keeps its parameters, while
    // captures would vanish with the temporary lambda at the end of this statement.
    StartRoutine([](StaffUnlockedGameobjectActivator* self) -> Routine {
        co_await Until([] { return OfflineDataManager::Instance()->hasFinishedLoadSaveFile; });
        self->Init();
    }(this));
}

void StaffUnlockedGameobjectActivator::Init() {
    if (StaffManager* staff = StaffManager::Existing()) {
        if (staff->IsStaffUnlocked(staffId)) return objects.ActivateDeactivateObjects(true);
        objects.ActivateDeactivateObjects(false);
        staff->OnStaffUnlocked.Add(this, &StaffUnlockedGameobjectActivator::StaffUnlockedListener);
        return;
    }
    // Without a manager nobody can be hired in this scene, so the saved flag is read once and no
    // listener is added. Without a record the objects keep the state from OnCreate.
    const auto& saved = OfflineDataManager::Instance()->slot.staffDataList;
    const auto record = std::ranges::find(saved, staffId, &StaffSaveData::staffID);
    if (record != saved.end()) objects.ActivateDeactivateObjects(record->isUnlocked);
}

void StaffUnlockedGameobjectActivator::StaffUnlockedListener(std::string unlockedId) {
    // The event reports each hire, so other ids are ignored. After the right one the listener
    // removes itself, as there is nothing left to wait for.
    if (unlockedId != staffId) return;
    objects.ActivateDeactivateObjects(true);
    if (StaffManager* staff = StaffManager::Existing()) staff->OnStaffUnlocked.Remove(this);
}

} // namespace quellora
