/*
 * Plays the game from its splash screen through the menu, the settings, the save slots and the
 * first scene by clicks, keys and teleports, then checks what the player would see and what the
 * saves hold. The fixture's helpers chain: Launch starts at the splash and answers the language
 * question, Play goes on into the town, and EarnAndLeave and SwitchTo return to the menu by way of
 * EnterMenu. A restart is played by starting at the splash or in the main scene again within one
 * test, so that what still holds afterwards has come through stored data. Options such as the
 * platform or the cloud folder are set before the start that is to go by them.
 */
#include "engine/animation/virtual_camera.h"
#include "engine/audio/audio_source.h"
#include "engine/input/input_action.h"
#include "engine/platform/cloud_store.h"
#include "engine/platform/device_info.h"
#include "engine/platform/preferences.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/render_settings.h"
#include "engine/scene/scene.h"
#include "engine/timing/clock.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/clock/day_night_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/input/input_manager.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/save/stored_saves.h"
#include "game/sdk/velkor_sdk_handler.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/menu/main_menu_manager.h"
#include "game/ui/settings/control_button_entry.h"
#include "game/ui/settings/settings_script.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "sdk/core/velkor_config.h"
#include "support/game_test.h"
#include "support/late_game.h"
#include "support/save_damage.h"

namespace quellora {

namespace {

class JourneyMenu : public GameTest {
protected:
    // Dereferences the instance without a check, so it may be called only while the manager
    // exists. Shortly after the splash screen starts it does not exist yet, as the first test
    // shows.
    static OfflineDataManager& Store() { return *OfflineDataManager::Instance(); }

    void WaitForMenu() {
        // The order of the two conditions matters: Store() needs its manager, so it is reached
        // only once the menu exists.
        player.WaitUntil([] { return MainMenuManager::HasInstance() && Store().hasFinishedLoadSaveFile; }, "the menu");
        player.Wait(3);
    }

    /// Answers the language question if it is asked.
    void EnterMenu() {
        // The question is asked on a first start and not after it has been answered, so the click
        // depends on the pop-up. That lets the same helper serve a fresh launch, a later one and a
        // change of slot.
        WaitForMenu();
        if (Find("Language Pop-up").IsActive()) player.Click("Confirm Language");
    }

    void Launch() {
        StartAtSplash();
        EnterMenu();
    }

    // Needs the menu with no window over it, as EnterMenu leaves it. The manager's existence alone
    // is not enough to go on, since the loading screen can still be up at that moment.
    void Play() {
        player.Click("Play Button");
        player.WaitUntil([] { return GameManager::HasInstance() && !SceneLoadManager::IsLoadingScreenUp(); },
                         "the town");
        player.Wait(1);
    }

    // Call it in the town with no panel open, because its Escape has to open the pause panel that
    // holds the leave button. Leaving this way is expected to store the amount:
    // SlotsStayApartAndResetNeedsItsWord finds it in the slot afterwards.
    void EarnAndLeave(float money) {
        // Nothing is saved in the tutorial.
        QuestManager::Instance()->SkipAllQuests();
        GameManager::Instance()->SetCurrency(MoneyType::Lp, money);
        player.Press(Key::Escape);
        player.Click("Pause Leave");
        EnterMenu();
    }

    void SwitchTo(std::string_view slot) {
        player.Click("Slots Button");
        player.Click(slot);
        // Without this wait, EnterMenu's condition could still be met by the menu that stood there
        // before the click.
        player.Wait(2.5f);
        EnterMenu();
    }

    // The pause between the teleport and the key gives the game time to notice what the player now
    // stands at. E interacts only under the default bindings; after the swap made in the rebinding
    // test it would jump.
    void Use(std::string_view name) {
        player.Teleport(Find(name));
        player.Wait(0.5f);
        player.Press(Key::E);
    }

    void OpenSettingsFromPause() {
        player.Press(Key::Escape);
        player.Click("Pause Settings");
    }

    // One Escape takes back one level: from the layout editor to the settings, and from there to
    // the pause panel. With nothing open it brings the pause panel up instead.
    void Back() {
        player.Press(Key::Escape);
        player.Wait(0.5f);
    }

    // Compares the keyboard's binding only, whatever other devices the action has. The result is
    // dereferenced unchecked, so the action must have a keyboard binding.
    static std::string KeyOf(const InputAction* action) { return action->FindBinding("<Keyboard>")->DisplayString(); }
};

TEST_F(JourneyMenu, FirstLaunchLeadsFromTheSplashScreenToTheHouse) {
    StartAtSplash();
    player.Wait(0.2f);
    EXPECT_FALSE(OfflineDataManager::HasInstance());

    WaitForMenu();
    EXPECT_FALSE(GameManager::HasInstance());
    // The manager has several music sources, so it is enough that one of them plays.
    EXPECT_TRUE(std::ranges::any_of(AudioManager::Instance()->AudioSourceBGMs(),
                                    [](const AudioSource* music) { return music->IsPlaying(); }));
    EXPECT_EQ(Find("Language List").Get<Dropdown>()->Options().size(), 26u);
    player.Click("Language List");
    player.Click("ไทย");
    // Every language is whole, so Thai shows in Thai and the menu has no warning that texts will be English.
    EXPECT_TRUE(player.Sees(LanguageLibraryManager::GetText("settings-title", Language::Thai)));
    EXPECT_FALSE(player.Sees(LanguageLibraryManager::GetText("language-unfinished", Language::Thai)));
    player.Click("Language List");
    player.Click("Bahasa Indonesia");
    EXPECT_TRUE(player.Sees("Pengaturan"));
    EXPECT_FALSE(player.Sees("belum selesai"));
    // The window is confirmed by its Indonesian caption, which fails if the button itself kept
    // another language.
    player.Click("Lanjut");

    Play();
    EXPECT_TRUE(player.Sees("Senin"));
    EXPECT_TRUE(player.Sees("07:00"));
    EXPECT_LT(glm::distance(Flat(Find("Player").Position()), Find("Player Spawn").Position()), 0.5f);

    // The second start finds the language already answered and does not ask again, while the news
    // keeps its unread mark until it is opened.
    StartAtSplash();
    WaitForMenu();
    EXPECT_FALSE(Find("Language Pop-up").IsActive());
    EXPECT_TRUE(Find("News Button/Unread").IsActive());
    player.Click("Kabar terbaru");
    EXPECT_FALSE(Find("News Button/Unread").IsActive());
}

TEST_F(JourneyMenu, WhatIsNewAnnouncesAsComingOnlyWhatTheGameLacks) {
    StartAtSplash();
    WaitForMenu();
    player.Click("Confirm Language");
    player.Click("News Button");
    // The same two headings are looked for on both tabs: present among the news, absent from what
    // is still to come. A feature listed on both would fail the second loop.
    for (const char* there : {"Helping hands", "More than laundry"}) EXPECT_TRUE(player.Sees(there)) << there;
    player.Click("Upcoming Tab");
    for (const char* there : {"Helping hands", "More than laundry"}) EXPECT_FALSE(player.Sees(there)) << there;
    EXPECT_TRUE(player.Sees("The next chapter"));
    EXPECT_TRUE(Find("Quit Button").IsActive()) << "a desktop's game is left from its menu";

    // Set before the splash is started again, so that the menu built by that start goes by the new
    // platform.
    game.options.platform = PlatformKind::Mobile;
    StartAtSplash();
    WaitForMenu();
    EXPECT_FALSE(Find("Quit Button").IsActive()) << "a phone's app is left from the phone";
}

TEST_F(JourneyMenu, TheUserIdLineNamesThePublishersIdOnceSignedInAndStaysEmptyOffline) {
    // Looks the label up at each call, because the second launch below builds the menu anew and a
    // kept reference would belong to the old one.
    const auto line = [] { return Find("User Id").Get<Label>()->Text(); };
    Launch();
    WaitForThePublisher();
    player.Frames(2);
    EXPECT_EQ(line(), "User ID : " + VelkorSDKHandler::Existing()->UserID);

    // No publisher answers: the game plays offline, and there is no id to name.
    game.options.publisher = PublisherMode::None;
    // Launch and splash are two calls here instead of StartAtSplash, so that the hosts are
    // redirected after the first and before the second brings up the menu.
    game.Launch();
    velkor::VelkorHosts::PointAllAt("http://127.0.0.1:9");
    game.LoadSplash();
    EnterMenu();
    player.Wait(5);
    // The handler exists offline too, so its flag has to be asked; its mere presence says nothing
    // about being signed in.
    EXPECT_FALSE(VelkorSDKHandler::Existing()->SDKInitialize);
    EXPECT_EQ(line(), "");
}

/// The first window's answer has the focus: its confirm keeps the language offered and leads on to the menu, where the
/// pad's confirm first shows where the focus begins and the keys' arrows move it there.
class JourneyMenuAlone : public JourneyMenu, public testing::WithParamInterface<std::vector<const char*>> {};

TEST_P(JourneyMenuAlone, StartsTheGameFromTheFirstWindow) {
    StartAtSplash();
    WaitForMenu();
    ASSERT_TRUE(Find("Language Pop-up").IsActive());
    // No helper answers the question here, so each step towards the town comes from the one
    // device. For the keys, enter confirms the language, the down arrow brings the focus into the
    // menu and the second enter plays.
    for (const char* path : GetParam()) {
        player.Press(*Control::FromPath(path));
        player.Wait(0.5f);
    }
    EXPECT_EQ(Store().LanguageUsed(), Language::English);
    player.WaitFor("Monday");
}

// Each case is named after the device of its first path, so a second list that began with a
// keyboard path would be named ByKeys again. Names within a suite must be unique.
INSTANTIATE_TEST_SUITE_P(
    , JourneyMenuAlone,
    testing::Values(std::vector{"<Gamepad>/buttonSouth", "<Gamepad>/buttonSouth", "<Gamepad>/buttonSouth"},
                    std::vector{"<Keyboard>/enter", "<Keyboard>/downArrow", "<Keyboard>/enter"}),
    [](const auto& info) { return std::string(info.param.front()).starts_with("<Gamepad>") ? "ByGamepad" : "ByKeys"; });

/// A language picked from the list by the mouse leaves the first window's answer its focus, so that the keys' or the
/// pad's confirm goes on at once.
class JourneyMenuPickedByMouse : public JourneyMenu, public testing::WithParamInterface<const char*> {};

TEST_P(JourneyMenuPickedByMouse, TheFirstWindowStillAnswersTheConfirm) {
    StartAtSplash();
    WaitForMenu();
    player.Click("Language List");
    player.Click("Bahasa Indonesia");
    // Checked before the press, so that a failure tells a lost focus from a confirm that was
    // ignored.
    EXPECT_TRUE(Find("Confirm Language").Get<Widget>()->HasFocus());
    player.Press(*Control::FromPath(GetParam()));
    player.Wait(0.5f);
    EXPECT_FALSE(Find("Language Pop-up").IsActive());
    EXPECT_EQ(Store().LanguageUsed(), Language::Indonesia);
}

INSTANTIATE_TEST_SUITE_P(, JourneyMenuPickedByMouse, testing::Values("<Keyboard>/enter", "<Gamepad>/buttonSouth"),
                         [](const auto& info) {
                             return std::string(info.param).starts_with("<Gamepad>") ? "ByGamepad" : "ByKeys";
                         });

TEST_F(JourneyMenu, ADesktopStartsSharpEvenAfterQuittingAtTheFirstQuestion) {
    // Neither run answers the language question, so the second starts from whatever an abandoned
    // first start left stored. Lower values written in the first run would show up in the second.
    for (int run = 0; run < 2; ++run) {
        StartAtSplash();
        WaitForMenu();
        const QualitySettings& quality = Service<QualitySettings>();
        EXPECT_EQ(quality.renderScale, 1);
        EXPECT_EQ(quality.textureMipLimit, 0);
        EXPECT_GT(quality.shadowDistance, 0);
        EXPECT_EQ(Store().global.lighting, 1);
    }
}

TEST_F(JourneyMenu, SettingsReturnToThePausePanelAndSurviveARestart) {
    // The tutorial refuses every save of the game.
    game.playsTutorial = true;
    StartInMainScene();
    // Kept as a number, since the camera read after the restart is another one. It is taken before
    // the quality is lowered, so that the later comparison has the longer distance to go by.
    const float longestView = Camera::Main()->farClip;
    OpenSettingsFromPause();
    player.Click(Find("Music/Less"));
    player.Click(Find("Field of View/More"));
    player.Click("Graphics Tab");
    // Two steps down reach the preset with a render scale of 0.5. One click on More then makes it
    // 0.6, which no longer fits that preset, so the quality is shown as custom.
    player.Click(Find("Quality/Option/Previous"));
    player.Click(Find("Quality/Option/Previous"));
    EXPECT_EQ(Service<QualitySettings>().renderScale, 0.5f);
    player.Click(Find("Render Scale/More"));
    EXPECT_TRUE(player.Sees("Custom"));
    Back();
    EXPECT_FALSE(Find("Settings Screen").IsActive());
    EXPECT_TRUE(Find("Pause Panel").IsActive());
    // The game has to stay halted: closing the settings gives back the pause panel and not the
    // running game.
    EXPECT_EQ(Time().Scale(), 0);

    StartInMainScene();
    player.Wait(1);
    EXPECT_FLOAT_EQ(Store().BGMVol(), 0.8f);
    EXPECT_NEAR(Camera::Main()->fieldOfView, 66, 0.1f);
    EXPECT_LT(Camera::Main()->farClip, longestView);
    EXPECT_FLOAT_EQ(Service<QualitySettings>().renderScale, 0.6f);
    // The texture limit and the shadows are still those of the preset picked before the render
    // scale was changed, so a custom quality keeps the rest of its starting preset across the
    // restart.
    EXPECT_EQ(Service<QualitySettings>().textureMipLimit, 1);
    EXPECT_EQ(Service<QualitySettings>().shadowDistance, 0);
}

TEST_F(JourneyMenu, ASwitchsWordsWorkItAsTheSwitchDoes) {
    StartInMainScene();
    OpenSettingsFromPause();
    const auto lit = [] { return Find("Head Bob/Switch/Switched On").IsActive(); };
    // The starting state is read, not assumed, so the test holds for either default. The second
    // click shows that the caption toggles and does not merely set one state.
    const bool before = lit();
    player.Click(Find("Head Bob/Caption"));
    EXPECT_NE(lit(), before);
    player.Click(Find("Head Bob/Caption"));
    EXPECT_EQ(lit(), before);
}

TEST_F(JourneyMenu, EveryCameraSeesFurtherWithEachViewDistance) {
    StartInMainScene();
    PlayerScript& viewer = *PlayerScript::Instance();
    Entity& shot = Find("PC Camera");
    shot.SetActive(true);
    float shorter = 0;
    for (int preset = 0; preset < 3; ++preset) {
        SettingsScript::Instance()->SetGraphicsQuality(preset);
        const float farClip = viewer.playerCamera->farClip;
        // std::exchange stores this preset's distance and returns the one before it. The strict
        // comparison therefore begins at 0 and then demands a rise from preset 0 to 1 and from 1
        // to 2.
        EXPECT_GT(farClip, std::exchange(shorter, farClip));
        EXPECT_EQ(shot.Get<VirtualCamera>()->farClip, farClip);
        // A distance of 5 overrides the preset and a negative one lifts the override. The camera
        // must then be back at the current preset's distance, not at that of an earlier pass.
        viewer.OverrideCameraViewDistance(5);
        viewer.OverrideCameraViewDistance(-1);
        EXPECT_EQ(viewer.playerCamera->farClip, farClip);
    }
}

TEST_F(JourneyMenu, ARefusedSaveSaysSoAndLeavingThenForgetsTheWholeShift) {
    Launch();
    Play();
    // The tutorial saves nothing, so without this there would be no stored text to compare with.
    QuestManager::Instance()->SkipAllQuests();
    Store().SaveAllData();
    // Taken while the shop is still closed. Each refused save below must leave the slot exactly at
    // this text.
    const std::string saved = StoredSlotText(0);
    LaundryManager::Instance()->SetLaundryOpen(true);
    LaundryManager::Instance()->SetShiftState(LaundryShiftStateEnum::InProgress);
    // Put straight into the live data as a mark of the unsaved shift. It has to be gone once the
    // player has left and the slot has been loaded again.
    Store().slot.redeemedCodesList.push_back("spent");
    const auto expectRefusal = [&] {
        // Asked at once, before the message is waited for, because a refused save must not leave
        // the loader on the screen.
        EXPECT_FALSE(UIUtilityManager::Instance()->IsLoaderUp());
        player.WaitFor("Not saved");
        EXPECT_EQ(StoredSlotText(0), saved);
    };
    Find("Diary").Call("Execute");
    expectRefusal();
    // No panel is open here, so this Escape brings up the pause panel, which the leave button
    // further down needs.
    Back();
    player.Wait(1);
    Store().ManualSave();
    expectRefusal();

    player.Click("Pause Leave");
    player.Click("OK");
    // WaitForMenu is used instead of EnterMenu because EnterMenu would answer a language question
    // that must not appear.
    WaitForMenu();
    EXPECT_TRUE(Store().slot.redeemedCodesList.empty());
    EXPECT_FALSE(Find("Language Pop-up").IsActive());
}

TEST_F(JourneyMenu, ThePausePanelTellsWhetherTheCloudTookTheSave) {
    StartInMainScene();
    // Set by hand, so the save is treated as a logged-in player's without going through the login.
    Store().global.isLoggedIn = true;
    player.Press(Key::Escape);
    // The two outcomes have different texts, so the message of the failed save cannot satisfy the
    // wait for the one that succeeds. The first element is spelled out as a pair to fix the list's
    // type; the second can then be plain braces.
    for (const auto& [failure, outcome] : {std::pair{CloudStore::Failure::SyncFails, "Cloud save failed"},
                                           {CloudStore::Failure::None, "Saved to the cloud"}}) {
        Service<CloudStore>().failure = failure;
        player.Click("Pause Save");
        // Well before the feedback's own time limit.
        player.WaitFor(outcome, 4);
    }
}

TEST_F(JourneyMenu, AKeyReboundInTheMenuSwapsWithItsOwnerAndSurvivesARestart) {
    Launch();
    player.Click("Settings Button");
    player.Click("Controls Tab");
    player.Click(Find("Bind Jump/Key"));
    // While the prompt waits for a key, Escape cancels it. It is neither bound to the jump nor
    // passed on to close the settings behind the prompt.
    Back();
    EXPECT_TRUE(Find("Settings Screen").IsActive());
    EXPECT_FALSE(Find("Rebind Prompt").IsActive());
    player.Click(Find("Bind Jump/Key"));
    // E belongs to interacting, so the two actions trade keys: jumping gets E and interacting gets
    // the Space that jumping had. No action is left without a key.
    player.Press(Key::E);

    StartInMainScene();
    EXPECT_EQ(KeyOf(InputManager::Instance()->jumpAction), "E");
    EXPECT_EQ(KeyOf(InputManager::Instance()->interactAction), "Space");

    OpenSettingsFromPause();
    player.Click("Controls Tab");
    player.Click("Reset Bindings");
    StartInMainScene();
    EXPECT_EQ(KeyOf(InputManager::Instance()->jumpAction), "Space");
}

TEST_F(JourneyMenu, AMovedTouchControlIsAppliedAndSurvivesARestart) {
    game.options.platform = PlatformKind::Mobile;
    StartInMainScene();
    const auto place = [] { return Rectangle::Of(&Find("Jump Button")).AnchoredPosition(); };
    // Read before anything is moved, to be compared exactly after the reset at the end.
    const Vec2 authored = place();
    OpenSettingsFromPause();
    player.Click("Controls Tab");
    player.Click("Layout Button");
    // The drop at x 640 is read back as -640, because the button's position counts leftwards from
    // an anchor on its right. The height of 300 is the same in both.
    player.Drag(player.PointOf("Edit Jump"), {640, 300});
    Back();
    EXPECT_FALSE(Find("Layout Editor").IsActive());
    EXPECT_TRUE(Find("Settings Screen").IsActive());
    // Checked while the settings are still open, so the move must take effect at once and not only
    // after a restart.
    EXPECT_NEAR(place().x, -640, 1);
    Back();

    StartInMainScene();
    player.Wait(1);
    EXPECT_NEAR(place().x, -640, 1);
    EXPECT_NEAR(place().y, 300, 1);

    OpenSettingsFromPause();
    player.Click("Controls Tab");
    player.Click("Layout Button");
    player.Click("Reset Layout");
    player.Click("Finish Layout");
    EXPECT_EQ(place(), authored);
}

TEST_F(JourneyMenu, SlotsStayApartAndResetNeedsItsWord) {
    Launch();
    Play();
    EarnAndLeave(1234);
    SwitchTo("Slot 2");
    Play();
    EXPECT_NE(GameManager::Instance()->GetCurrency(MoneyType::Lp), 1234);
    EarnAndLeave(56);

    player.Click("Slots Button");
    player.Wait(0.5f);
    // The list covers the three slots together: the two amounts earned above with the day, level
    // and rank of a played game, and "New shop" for the slot that was not started.
    for (const char* text : {"$1,234.00", "$56.00", "Day 1", "Level 1", "Rank 1", "03/03/2025", "New shop"}) {
        EXPECT_TRUE(player.Sees(text)) << text;
    }

    player.Click("Reset Button");
    // The first try leaves the word out and must change nothing. Slot 2 has index 1 in
    // GetPlayerData, so its 56 is still expected there.
    player.Click("Erase");
    player.Wait(3);
    EXPECT_TRUE(player.Sees("That is not the word"));
    EXPECT_EQ(OfflineDataManager::GetPlayerData(1).money, 56);
    player.Click("Reset Word");
    player.Type("RESET");
    player.Click("Erase");
    player.WaitFor("Welcome!");
    EXPECT_EQ(OfflineDataManager::GetPlayerData(1).days, 0);
    // The reset may touch only the current slot. Both amounts are whole numbers that a float holds
    // exactly, so they can be compared without a tolerance.
    EXPECT_EQ(OfflineDataManager::GetPlayerData(0).money, 1234);
}

/// A rank beyond the last, as a later version or damage leaves it, shows as the game plays it, and stays as stored.
TEST_F(JourneyMenu, TheSlotScreenShowsARankBeyondTheLastAsTheLast) {
    // The slot is written after the launch and before the splash, so that the game's first load
    // already finds it.
    game.Launch();
    PlayerData_Storage_Per_Slot played = PlayerData_Storage_Per_Slot::NewGame();
    played.laundryStatsDataList = {{0, 12}};
    // The index counts from 0 and the screen from 1, so 99 would read as "Rank 100". It is shown
    // as the last rank, "Rank 8".
    played.laundryCurrTierIdx = 99;
    const std::string text = ToSaveText(played);
    SaveDataLocally(text, 1);
    game.LoadSplash();
    EnterMenu();
    player.Click("Slots Button");
    player.Wait(0.5f);
    EXPECT_TRUE(player.Sees("Day 12"));
    EXPECT_TRUE(player.Sees("Rank 8"));
    EXPECT_FALSE(player.Sees("Rank 100"));
    // The limit applies to what is shown. Looking at the slots must not write the corrected rank
    // back into the save.
    EXPECT_EQ(StoredSlotText(1), text);
}

TEST_F(JourneyMenu, ASecondDeviceGetsAllThreeSlotsFromTheCloud) {
    // A copy of the first device's folder, because dataFolder is changed below while the account
    // has to stay where it is.
    const std::filesystem::path folder = game.DataPath();
    game.options.cloudFolder = folder / "account";
    game.Launch();
    for (int slot = 0; slot < SAVE_DATA_SLOT_AMOUNT; ++slot) {
        PlayerData_Storage_Per_Slot played = PlayerData_Storage_Per_Slot::NewGame();
        // The slots get 100, 200 and 300, so a slot that came back in another's place would be
        // noticed.
        played.money = 100.0f * (slot + 1);
        played.totalLevelXP = 10;
        SaveDataLocally(ToSaveText(played), slot);
    }
    game.LoadSplash();
    EnterMenu();
    player.Click("Login Button");
    player.Click("Got it");
    player.Wait(2);
    EXPECT_TRUE(Find("Logged In").IsActive());

    // The second device has a data folder of its own and shares only the account folder, so the
    // amounts can reach it only through the cloud.
    game.options.dataFolder = folder / "second";
    StartAtSplash();
    WaitForMenu();
    for (int slot = 0; slot < SAVE_DATA_SLOT_AMOUNT; ++slot) {
        EXPECT_EQ(OfflineDataManager::GetPlayerData(slot).money, 100.0f * (slot + 1));
    }
}

TEST_F(JourneyMenu, AnOldSingleSaveBecomesTheFirstSlot) {
    game.Launch();
    // Holds nothing but the money, so the old save must also load with its other fields missing.
    Service<Preferences>().SetString(MOBILE_PREFS_KEY, R"({"money":77})");
    game.LoadSplash();
    EnterMenu();
    Play();
    EXPECT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Lp), 77);
}

/// Closing the settings in the menu saves the game that was loaded, under a new time stamp: the game then played is
/// the one stored, of which nothing is told or kept as damage.
TEST_F(JourneyMenu, ASaveMadeInTheMenuIsNotToldAsDamageOnPlay) {
    LateSave::Read("finished").Launch(game);
    std::vector<std::string> heard;
    // Declared after the list it writes to and so destroyed before it; the listener never outlives
    // what it refers to.
    const LogListener hearing{[&](LogLevel, std::string_view message) {
        if (message.starts_with("Told the player ") || message.starts_with("Loading replaced ")) {
            heard.emplace_back(message);
        }
    }};
    game.LoadSplash();
    EnterMenu();
    const std::string loadedStamp = OfflineDataManager::GetPlayerData(0).timeStamp;
    // Lets the clock move on, so that the stamp of the coming save can differ from the loaded one.
    player.Wait(2);
    player.Click("Settings Button");
    Back();
    // Guards the test's premise: had closing the settings saved nothing, the checks after Play
    // would prove nothing.
    ASSERT_NE(OfflineDataManager::GetPlayerData(0).timeStamp, loadedStamp) << "closing the settings saved the game";
    Play();
    player.Wait(2);
    EXPECT_EQ(heard, std::vector<std::string>{});
    EXPECT_FALSE(KeepsAnUnreadableCopy()) << "no copy is kept";
}

/// A game saved in the middle of a day, as from the pause menu, goes on in the morning of that day: the clock's own
/// rule, of which nothing is told as damage.
TEST_F(JourneyMenu, AGameSavedInTheMiddleOfADayIsNotToldAsDamageOnPlay) {
    // The hours lie on both sides of 21. Saves at 14.5 and 20.5 go on at 7, while the one at 23
    // goes on at 21.
    for (const float savedAt : {14.5f, 20.5f, 23.0f}) {
        SCOPED_TRACE(savedAt);
        LateSave::Read("finished").Launch(game);
        game.LoadSplash();
        EnterMenu();
        Play();
        DayNightManager::Instance()->timeOfDay = savedAt;
        player.Frames(2);
        Store().ManualSave();
        // The clock runs on for the two frames before the save, so the stored hour is compared
        // with a small tolerance.
        ASSERT_NEAR(Store().slot.currTime, savedAt, 0.01);
        std::vector<std::string> heard;
        // Begins to listen only after the save, so that just the loading that follows is judged.
        const LogListener hearing{[&](LogLevel, std::string_view message) {
            if (message.starts_with("Told the player ") || message.starts_with("Loading replaced ")) {
                heard.emplace_back(message);
            }
        }};
        StartAtSplash();
        EnterMenu();
        Play();
        player.Wait(2);
        EXPECT_EQ(heard, std::vector<std::string>{});
        EXPECT_FALSE(KeepsAnUnreadableCopy()) << "no copy is kept";
        EXPECT_FLOAT_EQ(DayNightManager::Instance()->timeOfDay, savedAt >= 21 ? 21.0f : 7.0f);
    }
}

TEST_F(JourneyMenu, ASaveOfANewerVersionOnlyLetsThePlayerQuit) {
    game.Launch();
    PlayerData_Storage_Global settings = PlayerData_Storage_Global::Defaults(65);
    settings.lastSavedVersion = "999.0";
    Service<Preferences>().SetString(GetPrefsKeyGlobal(), ToSaveText(settings));
    game.LoadSplash();
    player.WaitFor("newer version");
    // Escape must not get round the message: the button has to be there still, and pressing it
    // asks the device to quit.
    Back();
    player.Click("OK");
    EXPECT_TRUE(Service<DeviceInfo>().IsQuitRequested());
}

TEST_F(JourneyMenu, SleepingSkipsToNightAndThenToTheNextMorning) {
    StartInMainScene();
    Use("Newspaper");
    player.WaitFor("Kabar Kampung");
    // A copy, since the live list could change on the second reading. The same day has to show the
    // same page.
    const std::vector<std::string> page = Store().slot.dailyStringList;
    Back();
    Use("Newspaper");
    player.WaitFor("Kabar Kampung");
    EXPECT_EQ(Store().slot.dailyStringList, page);
    Back();

    Use("Bed");
    player.Wait(4);
    EXPECT_TRUE(DayNightManager::Instance()->IsNight());
    EXPECT_TRUE(player.Sees("Night"));
    EXPECT_EQ(Service<RenderSettings>().sky.nightBlend, 1);
    // Still looking at the bed on waking, the player is offered it again without looking away and back.
    EXPECT_TRUE(player.Sees("Sleep"));
    // Pressed directly and not through Use, whose teleport would move the player and hide whether
    // the bed is offered again by itself.
    player.Press(Key::E);
    player.Wait(4);
    EXPECT_TRUE(player.Sees("Tuesday"));
    EXPECT_TRUE(player.Sees("07:00"));
}

TEST_F(JourneyMenu, TheLightSwitchOverrulesTheClockAndIsSaved) {
    StartInMainScene();
    const auto isLit = [] { return Find("Room Light/Lamplight").IsActive(); };
    EXPECT_FALSE(isLit());
    Use("Light Switch");
    EXPECT_TRUE(isLit());
    Store().SaveAllData();

    StartInMainScene();
    player.Frames(2);
    EXPECT_TRUE(isLit());
    // Switches the lamp off by day. It must then stay off when the hour is set to 22, and only the
    // switch may light it again.
    Use("Light Switch");
    DayNightManager::Instance()->timeOfDay = 22;
    player.Frames(2);
    EXPECT_FALSE(isLit());
    Use("Light Switch");
    EXPECT_TRUE(isLit());
}

TEST_F(JourneyMenu, TheGardenIsVisitedWithTheWholeGameButNotDuringAShift) {
    StartInMainScene();
    GameManager::Instance()->SetCurrency(MoneyType::Lp, 321);
    // Each passage must carry the amount of 321 along. The scene's name is checked together with
    // the loading screen, since the new scene may be active while the screen still covers it.
    const auto goThrough = [&](std::string_view door, std::string_view scene) {
        Use(door);
        player.WaitUntil([&] { return Scenes().Active().Name() == scene && !SceneLoadManager::IsLoadingScreenUp(); },
                         scene);
        player.Wait(1);
        EXPECT_EQ(GameManager::Instance()->GetCurrency(MoneyType::Lp), 321);
    };
    // Each door keeps the arrival spot for those who come through from the other side, so the
    // player lands at the garden's House Door and, on the way back, at the Back Door.
    goThrough("Back Door", "Back Garden");
    EXPECT_LT(glm::distance(Find("Player").Position(), Find("House Door/Arrival").Position()), 1);
    goThrough("House Door", "Main Scene");
    EXPECT_LT(glm::distance(Find("Player").Position(), Find("Back Door/Arrival").Position()), 1);

    LaundryManager::Instance()->SetLaundryOpen(true);
    Use("Back Door");
    player.WaitFor("Close the shop first");
    // The refusal must come before any loading begins, as the open shop has to stay where it is.
    EXPECT_FALSE(SceneLoadManager::IsLoadingScreenUp());
}

TEST_F(JourneyMenu, TheScooterCarriesThePlayerToTheShopAndFreesThem) {
    StartInMainScene();
    Use("Home Scooter");
    player.Wait(4);
    EXPECT_LT(glm::distance(Flat(Find("Player").Position()), Find("Shop Front Spot").Position()), 1);
    // Walking proves that the ride has given the controls back; a player still held by the scooter
    // could not get there.
    player.WalkTo(Find("Light Switch"));
}

} // namespace

} // namespace quellora
