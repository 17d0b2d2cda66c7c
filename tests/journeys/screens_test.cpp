/*
 * Plays through the game's menus, windows, notices and fades as a player would, with keys, pad and
 * mouse, and checks what is left on screen and whether the game runs or stands still. Each test
 * starts in the main scene, acts through the simulated player, lets time pass and then looks at
 * the result. Callbacks and offered interactions write their names into one shared list, so a test
 * can compare both what happened and in what order. Waiting matters throughout, because windows,
 * fades and notices take time to come and go.
 */
#include "bake/yaml/yaml_reader.h"
#include "engine/platform/screen.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "game/core/game_input_manager.h"
#include "game/items/item_data.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/progression/rewards/claim_reward_script.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/hud/interaction_button_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"
#include "game/ui/tutorials/tutorial_popup_collection_screen.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

// Fixture for these tests. Its helpers reduce the game's state to two questions, paused or
// playing, and put the usual wait after a key press.
class JourneyScreens : public GameTest {
protected:
    void SetUp() override { StartInMainScene(); }

    static UIUtilityManager& Windows() { return *UIUtilityManager::Instance(); }
    // Not the opposite of IsPlaying: each asks for both a time scale and a cursor state. A stopped
    // game with a locked cursor, or a running one with a free cursor, fails both.
    static bool IsPausedWithCursor() {
        return Time().Scale() == 0 && Service<Screen>().cursorLock != CursorLock::Locked;
    }
    static bool IsPlaying() { return Time().Scale() == 1 && Service<Screen>().cursorLock == CursorLock::Locked; }

    // The wait lets a screen open or close before the next step. A test that needs two presses in
    // quick succession must call player.Press itself.
    void Press(Control button) {
        player.Press(button);
        player.Wait(0.4f);
    }
    // Takes the bare control name, so "rightShoulder" becomes "<Gamepad>/rightShoulder". The
    // result is dereferenced at once, so the name must be one that FromPath resolves.
    void PressOnGamepad(std::string_view button) { Press(*Control::FromPath(fmt::format("<Gamepad>/{}", button))); }

    /// Offers an interaction that notes its name in `done`.
    GenericInteractEventScript* Offer(const std::string& nameID) {
        auto* trigger = Entity::Create(nameID)->Add<GenericInteractEventScript>();
        trigger->interactionNameStringID = nameID;
        // The tests step along a list of offers and count on a pressed one keeping its place.
        trigger->clearInteractionOnInteract = false;
        // The name is captured by value because the callback runs long after the caller's string
        // may be gone.
        trigger->onInteract.Add(trigger, [this, nameID] { done.push_back(nameID); });
        InteractionButtonManager::Instance()->SetInterationButton(trigger);
        return trigger;
    }

    // Names in the order in which callbacks and interactions ran. A repeated call shows up as a
    // repeated entry.
    std::vector<std::string> done;
};

TEST_F(JourneyScreens, EscapeLeadsIntoThePausePanelAndBackOutOfEachScreen) {
    Press(Key::Escape);
    for (const char* button : {"Pause Settings", "Pause Tutorials"}) {
        player.Click(button);
        player.Wait(0.4f);
        // "OpenClosePopUp" is the pause panel's name in the manager. It must give way to the
        // screen opened from it and be current again after one Escape.
        EXPECT_FALSE(GameUIScreensManager::Instance()->IsCurrent("OpenClosePopUp"));
        Press(Key::Escape);
        EXPECT_TRUE(GameUIScreensManager::Instance()->IsCurrent("OpenClosePopUp"));
        EXPECT_TRUE(IsPausedWithCursor());
    }
    Press(Key::Escape);
    EXPECT_TRUE(IsPlaying());
    EXPECT_TRUE(Find("Crosshair").IsActive());

    // During a talk neither Escape nor H may open anything, hence the null current screen.
    GameInputManager::Instance()->SetInDialogueCutscene(true);
    Press(Key::Escape);
    Press(Key::H);
    EXPECT_EQ(GameUIScreensManager::Instance()->CurrOpenScreen(), nullptr);
}

TEST_F(JourneyScreens, AWindowClosedOverThePausePanelLeavesTheGamePaused) {
    // Pairs the button that closes a window with the call that opens it. The button's name also
    // labels a failure.
    const std::pair<const char*, std::function<void()>> windows[] = {
        {"No", [] { Windows().ShowPopUpWindow2Btns({.lockInputAndPauseGame = true}); }},
        {"Cancel", [] { Windows().ShowPopUpWindowTextBox({.lockInputAndPauseGame = true}); }},
        {"OK", [] { Windows().ShowPopUpWindow(PopUpWindowTypeEnum::Notice, {{}}, {}, true); }},
        {"OK", [] { Windows().TryShowAdsNotice({}); }},
    };
    Press(Key::Escape);
    for (const auto& [button, show] : windows) {
        show();
        // Escape comes while the window is up, and its button is clicked afterwards, so the key
        // must not take the window away.
        Press(Key::Escape);
        player.Click(button);
        player.Wait(0.4f);
        EXPECT_TRUE(IsPausedWithCursor()) << button;
    }
    // Resume can be clicked only if the pause panel outlasted all four windows.
    player.Click("Resume");
    player.Wait(0.4f);
    EXPECT_TRUE(IsPlaying());
}

TEST_F(JourneyScreens, AQuestionThatWarnsIsTitledInRed) {
    Windows().ShowPopUpWindow2Btns({.titleStringID = "general-alert", .isWarning = true});
    player.Wait(0.4f);
    EXPECT_EQ(Find("Yes No Window/Window/Header/Title").Get<Label>()->GetColor(), (Color{1, 0, 0, 1}));
}

TEST_F(JourneyScreens, AWindowClosedOverTheClaimPanelLeavesTheGamePaused) {
    GameUIScreensManager::Instance()->OpenRewardScreen({RewardData(RewardTypeEnum::Lp, 5)});
    Windows().ShowPopUpWindow2Btns({});
    player.Click("No");
    Press(Key::Escape);
    EXPECT_TRUE(IsPausedWithCursor());
    // Escape and the question's No have both left the claim panel standing. Claiming, called by
    // name on the panel's entity, is what sets the game running again.
    GameUIScreensManager::Find<ClaimRewardScript>()->GetEntity()->Call("Claim");
    player.Wait(0.4f);
    EXPECT_TRUE(IsPlaying());
}

// As when a talk's step hands in a reward and the next step's talk starts at once: the talk keeps the keys and the
// pad while it runs over the screen, and its end leaves the cursor out for the button that comes then.
TEST_F(JourneyScreens, ATalkOverTheClaimPanelComesFirstAndThenLeavesItsButtonToThePlayer) {
    GameUIScreensManager::Instance()->OpenRewardScreen({RewardData(RewardTypeEnum::Lp, 5)});
    GameInputManager::Instance()->SetInDialogueCutscene(true);
    player.Wait(2);
    EXPECT_FALSE(player.Sees("Collect"));
    GameInputManager::Instance()->SetInDialogueCutscene(false);
    player.Wait(0.5f);
    EXPECT_TRUE(IsPausedWithCursor());
    // Enter is pressed without a click first, so the button must already answer to the keyboard
    // once the talk is over.
    Press(Key::Enter);
    EXPECT_FALSE(player.Sees("Collect"));
    EXPECT_TRUE(IsPlaying());
}

TEST_F(JourneyScreens, AWaresButtonShowsWhatItsItemAsksOfTheBuyer) {
    // Looks almost straight up. The small sideways offset keeps the direction from being exactly
    // vertical, where no heading can be derived from it.
    player.LookAt(Find("Player").Position() + Vec3(0.1f, 10, 0));
    Entity* ware = BuildEntity(ReadYaml(R"(OnTriggerBuyBuildItem: {_item: "items/furniture/floor#jukebox"})", "test"));
    InteractionButtonManager::Instance()->SetInterationButton(ware->Get<TriggerEventBaseClass>());
    // The expected level is read from the item itself, so a change to its price data does not
    // break the test.
    const int level = LoadAsset<BuildItem>("items/furniture/floor#jukebox")->Price().levelRequiredToBuy;
    player.WaitFor(fmt::format("Lv. {}", level), 1);
}

TEST_F(JourneyScreens, ADoubleClickOrKeyPressAnswersOnce) {
    // Over the pause panel the cursor stays free after the first answer.
    Press(Key::Escape);
    int answers = 0;
    Windows().ShowPopUpWindow(
        PopUpWindowTypeEnum::Notice, {{}}, [&] { ++answers; }, true);
    player.Wait(0.4f);
    // The spot is taken before the first click, since the button may be gone by the second. Both
    // clicks then land on the same point with no wait between them.
    const Vec2 ok = player.PointOf("OK");
    player.ClickAt(ok);
    player.ClickAt(ok);
    player.Wait(0.4f);
    EXPECT_EQ(answers, 1);

    // Space presses a focused button too, as it does on any desktop.
    for (const Key key : {Key::Enter, Key::Space}) {
        Windows().ShowPopUpWindow(
            PopUpWindowTypeEnum::Notice, {{}}, [&] { ++answers; }, true);
        player.Wait(0.4f);
        // The count runs on through the whole test: Enter must take it from 1 to 2, and Space from
        // 2 to 3.
        const int before = answers;
        // Uses player.Press directly, as the fixture's Press would put 0.4 s between the two
        // strokes.
        player.Press(key);
        player.Press(key);
        EXPECT_EQ(answers, before + 1) << Control(key).Path();
    }
}

TEST_F(JourneyScreens, KeyAndGamepadChooseAmongInteractionsAndPressThem) {
    player.LookAt(Find("Player").Position() + Vec3(0.1f, 10, 0));
    Offer("pause-resume");
    GenericInteractEventScript* save = Offer("pause-save");
    Offer("pause-settings")->levelRequirement = 5;
    // E presses the first offer. The right shoulder moves to the second, which the west button
    // presses, and then to the third, whose level requirement of 5 is not met: it shows the level
    // and adds nothing to the list.
    Press(Key::E);
    PressOnGamepad("rightShoulder");
    PressOnGamepad("buttonWest");
    PressOnGamepad("rightShoulder");
    PressOnGamepad("buttonWest");
    EXPECT_EQ(done, (std::vector<std::string>{"pause-resume", "pause-save"}));
    EXPECT_TRUE(player.Sees("level 5"));

    save->GetEntity()->Destroy();
    PressOnGamepad("leftShoulder");
    EXPECT_FALSE(player.Sees("Save"));
    PressOnGamepad("start");
    // The same button pressed an offer above. After start it must reach none, so the count stays
    // at two.
    PressOnGamepad("buttonWest");
    EXPECT_EQ(done.size(), 2u);
}

TEST_F(JourneyScreens, AnExplanationOpensOnceAndMustBeReadToItsEnd) {
    // The first callback notes that the explanation was closed, the second that none was opened
    // because it had been shown before. With bypass set it opens again regardless.
    const auto show = [this](bool bypass) {
        ShowTutorial(
            OneTimePopUpTypeEnum::Ch0PopupPlaceItem, [this] { done.push_back("closed"); },
            [this] { done.push_back("none"); }, bypass);
        player.Wait(0.4f);
    };
    show(false);
    EXPECT_TRUE(IsPausedWithCursor());
    // The explanation has two pages and its OK button is hidden on the first. One press of the
    // south button turns the page, the next closes it.
    EXPECT_FALSE(Find("Window OK").IsActive());
    PressOnGamepad("buttonSouth");
    PressOnGamepad("buttonSouth");
    EXPECT_TRUE(IsPlaying());
    show(false);
    EXPECT_EQ(done, (std::vector<std::string>{"closed", "none"}));
    show(true);
    EXPECT_TRUE(player.Sees("1/2"));
}

TEST_F(JourneyScreens, ANotificationWaitsInTheGuideUntilItIsRead) {
    // Returns the colour of the flood entry's name, found by string ID so that the shown language
    // does not matter. With no such row it returns the clear colour, which matches neither
    // expected value.
    const auto floods = [] {
        for (auto* row : GameUIScreensManager::Find<TutorialPopupCollectionScreen>()
                             ->GetEntity()
                             ->GetAllInChildren<TutorialPopupCollectionGrid>(true)) {
            auto* name = row->GetEntity()->FindChild("Name")->Get<LanguageText>();
            if (name->StringID() == "ObstacleFlood") return name->GetColor();
        }
        return Color::Clear();
    };
    Press(Key::H);
    EXPECT_TRUE(player.Sees("Nothing explained yet"));
    Press(Key::Escape);
    Press(Key::Escape);
    ShowTutorial(OneTimePopUpTypeEnum::ObstacleFlood);
    EXPECT_TRUE(Find("Help Button/Badge").IsActive());
    Press(Key::H);
    // Full white marks an unread entry. Opening it dims the name to 0.4 alpha.
    EXPECT_EQ(floods(), Color::White());
    player.Click("Floods");
    EXPECT_TRUE(player.Sees("customers slip"));
    EXPECT_EQ(floods(), Color::White().WithAlpha(0.4f));
    EXPECT_FALSE(player.Sees("Nothing explained yet"));
    ShowTutorial(OneTimePopUpTypeEnum::ObstacleFlood);
    // Asks for the badge's own flag, since a hidden parent would make IsActive false even if the
    // badge had been raised again.
    EXPECT_FALSE(Find("Help Button/Badge").IsActiveSelf());
}

TEST_F(JourneyScreens, EveryExplanationExistsAndThoseThatAreWaitedForOpenAtOnce) {
    const auto& entries = OneTimePopUpManagers::Instance()->popupsList;
    ASSERT_EQ(entries.size(), EnumValues<OneTimePopUpTypeEnum>().size());
    // The list must follow the enum's order, with entry 14 holding the type whose value is 14. The
    // lookups by number below rest on this.
    for (size_t index = 0; index < entries.size(); ++index) EXPECT_EQ(size_t(entries[index].type), index);
    // These are enum values, so inserting or reordering types means renumbering this list.
    for (int waitedFor : {0, 1, 2, 3, 4, 5, 14, 15, 16, 17, 18, 19, 27, 29}) {
        EXPECT_EQ(entries[waitedFor].popupType, TutorialPopupType::ForceOpenPopup) << waitedFor;
    }
}

TEST_F(JourneyScreens, AFadeCallsBackAtTheMomentsOfItsTimes) {
    const double start = Time().RealNow();
    // Builds a callback that notes its label and the real seconds since the start, to two
    // decimals.
    const auto note = [this, start](const char* what) {
        return [this, start, what] { done.push_back(fmt::format("{} {:.2f}", what, Time().RealNow() - start)); };
    };
    // Half a second each way and a second of black. The first frame ends 0.02 s after the request.
    Windows().FadeTransition({note("in"), note("black"), note("out"), note("clear")});
    player.Wait(3);
    EXPECT_EQ(done, (std::vector<std::string>{"in 0.02", "black 0.50", "out 1.50", "clear 2.00"}));
}

TEST_F(JourneyScreens, AFadeBegunWhileTheLastIsBlackStaysBlackAndDropsItsCallbacks) {
    const AlphaGroup& cover = *Windows().GetEntity()->FindChild("Fade")->Get<AlphaGroup>();
    Windows().FadeTransition({.onFadeOutDone = [this] { done.push_back("first"); }});
    player.Wait(1);
    Windows().FadeTransition({.onFadeOutDone = [this] { done.push_back("second"); }, .fadeOutStartDelay = 2});
    // Ten looks, 0.2 s apart, cover the two seconds after the second request. The first fade alone
    // would start to clear at 1.5 s, half a second in, so the third look would already catch it.
    for (int look = 0; look < 10; ++look) {
        player.Wait(0.2f);
        EXPECT_EQ(cover.alpha, 1);
    }
    player.Wait(1.5f);
    EXPECT_EQ(done, std::vector<std::string>{"second"});
    EXPECT_FALSE(Windows().IsBlocking());
}

TEST_F(JourneyScreens, AFadeBegunAtTheBlackOfAnotherKeepsItsCallbacksAndTheOuterEndsAfterIt) {
    const auto note = [this](const char* what) { return [this, what] { done.push_back(what); }; };
    // Here the second fade starts inside the first one's callback, and both keep their callbacks.
    // The inner fade clears before the outer reports its end, though the outer's fade out is
    // announced first.
    Windows().FadeTransition({.onFadeInDone =
                                  [&] {
                                      done.push_back("outer black");
                                      Windows().FadeTransition(
                                          {.onFadeInDone = note("inner black"), .onFadeOutDone = note("inner clear")});
                                  },
                              .onFadeOutStart = note("outer out"),
                              .onFadeOutDone = note("outer clear")});
    player.Wait(5);
    EXPECT_EQ(done,
              (std::vector<std::string>{"outer black", "inner black", "outer out", "inner clear", "outer clear"}));
    EXPECT_FALSE(Windows().IsBlocking());
}

TEST_F(JourneyScreens, ThePausePanelSavesAndLeavesAndTheNextGameHasItsScreens) {
    Press(Key::Escape);
    player.Click("Save");
    EXPECT_TRUE(Windows().IsLoaderUp());
    player.Click("Main Menu");
    player.WaitUntil([] { return Scenes().Active().Name() == "Main Menu"; }, "the menu");
    player.Wait(3);
    EXPECT_FALSE(GameUIScreensManager::HasInstance());
    // Leaving from the paused game must also restore the time scale, or the menu would stand
    // still.
    EXPECT_EQ(Time().Scale(), 1);

    game.LoadScene("Main Scene");
    // The old screens manager went with its scene, so a pause here shows that the new scene
    // brought its own.
    Press(Key::Escape);
    EXPECT_TRUE(IsPausedWithCursor());
}

TEST_F(JourneyScreens, APopupTextStandsClearOfTheLeftColumnAndTheStandingNotices) {
    RaiseCondition(PermanentNotifyID::ObstacleVomit);
    RaiseCondition(PermanentNotifyID::ObstacleGrafiti);
    player.Wait(1.5f);
    Entity& report = Find("Report Waiting");
    int seen = 0;
    // Russian's line is the longest of the languages.
    for (const auto& [language, window] :
         {std::pair(Language::English, glm::ivec2(1280, 720)), std::pair(Language::English, glm::ivec2(960, 540)),
          std::pair(Language::English, glm::ivec2(1024, 768)), std::pair(Language::Russian, glm::ivec2(1280, 720))}) {
        OfflineDataManager::Instance()->SetLanguageUsed(language);
        Service<Screen>().SetSize(window);
        // By day, and at closing, when the clock's face gets a line under it and the column grows by it.
        for (const bool closing : {false, true}) {
            SCOPED_TRACE(
                fmt::format("{} {}x{}{}", EnumName(language), window.x, window.y, closing ? " at closing" : ""));
            report.SetActive(closing);
            player.Wait(0.5f);
            ShowLeftPopupText("quest_level_not_met");
            player.Wait(0.8f);
            Entity& popup = Find("Left Popup Text");
            ASSERT_TRUE(popup.IsActive());
            // Compares two truths: the text is the English line exactly when the language is
            // English, so Russian must show something else.
            EXPECT_EQ(popup.GetInChildren<Label>()->Text() == "Come back at a higher level.",
                      language == Language::English);
            Entity* screen = popup.GetInParent<Canvas>()->GetEntity();
            // Both rectangles are measured in the canvas's own space, so they can be compared at
            // each window size.
            const Rect shown = Rectangle::Of(&popup).BoundsIn(screen);
            const Rect whole = Rectangle::Of(screen).BoundsIn(screen);
            EXPECT_TRUE(whole.Contains(shown.min) && whole.Contains(shown.max)) << "on the screen";
            for (const char* panel : {"Hygiene Bar", "HUD Buffs", "Map And Status", "Left Notice 1", "Left Notice 2"}) {
                Entity& covered = Find(panel);
                ASSERT_TRUE(covered.IsActive()) << panel;
                // Where an entity has a descendant named "Panel", that box is tested for overlap;
                // otherwise the entity's own rectangle is.
                Entity* drawn = covered.FindDescendant("Panel") ? covered.FindDescendant("Panel") : &covered;
                EXPECT_FALSE(shown.Intersects(Rectangle::Of(drawn).BoundsIn(screen))) << "over " << panel;
            }
            ++seen;
            // The text must be gone before the next round, or that round could measure the old
            // one.
            player.Wait(3);
            ASSERT_FALSE(popup.IsActive()) << "it leaves before the next";
        }
    }
    // Four pairs of language and window, each by day and at closing, make eight rounds.
    EXPECT_EQ(seen, 8);
    report.SetActive(false);
    OfflineDataManager::Instance()->SetLanguageUsed(Language::English);
    Service<Screen>().SetSize({1280, 720});
}

} // namespace
} // namespace quellora
