#pragma once

#include "game/core/singleton.h"
#include "game/save/records/global_record.h"
#include "game/save/records/slot_record.h"

namespace quellora {

class CloudSync;

struct SaveOptions {
    /// Pull the live state of every system first. Without it a purchase is charged but not stored.
    bool getAllData = true;
    /// Also update the cloud copy, if the player is logged in.
    bool saveToCloud = false;
    bool showAutoSaveIcon = false;
    bool forceSaveEvenWhenLaundryOpen = false;
};

struct ResetOptions {
    /// Write the new game at once, also to the cloud.
    bool includeSave = false;
    /// Reset the settings too, apart from the field of view.
    bool resetGlobal = false;
};

/// What the slot screen shows. All empty for a slot that was never played.
struct SlotSummary {
    int days = 0;
    int totalXP = 0;
    int rankIndex = 0;
    float money = 0;
    std::string timeStamp{};
};

/// The save store: the settings and the current game in memory, and their way to and from the preferences.
class OfflineDataManager final : public Singleton<OfflineDataManager> {
public:
    void Describe(Fields& fields) override;

    /// False when nothing was written: in the tutorial, while the shop is open, or on a full disk.
    bool SaveAllData(SaveOptions options = {});
    /// Has the next autosave write. Cheap, so call it after every change worth keeping.
    void MarkSaveIsRequired() { isSaveRequired = true; }
    bool IsSaveRequired() const { return isSaveRequired; }
    void AutoSave();
    // The pause screen's button and the world's save points. Both tell the player how it went.
    void ManualSave();
    void SaveAtSavePoint();

    void ResetAllData(ResetOptions options = {});
    /// Does not save the slot that is left.
    void SwitchSaveSlot(int slotIndex);
    /// Puts the stored text of the current slot into memory; without one the memory stays as it is.
    void LoadPrefsDataOffline(bool setFinishedLoad);
    /// Goes back to the last save, so that a later write cannot store half of an unsaved day.
    void DiscardUnsavedProgress();
    /// Takes over a stored or cloud copy of the settings, without their change events.
    void ApplyGlobalData(PlayerData_Storage_Global record);
    static SlotSummary GetPlayerData(int slotIndex);
    CloudSync& Cloud() const { return *cloudSync; }

    // Each setter raises its event, also when the value is unchanged.
    float BGMVol() const { return global.bgmVol; }
    float SFXVol() const { return global.sfxVol; }
    Language LanguageUsed() const { return global.languageUsed; }
    void SetBGMVol(float value);
    void SetSFXVol(float value);
    void SetLanguageUsed(Language value);

    // Registries, for things in the world that keep a value without a save step of their own.
    void SaveGenericFloatWithId(std::string_view id, float value);
    /// -1 when there is none.
    float LoadGenericFloatWithId(std::string_view id) const;
    void SaveListItemGround(std::string_view sceneName, std::vector<ItemGroundedWithPropertiesSaveData> groundItems);
    std::vector<ItemGroundedWithPropertiesSaveData> GetListItemGroundThisScene(std::string_view sceneName) const;
    /// Chests and surfaces that are not listed keep their entries: they stand in other scenes.
    void SaveChest(const std::vector<ChestSaveData>& chestList);
    void SavePaintableSurfaceData(const std::vector<PaintableSurfaceSaveData>& dataList);
    void SaveDemolishObject(std::string_view id, int currHit);
    int LoadDemolishObject(std::string_view id) const;
    void SaveGenericThrowableSystem(std::string_view id, std::vector<int> itemThrown);
    std::optional<std::vector<int>> LoadGenericThrowableSystem(std::string_view id) const;

    PlayerData_Storage_Global global;
    PlayerData_Storage_Per_Slot slot;
    /// Until this is set, `slot` is not the player's game.
    bool hasFinishedLoadSaveFile = false;

    /// Once the gameplay scene's systems have taken the game, or before a save that comes sooner: what they hold
    /// differently from what was loaded, their loading replaced (a list given one key twice, a tier beyond the last),
    /// and the player hears of it as of damage. The items on the floor are weighed as they were put down, once they
    /// all are; the player hears of one loaded text once.
    void TellOfWhatLoadingReplaced();
    /// For settings of another cloud account, once their copy is stored: read in part, or, with nothing `unread`,
    /// not read at all, so that the device's settings stay.
    void TellOfAccountSettingsNotReadWhole(std::string_view text, const std::vector<std::string>& unread);
    /// For the cloud's text that could not be read as games, once its copy is stored: that of another account that
    /// was signed in to, which then begins with empty slots, or the one that this device's games replace.
    void TellOfCloudTextUnreadable(std::string_view text, bool isOfAnotherAccount);

    /// A message for the player, logged at once and shown once the gameplay scene can show it.
    void TellPlayer(std::string textID, std::vector<std::pair<std::string, std::string>> substitutes = {});

    Event<float> onBGMValueChanged;
    Event<float> OnSFXValueChanged;
    Event<Language> onLanguagedChanged;

private:
    void InitializeAwake() override;
    void OnStart() override;

    void LoadGlobalData();
    void LoadActiveSlot();
    bool IsSaveRefused(SaveOptions options) const;
    /// Until every system has taken its part of the game that was handed out. Saves asked for meanwhile become one.
    void PostponeSave(SaveOptions options);
    bool SaveOnPlayerRequest(SaveOptions options);
    void SaveGeneral();
    bool SaveData(bool saveToCloud);
    /// With `unread`, the rest of the text was read.
    /// With `text`, that one is kept rather than what the slot holds now.
    void TellOfDamagedSlot(int slotIndex, const std::vector<std::string>& unread = {},
                           std::optional<std::string> text = std::nullopt);
    void TellOfWhatFloorItemsReplaced();
    void TellOfDamagedSettings(const std::vector<std::string>& unread = {});
    void TellOfSetAsideFile(const std::filesystem::path& aside);
    /// Names the copies of damaged texts that no write could keep when they were found, once a save has kept them.
    void TellOfCopiesKeptSince();
    /// Says it only once in a run.
    void TellOnce(std::string textID, std::vector<std::pair<std::string, std::string>> substitutes);
    void ShowUntoldNotices();

    /// A damaged text that could not be kept aside when it was found.
    struct WaitingCopy {
        std::string key;
        std::string text;
        std::string told;
        std::vector<std::pair<std::string, std::string>> substitutes;
    };

    struct Notice {
        std::string textID;
        std::vector<std::pair<std::string, std::string>> substitutes;
    };

    /// Loading never asks the cloud.
    bool localSaveOnly = false;
    /// Degrees, until the settings screen has chosen one.
    float defaultFov = 65;
    Ref<CloudSync> cloudSync;
    bool isSaveRequired = false;
    std::optional<SaveOptions> postponedSave;
    /// Until a save succeeds again, so that a failing autosave speaks once.
    bool hasToldOfFailedSave = false;
    /// Whether the last save failed for a game larger than a save may hold.
    bool wasTooLargeToSave = false;
    std::vector<Notice> untoldNotices;
    /// The game as it was loaded, until the gameplay scene's systems have taken it.
    std::optional<PlayerData_Storage_Per_Slot> loadedSlot;
    /// Whether the player has heard of the text that was loaded, which is then kept.
    bool isLoadedTextTold = false;
    /// The items on the floor as they were loaded, until they are all down.
    struct LoadedFloor {
        int slotIndex = 0;
        std::string text;
        std::vector<ItemGroundedWithSceneName> items;
    };
    std::optional<LoadedFloor> loadedFloor;
    /// The kept copies, and the other things, that the player has heard of.
    std::vector<std::string> toldCopies;
    std::vector<WaitingCopy> waitingCopies;
};

} // namespace quellora
