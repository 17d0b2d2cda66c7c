/*
 * Plays several devices and accounts against one cloud and checks which game and which settings
 * survive. A test usually uploads an entry as another device, stores games on the first one, opens
 * the menu and logs in, then compares the experience of the three slots on both sides. Each game
 * carries its own amount of experience, which tells the games apart. Logging in needs an open
 * menu, and cloud work needs time to run before anything is compared.
 */
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "game/save/cloud_entry.h"
#include "game/save/cloud_login_system.h"
#include "game/save/save_fixture.h"
#include "game/ui/windows/ui_utility_manager.h"

namespace quellora {
namespace {

using XP = std::vector<float>;
// Stands for a slot without a readable game: TextOf turns it into an empty text, and XPOf returns
// it for text that doesn't parse.
constexpr float kNone = -1;

class CloudSave : public SaveFixture {
protected:
    static CloudStore& Cloud() { return Service<CloudStore>(); }
    static CloudLoginSystem& Login() { return *CloudLoginSystem::Existing(); }

    void OpenMenu() {
        Spawn("{CloudLoginSystem: {loginBtn: In, loggedInIndicator: Out}, children: [{name: In}, {name: Out}]}");
        Settle();
    }
    void LogIn() {
        // Needs OpenMenu first, since Login() dereferences the login system that the menu creates.
        Login().OnClickLogin();
        Settle();
    }
    /// Puts a value into an account as another device would, and starts the first device afresh.
    void Upload(const std::string& value, const std::string& user = "") {
        // Another device name means other preferences, so the upload leaves those of the first
        // device alone.
        SwitchOn("elsewhere");
        if (!user.empty()) Cloud().SwitchUser(user);
        // Synchronizes once before the value is set and once after, with two frames each time for
        // the cloud to answer.
        Cloud().Synchronize();
        Step(2);
        Cloud().SetString(cloudDataKey, value);
        Cloud().Synchronize();
        Step(2);
        // Starts the first device again. Its preferences lie on disk, so what it stored earlier is
        // still there.
        SwitchOn();
    }
    static std::string TextOf(float xp) { return xp == kNone ? "" : GameWithXP(xp); }
    static std::string Entry(const XP& xp) {
        // The uploaded settings have a field of view of 70 and the local ones 65, so a test can
        // tell whose settings are in use.
        return CloudEntry{ToSaveText(PlayerData_Storage_Global::Defaults(70)),
                          {TextOf(xp[0]), TextOf(xp[1]), TextOf(xp[2])}}
            .Text();
    }
    static void StoreLocally(const XP& xp, bool isLoggedIn) {
        PlayerData_Storage_Global global = PlayerData_Storage_Global::Defaults(65);
        global.isLoggedIn = isLoggedIn;
        // A known user id lets a test see whether the device still counts as belonging to its
        // first account.
        global.loggedInUserId = "local-player";
        for (int slot = 0; slot < 3; ++slot) SaveDataLocally(ToSaveText(global), TextOf(xp[slot]), slot);
    }

    static float XPOf(const std::string& text) {
        const auto game = ParseOfflineJsonData(text);
        return game ? game->totalLevelXP : kNone;
    }
    static XP LocalXP() { return {XPOf(StoredSlotText(0)), XPOf(StoredSlotText(1)), XPOf(StoredSlotText(2))}; }
    static XP CloudXP() {
        const std::optional<CloudEntry> entry = CloudEntry::Parse(Cloud().GetString(cloudDataKey));
        // An entry that doesn't parse gives an empty list, which differs from any list of three
        // slots, even one with three empty slots.
        return entry ? XP{XPOf(entry->slots[0]), XPOf(entry->slots[1]), XPOf(entry->slots[2])} : XP{};
    }
};

TEST_F(CloudSave, ASecondDeviceGetsAllThreeSlotsWhateverTheSignSays) {
    StoreLocally({1, 2, 3}, false);
    OpenMenu();
    EXPECT_FALSE(Store().global.isLoggedIn);
    // The name contains the mark that stands between the parts of an entry, so it checks that a
    // game's own text can't split the entry in the wrong place.
    Store().slot.warnetName = "A/===/B";
    LogIn();

    // This device has preferences of its own, so the three games it shows can only have come from
    // the cloud.
    SwitchOn("second");
    OpenMenu();
    EXPECT_TRUE(Store().global.isLoggedIn);
    EXPECT_EQ(LocalXP(), (XP{1, 2, 3}));
    EXPECT_EQ(Store().slot.warnetName, "A/===/B");
}

TEST_F(CloudSave, LoginKeepsTheGameWithMoreExperienceAndTheLocalOneOnATie) {
    Upload(Entry({9, 5, 1}));
    StoreLocally({4, kNone, 2}, false);
    // Slot 1 now ties with the cloud at 5. The money of 77 marks the local game, so the check at
    // the end shows which of the two was kept.
    SaveDataLocally(R"({"totalLevelXP":5,"money":77})", 1);
    OpenMenu();
    LogIn();
    // Slot by slot: 9 beats 4, the tie at 5 stays local, and 2 beats 1. Both sides end up with the
    // same three games.
    EXPECT_EQ(LocalXP(), (XP{9, 5, 2}));
    EXPECT_EQ(CloudXP(), (XP{9, 5, 2}));
    EXPECT_EQ(Store().slot.totalLevelXP, 9);
    EXPECT_EQ(Store().GetPlayerData(1).money, 77);
}

TEST_F(CloudSave, TheMenuGoesOnAndTheCloudIsUntouchedWhenItCannotBeRead) {
    Upload(Entry({9, 8, 7}));
    for (const auto failure : {CloudStore::Failure::SyncFails, CloudStore::Failure::SyncNeverEnds}) {
        SwitchOn();
        Cloud().failure = failure;
        OpenMenu();
        // The menu has to finish loading by itself even if the cloud gives no answer at all, and
        // the loader must be gone.
        EXPECT_TRUE(RunUntil([] { return Store().hasFinishedLoadSaveFile; }, 9));
        EXPECT_FALSE(UIUtilityManager::Instance()->IsLoaderUp());
        LogIn();
        RunFor(9);
        EXPECT_FALSE(Store().global.isLoggedIn);
        // A failed login goes back to its resting state, so the player can try again, as the last
        // part of the test does.
        EXPECT_EQ(Login().logInState, LoggingInState::NotLoggingIn);
    }
    Cloud().failure = CloudStore::Failure::None;
    LogIn();
    // The login that succeeds still finds the uploaded games, so the failed attempts wrote nothing
    // over them.
    EXPECT_EQ(CloudXP(), (XP{9, 8, 7}));
}

TEST_F(CloudSave, ASlotThatOnlyTheCloudHoldsIsNeverEmptiedAndIsAdopted) {
    Upload(Entry({1, 8, 7}));
    StoreLocally({2, kNone, kNone}, true);
    // Damaged text that mentions 99 experience. It must count as no game, or it would beat the
    // cloud's 7.
    SaveDataLocally("{\"totalLevelXP\":99, /===", 2);

    // Offline at first, so the write comes before the entry has been seen.
    Cloud().failure = CloudStore::Failure::SyncFails;
    OpenMenu();
    Store().SaveAllData({.saveToCloud = true});
    Settle();
    Cloud().failure = CloudStore::Failure::None;
    Store().SaveAllData({.saveToCloud = true});
    Settle();
    // Slot 0 goes up because 2 beats 1. Slots 1 and 2 have no readable game on the device, so the
    // cloud's stay.
    EXPECT_EQ(CloudXP(), (XP{2, 8, 7}));

    // Switching to a slot that is empty on the device brings up the game that only the cloud had.
    Store().SwitchSaveSlot(1);
    Settle();
    EXPECT_EQ(Store().slot.totalLevelXP, 8);
}

TEST_F(CloudSave, AnotherAccountIsNotWrittenToUntilItsSlotsAreTakenInTheMenu) {
    Upload(Entry({50, kNone, 70}), "guest");
    StoreLocally({1, 2, 3}, true);
    StartPlay();
    Settle();

    Cloud().SwitchUser("guest");
    // Saves twice, so that a refusal which held for the first write only would be noticed.
    for (int save = 0; save < 2; ++save) {
        Store().SaveAllData({.saveToCloud = true});
        Settle();
    }
    EXPECT_EQ(CloudXP(), (XP{50, kNone, 70}));
    EXPECT_EQ(Store().global.loggedInUserId, "local-player");

    // Loading a scene with a login system is what lets the device take over the new account.
    AddContent("lobby.scene", "{name: Lobby, entities: [{CloudLoginSystem: {loginBtn: ., loggedInIndicator: .}}]}");
    Scenes().Load("Lobby");
    Settle();
    // The account's slots replace the local ones whole. Nothing is compared by experience here:
    // slot 1 held a game with 2 and ends up empty.
    EXPECT_EQ(LocalXP(), (XP{50, kNone, 70}));
    EXPECT_EQ(Store().slot.totalLevelXP, 50);
    EXPECT_EQ(Store().global.fov, 70);
    EXPECT_EQ(ParseGlobalText(StoredGlobalText())->loggedInUserId, "guest");
}

TEST_F(CloudSave, ADamagedCloudValueOrOldSaveHarmsNoGameOnTheDevice) {
    const std::string good = Entry({9, 9, 9});
    const std::string wronglyTyped = R"({"totalLevelXP":"many","slotBeingUsed":-9,"handItemsList":{"ItemID":[]}})";
    // In turn: an entry cut in half, a million nested openings, a game with values of the wrong
    // types, and parts of the wrong kinds joined into an entry.
    const std::string damaged[] = {good.substr(0, good.size() / 2), std::string(1'000'000, '{'), wronglyTyped,
                                   "7/===/[]/===/null/===/" + wronglyTyped};
    for (const std::string& text : damaged) {
        // Shortened because one of the texts is a million characters long.
        SCOPED_TRACE(text.substr(0, 40));
        Upload(text);
        // The settings and slot 0 are emptied and the same damaged text is put in as the old save,
        // so it comes in from the device as well as from the cloud.
        Prefs().SetString(GetPrefsKeyGlobal(), "");
        Prefs().SetString(GetPrefsKeySlot(0), "");
        Prefs().SetString(MOBILE_PREFS_KEY, text);
        for (int slot : {1, 2}) SaveDataLocally(TextOf(5), slot);
        OpenMenu();
        LogIn();
        EXPECT_TRUE(Store().hasFinishedLoadSaveFile);
        // Slot 0 starts over with 0 experience, while the intact games in slots 1 and 2 come
        // through and are sent to the cloud.
        EXPECT_EQ(LocalXP(), (XP{0, 5, 5}));
        EXPECT_EQ(CloudXP(), (XP{0, 5, 5}));
    }
}

TEST_F(CloudSave, AnOldSingleSaveInTheCloudCompetesWithSlotZero) {
    // The old save has 5, so it wins against a local 4 and loses against a local 6.
    for (const auto& [localXP, winner] : {std::pair{4.0f, 5.0f}, {6.0f, 6.0f}}) {
        Upload(R"({"totalLevelXP":5})");
        StoreLocally({localXP, 2, kNone}, false);
        // Taken before the menu opens, so the copy that was set aside can be compared with the
        // exact earlier text.
        const std::string before = StoredSlotText(0);
        OpenMenu();
        LogIn();
        EXPECT_EQ(Store().slot.totalLevelXP, winner);
        EXPECT_EQ(CloudXP(), (XP{winner, 2, kNone}));
        // The game that lost is kept, not written over.
        if (winner != localXP) EXPECT_EQ(Prefs().GetString(GetPrefsKeySlot(0) + "_before_old_save"), before);
    }
}

TEST_F(CloudSave, AnOldSingleSaveIsNeverCarriedOverTheGameOfLostSettings) {
    StoreLocally({4, kNone, kNone}, false);
    // Only the settings are lost; slot 0 still holds its game. The old save has more experience, 9
    // against 4, and still must not take the slot.
    Prefs().SetString(GetPrefsKeyGlobal(), "");
    Prefs().SetString(MOBILE_PREFS_KEY, R"({"totalLevelXP":9})");
    OpenMenu();
    LogIn();
    EXPECT_EQ(LocalXP(), (XP{4, kNone, kNone}));
    EXPECT_FALSE(Prefs().HasKey(GetPrefsKeySlot(0) + "_before_old_save"));
    EXPECT_EQ(Prefs().GetString(MOBILE_PREFS_KEY), R"({"totalLevelXP":9})") << "the old save as it was";
    EXPECT_EQ(CloudXP(), (XP{4, kNone, kNone}));
}

/// Settings of another account that are read in part are applied as far as they can be read; those that cannot be read
/// at all leave the device's settings. Either way their text is kept on the device before the next cloud write replaces
/// it, and the player is told once.
TEST_F(CloudSave, AnotherAccountsSettingsNotReadWholeAreKeptOnTheDevice) {
    const Data settings = ParseJson(ToSaveText(PlayerData_Storage_Global::Defaults(70))).value();
    // Works on a copy, so each row has a single flaw. Set changes the value of a key, while Append
    // adds an entry, which for a key already present makes it appear twice.
    const auto with = [&](std::string_view key, Data value, bool isAdded = false) {
        Data damaged = settings;
        isAdded ? damaged.Append(key, std::move(value)) : damaged.Set(key, std::move(value));
        return WriteJson(damaged);
    };
    const std::string whole = WriteJson(settings);
    struct Row {
        const char* story;
        std::string text;
        // False for the rows whose settings can't be used at all; the device then keeps its own,
        // and the player gets a different message.
        bool isReadAtAll = true;
    };
    const Row rows[] = {
        {"a value of the wrong kind", with("bgmVol", "loud")},
        {"a number out of its range", with("fov", 500)},
        {"a key given twice", with("fov", 80, true)},
        {"a key of no record", with("keyOfNoRecord", 1, true)},
        {"cut short", whole.substr(0, whole.size() / 2), false},
        {"none of the keys of the settings", R"({"totalLevelXP":5})", false},
        {"of a later version", with("saveFormat", 99), false},
    };
    std::vector<std::string> told;
    // Messages to the player are written to the log, so listening there counts them without
    // looking at the screen.
    const LogListener hearing{[&](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ")) told.emplace_back(message);
    }};
    int account = 0;
    for (const auto& [story, text, isReadAtAll] : rows) {
        SCOPED_TRACE(story);
        // A new account for each row, so nothing uploaded for one row is met by the next.
        const std::string user = fmt::format("guest-{}", ++account);
        Upload(CloudEntry{text, {GameWithXP(50), "", ""}}.Text(), user);
        AddContent("lobby.scene", "{name: Lobby, entities: [{CloudLoginSystem: {loginBtn: ., loggedInIndicator: .}}]}");
        StoreLocally({1, 2, 3}, true);
        StartPlay();
        Settle();
        // Forgets what was said while the game started; only messages from the change of account
        // onward count.
        told.clear();
        Cloud().SwitchUser(user);
        Cloud().Synchronize();
        Settle();
        Scenes().Load("Lobby");
        Settle();
        // The game arrives even where the settings beside it are unreadable.
        EXPECT_EQ(Store().slot.totalLevelXP, 50) << "the account's game";
        if (!isReadAtAll) EXPECT_EQ(Store().global.fov, 65) << "the device's settings";
        Store().SaveAllData({.saveToCloud = true});
        Settle();
        EXPECT_NE(CloudEntry::Parse(Cloud().GetString(cloudDataKey))->global, text) << "the cloud's text is replaced";
        // Searches by value, so the test doesn't depend on the key under which the text is kept.
        // The text has to match exactly, not just in meaning.
        EXPECT_TRUE(std::ranges::any_of(Prefs().All(), [&](const auto& entry) { return entry.second == text; }))
            << "the account's settings are kept";
        ASSERT_EQ(told.size(), 1u) << fmt::format("{}", fmt::join(told, "\n"));
        EXPECT_NE(told[0].find(isReadAtAll ? "popup-settings-read-in-part" : "popup-settings-account-unreadable"),
                  std::string::npos)
            << told[0];
    }
}

TEST_F(CloudSave, ACloudTextThatCannotBeReadIsKeptOnTheDeviceBeforeItIsReplacedAndToldOnce) {
    const std::string good = Entry({9, 9, 9});
    // Half an entry, which can't be read as a whole.
    const std::string cut = good.substr(0, good.size() / 2);
    std::vector<std::string> told;
    const LogListener hearing{[&](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ")) told.emplace_back(message);
    }};
    const auto isKept = [&] {
        return std::ranges::any_of(Prefs().All(), [&](const auto& entry) { return entry.second == cut; });
    };
    const auto toldOnceOf = [&](std::string_view textID) {
        // A failed ASSERT leaves only this lambda, and the test goes on. Here it also guards the
        // access to told[0] below.
        ASSERT_EQ(told.size(), 1u) << fmt::format("{}", fmt::join(told, "\n"));
        EXPECT_NE(told[0].find(textID), std::string::npos) << told[0];
    };
    {
        SCOPED_TRACE("this account's, which the device's games replace");
        Upload(cut);
        StoreLocally({5, 5, 5}, false);
        OpenMenu();
        told.clear();
        LogIn();
        // With nothing readable in the cloud, the three local games are sent up as they are.
        EXPECT_EQ(CloudXP(), (XP{5, 5, 5}));
        EXPECT_TRUE(isKept());
        toldOnceOf("popup-cloud-unreadable");
    }
    {
        SCOPED_TRACE("another account's, which begins with empty slots");
        Upload(cut, "guest-9");
        AddContent("lobby.scene", "{name: Lobby, entities: [{CloudLoginSystem: {loginBtn: ., loggedInIndicator: .}}]}");
        StoreLocally({1, 2, 3}, true);
        StartPlay();
        Settle();
        told.clear();
        Cloud().SwitchUser("guest-9");
        Cloud().Synchronize();
        Settle();
        Scenes().Load("Lobby");
        Settle();
        EXPECT_TRUE(isKept()) << "kept in the write that takes the account";
        Store().SaveAllData({.saveToCloud = true});
        Settle();
        // This save comes after the account was taken in the lobby, so it may write to the cloud
        // and replaces the damaged text.
        EXPECT_NE(Cloud().GetString(cloudDataKey), cut) << "the cloud's text is replaced";
        EXPECT_TRUE(isKept());
        toldOnceOf("popup-cloud-account-unreadable");
    }
}

} // namespace
} // namespace quellora
