#include "game/save/cloud_sync.h"

#include "engine/base/strings.h"
#include "engine/platform/cloud_store.h"
#include "engine/platform/preferences.h"
#include "game/core/game_manager.h"
#include "game/progression/achievements/mobile_achievement_manager.h"
#include "game/save/cloud_entry.h"
#include "game/save/cloud_login_system.h"
#include "game/save/offline_data_manager.h"
#include "game/save/old_save.h"
#include "game/save/stored_saves.h"
#include "game/sdk/velkor_sdk_handler.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "sdk/accounts/account_records.h"
#include "sdk/accounts/velkor_authentication.h"
#include "sdk/core/net/velkor_exception.h"
#include "sdk/core/tasks.h"
#include "sdk/core/velkor.h"

namespace quellora {
namespace {

constexpr float kSyncDelaySeconds = 1;
constexpr float kTimeLimitSeconds = 10;

CloudStore& Cloud() { return Service<CloudStore>(); }

std::string CloudValue() { return Cloud().GetString(cloudDataKey); }

/// Only the menu has a login screen.
bool IsInMenu() { return CloudLoginSystem::HasInstance(); }

void SetLogInState(LoggingInState state) {
    if (auto* login = CloudLoginSystem::Existing()) login->logInState = state;
}

/// Text in the cloud that is neither an entry nor an old save, such as one cut short: a write would replace it.
bool IsUnreadableCloudValue(std::string_view value) {
    return !Trim(value).empty() && !CloudEntry::Parse(value) && !OldSave::FromCloudValue(value);
}

/// The entry, with an old single save read as slot 0. All empty when the cloud holds nothing readable.
CloudEntry ReadEntry() {
    const std::string value = CloudValue();
    if (std::optional<CloudEntry> entry = CloudEntry::Parse(value)) return *entry;
    if (std::optional<OldSave> old = OldSave::FromCloudValue(value)) {
        return {ToSaveText(old->global), {ToSaveText(old->slot)}};
    }
    return {};
}

/// A slot that the device lacks, or cannot read, keeps the cloud's part.
CloudEntry EntryToWrite() {
    CloudEntry entry = CloudEntry::Parse(CloudValue()).value_or(CloudEntry());
    entry.global = StoredGlobalText();
    for (int slot = 0; slot < SAVE_DATA_SLOT_AMOUNT; ++slot) {
        std::string text = StoredSlotText(slot);
        if (ParseSaveObject(text)) entry.slots[slot] = std::move(text);
    }
    return entry;
}

} // namespace

REGISTER_COMPONENT(CloudSync);

void CloudSync::Describe(Fields& fields) { fields.Required("store", store); }

void CloudSync::OnCreate() {
    Cloud().onUserChanged.Add(this, &CloudSync::OnUserChange);
    Cloud().onSynchronizeComplete.Add(this, &CloudSync::OnSynchronizeComplete);
    Scenes().sceneLoaded.Add(this, [this] { ReadNewAccountInMenu(); });
}

void CloudSync::InitialLoadAfterLogin() {
    const bool hasLocalSave = ReadStoredSlot(store->global.currUsedSlot).has_value();
    LogInfo("{}", hasLocalSave ? "LOCAL SAVE EXISTS" : "NO LOCAL SAVE FOUND");
    UIUtilityManager::Instance()->StartLoaderScreen(-1);
    if (hasLocalSave) store->LoadPrefsDataOffline(true);

    StartTimeLimit();
    Cancel(pendingSync);
    pendingSync = After(kSyncDelaySeconds, [this, hasLocalSave] { StartLoadingSync(hasLocalSave); });
}

void CloudSync::StartLoadingSync(bool hasLocalSave) {
    if (!Cloud().IsAvailable() || (hasLocalSave && !store->global.isLoggedIn)) return FinishLoading();
    if (!hasLocalSave) SetLogInState(LoggingInState::TryAutoLoginOnReinstall);
    Cloud().Synchronize();
}

void CloudSync::TryLoginAndCheckData() {
    const CloudLoginSystem* login = CloudLoginSystem::Existing();
    if (!login || login->logInState != LoggingInState::NotLoggingIn) return;
    if (store->global.isLoggedIn || !Cloud().IsAvailable()) return;

    SetLogInState(LoggingInState::TryLoggingIn);
    UIUtilityManager::Instance()->StartLoaderScreen(kTimeLimitSeconds);
    StartTimeLimit();
    Cloud().Synchronize();
}

void CloudSync::StartTimeLimit() {
    Cancel(timeLimit);
    timeLimit = AfterReal(kTimeLimitSeconds, [this] { GiveUp(); });
}

void CloudSync::GiveUp() {
    SetLogInState(LoggingInState::NotLoggingIn);
    FinishLoading();
}

void CloudSync::FinishLoading() {
    if (!store->hasFinishedLoadSaveFile) {
        const int slot = store->global.currUsedSlot;
        if (store->global.isLoggedIn && !newUserId && !ReadStoredSlot(slot)) {
            const std::optional<CloudEntry> entry = CloudEntry::Parse(CloudValue());
            if (entry && ParseSaveObject(entry->slots[slot])) SaveDataLocally(entry->slots[slot], slot);
        }
        store->LoadPrefsDataOffline(true);
    }

    // Without a time limit of ours, a loader that is up belongs to somebody else.
    if (timeLimit == TweenId{}) return;
    Cancel(std::exchange(timeLimit, {}));
    UIUtilityManager::Instance()->DoneLoaderScreen();
}

void CloudSync::SaveCloudDataMobile() {
    if (!store->global.isLoggedIn || newUserId) return;
    isWriteWaiting = !hasReadEntry;
    if (hasReadEntry) {
        // What the cloud holds but cannot be read is kept on the device before this write replaces it; while it
        // cannot be kept, the cloud is not written.
        const std::string value = CloudValue();
        if (IsUnreadableCloudValue(value)) {
            if (!KeepDamagedText(cloudDataKey, value).isStored) {
                LogWarning("The cloud's text cannot be read nor kept, and is not written over");
                return;
            }
            store->TellOfCloudTextUnreadable(value, false);
        }
        Cloud().SetString(cloudDataKey, EntryToWrite().Text());
    }
    Cloud().Synchronize();
    if (GameManager::HasInstance()) UIUtilityManager::Instance()->StartCloudSaveFeedback();
}

void CloudSync::OnSynchronizeComplete(bool succeeded) {
    if (!succeeded || (newUserId && !IsInMenu())) {
        UIUtilityManager::Instance()->CloudSaveFailed();
        return GiveUp();
    }

    hasReadEntry = true;
    if (newUserId) {
        TakeOverNewAccount();
    } else if (store->global.isLoggedIn) {
        ContinueLoggedIn();
    } else if (IsInMenu()) {
        ContinueLogin();
    }
    FinishLoading();
}

void CloudSync::ContinueLoggedIn() {
    LogInfo("REGULAR SYNC, HARUSNYA GAK PERLU APA APA");
    if (IsInMenu()) CheckTransitionToSaveSlotMobileCloud();
    if (isWriteWaiting) return SaveCloudDataMobile();
    if (GameManager::HasInstance()) UIUtilityManager::Instance()->CloudSaveComplete();
}

void CloudSync::ContinueLogin() {
    CloudLoginSystem* login = CloudLoginSystem::Instance();
    const bool wasAskedFor = login->logInState == LoggingInState::TryLoggingIn;
    login->logInState = LoggingInState::NotLoggingIn;
    if (!CloudValue().empty()) {
        CheckTransitionToSaveSlotMobileCloud();
        CompareAllLocalAndCloudSaves();
    } else if (!wasAskedFor) {
        return;
    }

    store->global.isLoggedIn = true;
    FinishLoading();
    login->ShowLoginSuccessPopup();
    MobileAchievementManager::Instance()->SignInPlayer();
    store->SaveAllData({.saveToCloud = true});
}

void CloudSync::CompareAllLocalAndCloudSaves() {
    const std::optional<CloudEntry> entry = CloudEntry::Parse(CloudValue());
    if (!entry) return;
    for (int slot = 0; slot < SAVE_DATA_SLOT_AMOUNT; ++slot) {
        const auto local = ReadStoredSlot(slot);
        const auto cloud = ParseOfflineJsonData(entry->slots[slot]);
        const bool cloudWins = cloud && (!local || cloud->totalLevelXP > local->totalLevelXP);
        if (cloudWins) SaveDataLocally(entry->slots[slot], slot);
    }
    store->LoadPrefsDataOffline(true);
}

void CloudSync::CheckTransitionToSaveSlotMobileCloud() {
    const std::string value = CloudValue();
    if (CloudEntry::Parse(value)) return;

    const std::optional<OldSave> cloud = OldSave::FromCloudValue(value);
    const auto beatsCloud = [&](const PlayerData_Storage_Per_Slot& game) {
        return !cloud || game.totalLevelXP >= cloud->slot.totalLevelXP;
    };
    // Once the settings are lost, slot 0 may hold a later game than the old save: it is weighed as any slot 0 is.
    if (StoredGlobalText().empty() && Trim(StoredSlotText(0)).empty()) {
        const std::optional<OldSave> local = OldSave::ReadLocal();
        if (local && beatsCloud(local->slot)) return Migrate(*local);
    } else {
        const auto local = ReadStoredSlot(0);
        if (local && beatsCloud(*local)) return SaveCloudDataMobile();
    }
    if (cloud) Migrate(*cloud);
}

void CloudSync::Migrate(const OldSave& old) {
    const std::optional<std::string> kept = old.TransitionToNewSaveFile();
    if (kept && !kept->empty())
        store->TellPlayer("popup-save-replaced-by-old-save", {{"{slot}", "1"}, {"{copy}", *kept}});
    SaveCloudDataMobile();
    store->LoadPrefsDataOffline(true);
}

void CloudSync::OnUserChange(const std::string& userId) {
    PlayerData_Storage_Global& global = store->global;
    LogInfo("LOGIN USER : {}", userId);
    LogInfo("LOCAL DATA USER : {}", global.loggedInUserId);

    newUserId.reset();
    // Games that were never uploaded belong to no account yet, and must not be replaced by one's.
    if (global.loggedInUserId.empty() || !global.isLoggedIn) {
        global.loggedInUserId = userId;
        LogInfo("SEBELOMNYA GAK NYIMPEN ID USER, TETEP PAKE LOCAL DATA");
    } else if (userId != global.loggedInUserId) {
        LogInfo("ID BEDA DENGAN SEBELOMNYA, AMBIL DARI CLOUD");
        newUserId = userId;
        isWriteWaiting = false;
        return ReadNewAccountInMenu();
    }
    ReportAccountToPublisher();
}

void CloudSync::ReadNewAccountInMenu() {
    if (newUserId && IsInMenu()) Cloud().Synchronize();
}

void CloudSync::TakeOverNewAccount() {
    const CloudEntry entry = ReadEntry();
    // An account whose games cannot be read at all begins with empty slots, and its text is kept on the device.
    const std::string cloudValue = CloudValue();
    const bool isEntryUnreadable = IsUnreadableCloudValue(cloudValue);
    const PlayerData_Storage_Global oldGlobal = store->global;
    UnreadKeys unread;
    std::optional<PlayerData_Storage_Global> cloudGlobal = ParseGlobalText(entry.global, &unread);
    // Damaged, not ours, or of a later version: the device's settings stay, and the next cloud write replaces these.
    const bool isUnreadable = !cloudGlobal && !Trim(entry.global).empty();
    if (cloudGlobal) store->ApplyGlobalData(std::move(*cloudGlobal));
    store->global.isLoggedIn = true;
    store->global.loggedInUserId = *newUserId;

    // In one write, so that no crash leaves one account's games under the other's name.
    Preferences::Entries texts{{GetPrefsKeyGlobal(), ToSaveText(store->global)}};
    // The account's settings, read in part or not at all, are kept on the device before the next cloud write
    // replaces them.
    std::optional<std::pair<std::string, std::string>> settingsCopy;
    const bool isNotReadWhole = isUnreadable || !unread.empty();
    if (isNotReadWhole) settingsCopy = CopyOfDamagedText(GetPrefsKeyGlobal(), entry.global);
    if (settingsCopy) texts.push_back(*settingsCopy);
    std::optional<std::pair<std::string, std::string>> entryCopy;
    if (isEntryUnreadable) entryCopy = CopyOfDamagedText(cloudDataKey, cloudValue);
    if (entryCopy) texts.push_back(*entryCopy);
    for (int slot = 0; slot < SAVE_DATA_SLOT_AMOUNT; ++slot) {
        // The old account's cloud copy may be behind the device.
        texts.emplace_back(GetPrefsKeySlot(slot) + "_previous_account", StoredSlotText(slot));
        texts.emplace_back(GetPrefsKeySlot(slot), entry.slots[slot]);
    }
    if (!Service<Preferences>().SetStrings(texts)) return store->ApplyGlobalData(oldGlobal);

    newUserId.reset();
    if (isNotReadWhole) store->TellOfAccountSettingsNotReadWhole(entry.global, unread);
    if (isEntryUnreadable) store->TellOfCloudTextUnreadable(cloudValue, true);
    store->DiscardUnsavedProgress();
    LogInfo("LOAD FROM CLOUD TOTAL XP : {}", store->slot.totalLevelXP);
    CloudLoginSystem::Instance()->ShowAccountChangesDetectedPopup();
    LogInfo("DONE LOAD DATA ACC BARU. ID {}", store->global.loggedInUserId);
    ReportAccountToPublisher();
}

void CloudSync::ReportAccountToPublisher() {
    if (!VelkorSDKHandler::HasInstance()) return;
    VelkorSDKHandler::WaitUntilInitialize([self = Ref<CloudSync>(this)] {
        if (self) self->UpdatePlayerAccountAsync();
    });
}

namespace {

/// Reports the cloud user to the publisher. A failure is logged and nothing is tried again.
velkor::Task<void> ReportPlayerAccount(std::string userId) {
    std::exception_ptr failure;
    try {
        co_await velkor::Velkor::Auth().UpdatePlayerAccountAsync(velkor::PlayerAccountData{.IngameRoleId = userId});
        LogInfo("Player account updated successfully");
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) co_return;
    try {
        std::rethrow_exception(failure);
    } catch (const velkor::VelkorException& error) {
        LogWarning("VelkorException: {} : {}", error.ErrorCode, error.what());
    } catch (const std::exception& error) {
        LogWarning("Exception: {}", error.what());
    }
}

} // namespace

void CloudSync::UpdatePlayerAccountAsync() {
    if (store->global.loggedInUserId.empty()) return LogInfo("No user logged on");
    velkor::Detach(ReportPlayerAccount(store->global.loggedInUserId));
}

} // namespace quellora
