#include "game/save/offline_data_manager.h"

#include "engine/base/fields.h"
#include "engine/base/strings.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "engine/scene/scene.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/collections.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/items/world/placed_object_storage.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/challenges/daily_challenge_manager.h"
#include "game/save/cloud_entry.h"
#include "game/save/cloud_sync.h"
#include "game/save/gather_save.h"
#include "game/save/old_save.h"
#include "game/save/stored_saves.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

constexpr float kSavingLoaderSeconds = 2;

/// Said as the wait of a save that the player asked for ends, for the icon of the save itself is gone by then.
std::string SavedMessage() { return LanguageLibraryManager::GetText("save-done"); }

/// The statistic that counts the days.
constexpr int kCurrentDayStat = 0;

/// Like "18/12/2026 09:41:07 PM", in every locale.
std::string TimeStamp(std::chrono::sys_seconds time) {
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02} {}", unsigned(date.day()), unsigned(date.month()),
                       int(date.year()), std::chrono::make12(clock.hours()).count(), clock.minutes().count(),
                       clock.seconds().count(), std::chrono::is_am(clock.hours()) ? "AM" : "PM");
}

/// Why the last save did not take, for the player.
std::string FailedSaveText(int slot, bool wasTooLarge) {
    if (wasTooLarge) return "popup-save-failed-too-large";
    if (IsOfNewerFormat(StoredGlobalText()) || IsOfNewerFormat(StoredSlotText(slot))) return "popup-save-failed-newer";
    switch (Service<Preferences>().LastFailure()) {
    case Preferences::Failure::DiskFull: return "popup-save-failed-disk-full";
    case Preferences::Failure::InUse: return "popup-save-failed-in-use";
    default: return "popup-save-failed";
    }
}

/// The keys that were not read, as the player is shown them.
std::string UnreadList(const UnreadKeys& unread) {
    constexpr size_t kNamed = 4;
    std::string names;
    for (size_t i = 0; i < std::min(unread.size(), kNamed); ++i) names += (i == 0 ? "" : ", ") + unread[i];
    return unread.size() > kNamed ? names + ", …" : names;
}

/// Whether the scene's systems hold the game, rather than the store alone.
bool IsInPlay() { return GameManager::HasInstance() && GameManager::Instance()->isFinishLoading; }

} // namespace

REGISTER_COMPONENT(OfflineDataManager);

void OfflineDataManager::Describe(Fields& fields) {
    Singleton::Describe(fields);
    fields.Value("localSaveOnly", localSaveOnly);
    fields.Value("defaultFov", defaultFov);
    fields.Required("cloudSync", cloudSync);
    fields.Value("global", global);
    fields.Value("slot", slot);
    fields.Operation("SaveAllData", [this] { SaveAllData(); });
    fields.Operation("MarkSaveIsRequired", &OfflineDataManager::MarkSaveIsRequired);
    fields.Operation("ManualSave", &OfflineDataManager::ManualSave);
}

void OfflineDataManager::InitializeAwake() {
    global = PlayerData_Storage_Global::Defaults(defaultFov);
    slot = PlayerData_Storage_Per_Slot::NewGame();
}

void OfflineDataManager::OnStart() {
    Scenes().sceneLoaded.Add(this, [this] { ShowUntoldNotices(); });
    ResetAllData({.resetGlobal = true});
    // Once the settings are lost, slot 0 may hold a later game than the old save.
    if (StoredGlobalText().empty() && Trim(StoredSlotText(0)).empty()) {
        if (const std::optional<OldSave> old = OldSave::ReadLocal()) old->TransitionToNewSaveFile();
    }
    LoadGlobalData();
    if (const std::filesystem::path& aside = Service<Preferences>().SetAsideAs(); !aside.empty()) {
        TellOfSetAsideFile(aside);
    }
    LoadActiveSlot();
}

/// Says what became of the game in use, which the new file holds, or lacks, or holds damaged (told apart).
void OfflineDataManager::TellOfSetAsideFile(const std::filesystem::path& aside) {
    const int slotIndex = global.currUsedSlot;
    const char* told = ReadStoredSlot(slotIndex)                 ? "popup-save-file-set-aside-game-kept"
                       : Trim(StoredSlotText(slotIndex)).empty() ? "popup-save-file-set-aside-new-game"
                                                                 : "popup-save-file-set-aside";
    TellPlayer(told, {{"{copy}", aside.filename().string()}, {"{slot}", std::to_string(slotIndex + 1)}});
}

void OfflineDataManager::LoadGlobalData() {
    const std::string text = StoredGlobalText();
    UnreadKeys unread;
    std::optional<PlayerData_Storage_Global> record = ParseGlobalText(text, &unread);
    if (!record) {
        // Without the settings, the slot rows still tell which game was being played.
        global.currUsedSlot = LastPlayedSlot();
        if (IsOfNewerFormat(text)) {
            const std::optional<Data> newer = ParseSaveObject(text);
            const Data* version = newer ? newer->Find("lastSavedVersion") : nullptr;
            TellOnce("popup-settings-newer", {{"{version}", version && version->IsString() ? version->Text() : "?"},
                                              {"{slot}", std::to_string(global.currUsedSlot + 1)}});
        } else if (!Trim(text).empty()) {
            TellOfDamagedSettings();
        }
        return;
    }
    const std::optional<Data> stored = ParseSaveObject(text);
    const Data* slotBeingUsed = stored ? stored->Find("slotBeingUsed") : nullptr;
    const bool knowsItsSlot = slotBeingUsed && slotBeingUsed->IsNumber() && slotBeingUsed->AsDouble() >= 0 &&
                              slotBeingUsed->AsDouble() < SAVE_DATA_SLOT_AMOUNT;
    ApplyGlobalData(std::move(*record));
    if (!knowsItsSlot) global.currUsedSlot = LastPlayedSlot();
    if (!unread.empty()) TellOfDamagedSettings(unread);
    LogInfo("DONE LOAD GLOBAL");
}

void OfflineDataManager::TellOfDamagedSettings(const UnreadKeys& unread) {
    const KeptCopy copy = KeepDamagedText(GetPrefsKeyGlobal());
    if (copy.isStored && Contains(toldCopies, copy.key)) return;
    if (copy.isStored) toldCopies.push_back(copy.key);
    const std::string slotNumber = std::to_string(global.currUsedSlot + 1);
    if (!copy.isStored) {
        waitingCopies.push_back({GetPrefsKeyGlobal(), StoredGlobalText(), "popup-settings-damaged-kept-now", {}});
    }
    if (!unread.empty()) {
        return TellPlayer(copy.isStored ? "popup-settings-read-in-part" : "popup-settings-read-in-part-not-kept",
                          {{"{copy}", copy.key}, {"{values}", UnreadList(unread)}, {"{slot}", slotNumber}});
    }
    TellPlayer(copy.isStored ? "popup-settings-damaged" : "popup-settings-damaged-not-kept",
               {{"{copy}", copy.key}, {"{slot}", slotNumber}});
}

void OfflineDataManager::ApplyGlobalData(PlayerData_Storage_Global record) {
    global = std::move(record);
    global.ReplaceUnusableValues(PlayerData_Storage_Global::Defaults(defaultFov));
}

void OfflineDataManager::LoadActiveSlot() {
    if (localSaveOnly) {
        LoadPrefsDataOffline(true);
    } else {
        cloudSync->InitialLoadAfterLogin();
    }
}

void OfflineDataManager::LoadPrefsDataOffline(bool setFinishedLoad) {
    UnreadKeys unread;
    if (std::optional<PlayerData_Storage_Per_Slot> record = ReadStoredSlot(global.currUsedSlot, &unread)) {
        slot = std::move(*record);
        slot.ReplaceUnusableValues();
        loadedSlot = slot;
        loadedFloor.reset();
        isLoadedTextTold = !unread.empty();
        if (!unread.empty()) TellOfDamagedSlot(global.currUsedSlot, unread);
        RememberUnreadInSlot(std::move(unread));
    } else if (IsOfNewerFormat(StoredSlotText(global.currUsedSlot))) {
        TellOnce("popup-save-slot-newer",
                 {{"{slot}", std::to_string(global.currUsedSlot + 1)}, {"{version}", global.lastSavedVersion}});
    } else if (!Trim(StoredSlotText(global.currUsedSlot)).empty()) {
        TellOfDamagedSlot(global.currUsedSlot);
    }
    if (setFinishedLoad) hasFinishedLoadSaveFile = true;
}

void OfflineDataManager::TellOfDamagedSlot(int slotIndex, const UnreadKeys& unread, std::optional<std::string> text) {
    if (!text) text = StoredSlotText(slotIndex);
    const KeptCopy copy = KeepDamagedText(GetPrefsKeySlot(slotIndex), *text);
    if (copy.isStored && Contains(toldCopies, copy.key)) return;
    if (copy.isStored) toldCopies.push_back(copy.key);
    const std::string slotNumber = std::to_string(slotIndex + 1);
    if (!copy.isStored) {
        waitingCopies.push_back(
            {GetPrefsKeySlot(slotIndex), *text, "popup-save-slot-damaged-kept-now", {{"{slot}", slotNumber}}});
    }
    if (!unread.empty()) {
        return TellPlayer(copy.isStored ? "popup-save-slot-read-in-part" : "popup-save-slot-read-in-part-not-kept",
                          {{"{slot}", slotNumber}, {"{copy}", copy.key}, {"{values}", UnreadList(unread)}});
    }
    const char* told = !copy.isStored                                   ? "popup-save-slot-damaged-not-kept"
                       : IsLargerThanAnyGame(StoredSlotText(slotIndex)) ? "popup-save-slot-too-large"
                                                                        : "popup-save-slot-damaged";
    TellPlayer(told, {{"{slot}", slotNumber}, {"{copy}", copy.key}});
}

void OfflineDataManager::TellOfWhatLoadingReplaced() {
    if (!loadedSlot) return;
    PlayerData_Storage_Per_Slot loaded = *std::exchange(loadedSlot, std::nullopt);
    // Every write stamps the slot with its time and format, also one made before play, as the menu's: they are the
    // store's own, which no system gives back.
    loaded.timeStamp = slot.timeStamp;
    loaded.saveFormat = slot.saveFormat;
    // The clock does not go on from the hour saved: it starts the loaded game in the morning, or at nightfall.
    if (const DayNightManager* clock = DayNightManager::Existing())
        loaded.currTime = clock->StartingTimeFor(loaded.currTime);
    // Gathered as a save would, and put back: the next save gathers again.
    const PlayerData_Storage_Per_Slot taken = slot;
    const std::vector<ControlButtonSaveData> controls = global.controlBtnSaveDataList;
    GatherSystems(*this);
    GatherGeneral(slot);
    // The stored challenges' day may have ended while the game was closed: today's, and what the completed ones paid,
    // are the game's own.
    if (const DailyChallengeManager* challenges = DailyChallengeManager::Existing();
        challenges && challenges->WasResetAtLoad()) {
        loaded.dailyChallengeData = slot.dailyChallengeData;
        loaded.dailyChallengeMobileLastResetTimestamp = slot.dailyChallengeMobileLastResetTimestamp;
        loaded.money += static_cast<float>(challenges->PaidAtLoad());
    }
    // The items on the floor are put down a few at a time, while the game is played: they are weighed as they were
    // put down, once they all are.
    const PlacedObjectStorage* storage = PlacedObjectStorage::Existing();
    const std::optional<ItemGroundedWithSceneName> floor = storage ? storage->PutDownListGroundedItem() : std::nullopt;
    slot.groundItemsList = loaded.groundItemsList;
    if (floor) SaveListItemGround(floor->sceneName, floor->groundItemList);
    // A game left in the tutorial, which saves nothing, is still the new one that the menu wrote.
    const Data newGame = ToData(PlayerData_Storage_Per_Slot::NewGame());
    const UnreadKeys replaced = KeysNotHeldWhole(ToData(loaded), ToData(slot), &newGame);
    slot = taken;
    global.controlBtnSaveDataList = controls;
    if (storage && storage->IsLoading()) {
        loadedFloor = {global.currUsedSlot, StoredSlotText(global.currUsedSlot), loaded.groundItemsList};
        PlacedObjectStorage::WaitUntilInitialize(this, [this] { TellOfWhatFloorItemsReplaced(); });
    }
    if (replaced.empty()) return;
    LogWarning("Loading replaced what save {} held under {}", global.currUsedSlot + 1, UnreadList(replaced));
    isLoadedTextTold = true;
    CountAsDamaged(GetPrefsKeySlot(global.currUsedSlot));
    TellOfDamagedSlot(global.currUsedSlot, replaced);
}

void OfflineDataManager::TellOfWhatFloorItemsReplaced() {
    if (!loadedFloor || loadedFloor->slotIndex != global.currUsedSlot) return;
    const LoadedFloor loaded = *std::exchange(loadedFloor, std::nullopt);
    const PlacedObjectStorage* storage = PlacedObjectStorage::Existing();
    const std::optional<ItemGroundedWithSceneName> floor = storage ? storage->PutDownListGroundedItem() : std::nullopt;
    if (!floor) return;
    const std::vector<ItemGroundedWithSceneName> taken = std::exchange(slot.groundItemsList, loaded.items);
    SaveListItemGround(floor->sceneName, floor->groundItemList);
    const auto asRecord = [](const std::vector<ItemGroundedWithSceneName>& items) {
        Data record = Data::Map();
        record.Set("groundItemsList", ToData(items));
        return record;
    };
    const UnreadKeys replaced = KeysNotHeldWhole(asRecord(loaded.items), asRecord(slot.groundItemsList));
    slot.groundItemsList = taken;
    // A text that the player has heard of is kept whole already.
    if (replaced.empty() || std::exchange(isLoadedTextTold, true)) return;
    LogWarning("Loading replaced what save {} held under {}", loaded.slotIndex + 1, UnreadList(replaced));
    const std::string key = GetPrefsKeySlot(loaded.slotIndex);
    // A save made meanwhile gave the items as they were loaded: the text that held them is kept as it was.
    if (StoredSlotText(loaded.slotIndex) == loaded.text) CountAsDamaged(key);
    TellOfDamagedSlot(loaded.slotIndex, replaced, loaded.text);
}

void OfflineDataManager::TellOfAccountSettingsNotReadWhole(std::string_view text,
                                                           const std::vector<std::string>& unread) {
    const std::optional<std::string> copy = FindKeptCopy(GetPrefsKeyGlobal(), text);
    if (!copy || Contains(toldCopies, *copy)) return;
    DropOldestKeptCopies(GetPrefsKeyGlobal());
    toldCopies.push_back(*copy);
    const std::string slotNumber = std::to_string(global.currUsedSlot + 1);
    if (unread.empty())
        return TellPlayer("popup-settings-account-unreadable", {{"{copy}", *copy}, {"{slot}", slotNumber}});
    TellPlayer("popup-settings-read-in-part",
               {{"{copy}", *copy}, {"{values}", UnreadList(unread)}, {"{slot}", slotNumber}});
}

void OfflineDataManager::TellOfCloudTextUnreadable(std::string_view text, bool isOfAnotherAccount) {
    const std::optional<std::string> copy = FindKeptCopy(cloudDataKey, text);
    if (!copy || Contains(toldCopies, *copy)) return;
    DropOldestKeptCopies(cloudDataKey);
    toldCopies.push_back(*copy);
    TellPlayer(isOfAnotherAccount ? "popup-cloud-account-unreadable" : "popup-cloud-unreadable", {{"{copy}", *copy}});
}

void OfflineDataManager::TellOfCopiesKeptSince() {
    std::erase_if(waitingCopies, [this](WaitingCopy& waiting) {
        const std::optional<std::string> copy = FindKeptCopy(waiting.key, waiting.text);
        if (!copy) return false;
        toldCopies.push_back(*copy);
        waiting.substitutes.emplace_back("{copy}", *copy);
        TellPlayer(std::move(waiting.told), std::move(waiting.substitutes));
        return true;
    });
}

void OfflineDataManager::TellOnce(std::string textID, std::vector<std::pair<std::string, std::string>> substitutes) {
    const std::string told = fmt::format("{} {}", textID, substitutes.empty() ? "" : substitutes.front().second);
    if (Contains(toldCopies, told)) return;
    toldCopies.push_back(told);
    TellPlayer(std::move(textID), std::move(substitutes));
}

void OfflineDataManager::TellPlayer(std::string textID, std::vector<std::pair<std::string, std::string>> substitutes) {
    std::string values;
    for (const auto& [key, value] : substitutes) values += fmt::format(" {}={}", key, value);
    LogWarning("Told the player {}:{}", textID, values);
    untoldNotices.push_back({std::move(textID), std::move(substitutes)});
    ShowUntoldNotices();
}

void OfflineDataManager::ShowUntoldNotices() {
    if (untoldNotices.empty() || !GameManager::HasInstance()) return;
    GameManager::WaitUntilFinishLoadingScene(this, [this] {
        for (Notice& notice : std::exchange(untoldNotices, {})) {
            LanguageText::Substitutes substitutes;
            for (auto& [key, value] : notice.substitutes) substitutes.emplace_back(std::move(key), std::move(value));
            ShowForcedNotice(std::move(notice.textID), std::move(substitutes), PopUpType::Warning);
        }
    });
}

void OfflineDataManager::SwitchSaveSlot(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= SAVE_DATA_SLOT_AMOUNT) return LogError("there is no save slot {}", slotIndex);
    ResetAllData();
    hasFinishedLoadSaveFile = false;
    global.currUsedSlot = slotIndex;
    LoadActiveSlot();
}

void OfflineDataManager::DiscardUnsavedProgress() {
    const std::vector<std::string> flags = slot.genericSavedStringList;
    ResetAllData();
    LoadPrefsDataOffline(true);
    // These record choices of the first start, which the player should not be asked again.
    for (const std::string_view kept : {"HasSetLanguageFirstTime", "has-set-fov"}) {
        if (Contains(flags, kept)) AddOnce(slot.genericSavedStringList, kept);
    }
}

void OfflineDataManager::ResetAllData(ResetOptions options) {
    if (options.resetGlobal) {
        PlayerData_Storage_Global settings = PlayerData_Storage_Global::Defaults(global.fov);
        settings.currUsedSlot = global.currUsedSlot;
        settings.isLoggedIn = global.isLoggedIn;
        settings.loggedInUserId = global.loggedInUserId;
        global = std::move(settings);
        onBGMValueChanged.Invoke(global.bgmVol);
        OnSFXValueChanged.Invoke(global.sfxVol);
    }

    // The daily challenges' timing outlasts a new game.
    PlayerData_Storage_Per_Slot game = PlayerData_Storage_Per_Slot::NewGame();
    game.dailyChallengePcDayCounter = slot.dailyChallengePcDayCounter;
    game.dailyChallengeMobileLastResetTimestamp = slot.dailyChallengeMobileLastResetTimestamp;
    slot = std::move(game);
    loadedSlot.reset();
    loadedFloor.reset();
    isLoadedTextTold = false;
    RememberUnreadInSlot({});

    if (options.includeSave) SaveData(true);
}

SlotSummary OfflineDataManager::GetPlayerData(int slotIndex) {
    const std::optional<PlayerData_Storage_Per_Slot> game = ParseOfflineJsonData(StoredSlotText(slotIndex));
    if (!game) return {};
    const LaundryStatSaveData* day = FindBy(game->laundryStatsDataList, &LaundryStatSaveData::type, kCurrentDayStat);
    return {.days = day ? RoundToInt(day->value) : 0,
            .totalXP = RoundToInt(game->totalLevelXP),
            .rankIndex = game->laundryCurrTierIdx,
            .money = game->money,
            .timeStamp = game->timeStamp};
}

bool OfflineDataManager::SaveAllData(SaveOptions options) {
    if (IsSaveRefused(options)) return false;
    // Gathered now, a system that has not taken its part of the loaded game yet would give what it held before, and
    // then take that back as its part. The save waits until every one has.
    if (options.getAllData && GameManager::HasInstance() && GameManager::Instance()->IsSettingUp()) {
        PostponeSave(options);
        return false;
    }
    // A save that comes sooner writes over the text that was loaded.
    if (IsInPlay()) TellOfWhatLoadingReplaced();
    if (options.getAllData && IsInPlay()) GatherSystems(*this);
    SaveGeneral();

    // What was not gathered is still unsaved, and the next autosave must catch it.
    const bool staysRequired = isSaveRequired && !options.getAllData && IsInPlay();
    if (!SaveData(options.saveToCloud)) {
        // Kept dirty, so that the next autosave tries again.
        isSaveRequired = true;
        if (!std::exchange(hasToldOfFailedSave, true) && IsInPlay())
            ShowForcedRefusal(FailedSaveText(global.currUsedSlot, wasTooLargeToSave));
        return false;
    }
    hasToldOfFailedSave = false;
    isSaveRequired = staysRequired;
    // Only once it is on the disk.
    if (options.showAutoSaveIcon && IsInPlay()) UIUtilityManager::Instance()->ShowAutoSaveIcon();
    return true;
}

void OfflineDataManager::PostponeSave(SaveOptions options) {
    isSaveRequired = true;
    const bool isWaiting = postponedSave.has_value();
    const SaveOptions waiting = postponedSave.value_or(SaveOptions{});
    postponedSave = SaveOptions{.saveToCloud = waiting.saveToCloud || options.saveToCloud,
                                .showAutoSaveIcon = waiting.showAutoSaveIcon || options.showAutoSaveIcon,
                                .forceSaveEvenWhenLaundryOpen =
                                    waiting.forceSaveEvenWhenLaundryOpen || options.forceSaveEvenWhenLaundryOpen};
    if (isWaiting) return;
    StartRoutine([this]() -> Routine {
        co_await Until([] { return !GameManager::HasInstance() || !GameManager::Instance()->IsSettingUp(); });
        const std::optional<SaveOptions> asked = std::exchange(postponedSave, std::nullopt);
        if (asked && GameManager::HasInstance()) SaveAllData(*asked);
    });
}

bool OfflineDataManager::IsSaveRefused(SaveOptions options) const {
    if (QuestManager::InTutorial()) return true;

    if (LaundryManager::IsShopOpen() && !options.forceSaveEvenWhenLaundryOpen) return true;

    // The placeholder game in memory would be written over the player's.
    return !hasFinishedLoadSaveFile;
}

void OfflineDataManager::SaveGeneral() {
    global.lastSavedVersion = Service<DeviceInfo>().version;
    if (!IsInPlay()) return;
    GatherGeneral(slot);
}

bool OfflineDataManager::SaveData(bool saveToCloud) {
    global.saveFormat = kSaveFormat;
    slot.saveFormat = kSaveFormat;
    slot.isWarnetOpen = false;
    slot.timeStamp = TimeStamp(Service<WallClock>().LocalNow());
    std::string slotText = ToSaveText(slot);
    // The next start would set it aside unread: the last save that it can read stays instead.
    wasTooLargeToSave = IsLargerThanAnyGame(slotText);
    if (wasTooLargeToSave) {
        LogWarning("The game has grown to {} bytes, more than a save may hold, and is not written", slotText.size());
        return false;
    }
    if (!SaveDataLocally(ToSaveText(global), std::move(slotText), global.currUsedSlot)) return false;
    TellOfCopiesKeptSince();
    if (saveToCloud) cloudSync->SaveCloudDataMobile();

    isSaveRequired = false;
    if (auto* game = GameManager::Existing()) game->ResetAutoSaveTimer();
    return true;
}

void OfflineDataManager::AutoSave() {
    if (isSaveRequired) SaveAllData();
}

void OfflineDataManager::ManualSave() {
    if (!SaveOnPlayerRequest({.saveToCloud = true, .showAutoSaveIcon = true})) return;
    const Ref<GameInputManager> context = GameInputManager::Existing();
    if (context) context->isEscapeDisabled = true;
    const auto enableEscape = [context] {
        if (context) context->isEscapeDisabled = false;
    };
    UIUtilityManager::Instance()->StartLoaderScreen(kSavingLoaderSeconds, SavedMessage(), enableEscape, true);
}

void OfflineDataManager::SaveAtSavePoint() {
    if (!SaveOnPlayerRequest({.showAutoSaveIcon = true})) return;
    UIUtilityManager::Instance()->StartLoaderScreen(kSavingLoaderSeconds, SavedMessage(), {}, true);
}

bool OfflineDataManager::SaveOnPlayerRequest(SaveOptions options) {
    if (IsSaveRefused(options)) {
        ShowForcedRefusal("popup-cannot-save-now");
        return false;
    }
    // A failed write has said so itself, once; a player who asks again hears it again.
    hasToldOfFailedSave = false;
    return SaveAllData(options);
}

void OfflineDataManager::SetBGMVol(float value) {
    global.bgmVol = value;
    onBGMValueChanged.Invoke(value);
}

void OfflineDataManager::SetSFXVol(float value) {
    global.sfxVol = value;
    OnSFXValueChanged.Invoke(value);
}

void OfflineDataManager::SetLanguageUsed(Language value) {
    global.languageUsed = value;
    onLanguagedChanged.Invoke(value);
}

} // namespace quellora
