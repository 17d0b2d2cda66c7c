/*
 * Checks how notices queue, repeat, drop out and leave, judged by the texts a player would see
 * after a given time. The fixture brings up the screens manager and then stops game time, so the
 * tests drive the notices with RunFor. Top notices and left popups take turns, while a condition
 * stays up until it is lowered. A cut-scene or a hidden HUD, set through the input and screens
 * managers, decides what may appear and when.
 */
#include "game/ui/notices/notices.h"

#include "engine/ui/ui_queries.h"
#include "game/core/game_input_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

constexpr auto kFlood = PermanentNotifyID::ObstacleFlooding;
constexpr auto kBakso = PermanentNotifyID::CustomerBakso;

class Notices : public EngineTest {
protected:
    Notices() {
        Spawn("use: Managers/GameUIScreensManager\nGameUIScreensManager: {scenePermission: BlackList}");
        RunFor(2);
        // From here on the scale is 0, so a notice that followed scaled time would neither come up
        // nor leave.
        Time().SetScale(0);
    }

    static bool Sees(std::string_view text) {
        // A part of a shown text is enough, so a searched word must not occur in any other text on
        // screen.
        return std::ranges::any_of(VisibleTexts(),
                                   [&](const auto& shown) { return shown.text.find(text) != text.npos; });
    }
    static GameUIScreensManager& Screens() { return *GameUIScreensManager::Existing(); }
};

TEST_F(Notices, TheTopOnesTakeTurnsWithoutRepeats) {
    for (const char* id : {"pause-title", "pause-title", "pause-resume"}) ShowNotice(id);
    RunFor(3.4f);
    EXPECT_TRUE(Sees("Paused"));
    // At 4.6 s in all, a second turn of "Paused" would still be running, so "Resume" proves that
    // the repeat was dropped.
    RunFor(1.2f);
    EXPECT_TRUE(Sees("Resume"));
    RunFor(4);
    EXPECT_FALSE(Sees("Paused") || Sees("Resume"));
}

// News of several boxes at once is each told, one after the other; the very same news is told once, and a notice
// told plainly beside one of its text is still dropped.
TEST_F(Notices, OnesToldInTurnWaitForTheOneOfTheirTextThatTellsOfAnotherThing) {
    // All the box notices share one text and differ just in the item put into it, which is what
    // tells Cola from Soap.
    const auto box = [](const char* item) { return LanguageText::Substitutes{{"{item}", item}}; };
    ShowForcedNoticeInTurn("popup-delivery-box-arrived", box("Cola"));
    ShowForcedNoticeInTurn("popup-delivery-box-arrived", box("Soap"));
    ShowForcedNoticeInTurn("popup-delivery-box-arrived", box("Soap"));
    ShowNotice("popup-delivery-box-arrived", box("Tea"));
    ShowForcedNoticeInTurn("pause-title");
    std::vector<std::string> told;
    for (float second = 0; second < 16; second += 0.1f) {
        RunFor(0.1f);
        for (const char* item : {"Cola is", "Soap is", "Tea is", "Paused"}) {
            // A notice seen in many samples is noted once, but one that returns after another is
            // noted again. Two that stayed up together would keep adding each other and spoil the
            // list.
            if (Sees(item) && (told.empty() || told.back() != item)) told.push_back(item);
        }
    }
    EXPECT_EQ(told, (std::vector<std::string>{"Cola is", "Paused", "Soap is"}));
}

// A cut-scene covers the top of the screen, as one that a loaded game starts with covers what its load told.
TEST_F(Notices, TheTopOnesToldDuringACutsceneWaitForItsEnd) {
    GameInputManager::Instance()->SetInTimelineCutscene(true);
    ShowForcedNotice("pause-title");
    RunFor(6);
    EXPECT_FALSE(Sees("Paused"));
    GameInputManager::Instance()->SetInTimelineCutscene(false);
    RunFor(1);
    EXPECT_TRUE(Sees("Paused"));
    RunFor(2);
    EXPECT_TRUE(Sees("Paused")) << "for its whole time";
    RunFor(2);
    EXPECT_FALSE(Sees("Paused"));
}

TEST_F(Notices, AHiddenHudDropsAllButForcedOnesUntilItsLastSourceIsLifted) {
    for (const char* source : {"a", "a", "b"}) Screens().SetHUD(false, source);
    // One lift undoes both hides by "a", since sources are told apart by name and not counted; "b"
    // still hides the HUD.
    Screens().SetHUD(true, "a");
    ShowNotice("pause-title");
    ShowForcedNotice("pause-resume");
    RunFor(1);
    EXPECT_TRUE(Sees("Resume"));

    Screens().SetHUD(true, "b");
    ShowNotice("pause-save");
    RunFor(1.2f);
    // Added while the cleared one was still sliding out.
    EXPECT_TRUE(Sees("Save"));
}

TEST_F(Notices, AConditionStaysUntilItsLastSourceIsGone) {
    // Lowering what was never raised must not go below zero. The count then runs 0, 1, 2, 1, so
    // the condition is still up after 10 s and leaves with the last lowering.
    LowerCondition(kFlood);
    RaiseCondition(kFlood);
    RaiseCondition(kFlood);
    LowerCondition(kFlood);
    RunFor(10);
    EXPECT_TRUE(Sees("flooding"));
    LowerCondition(kFlood);
    RunFor(1);
    EXPECT_FALSE(Sees("flooding"));
}

TEST_F(Notices, AConditionLoweredAtAnyMomentLeavesAndFreesItsPanel) {
    const std::pair<const char*, std::function<void()>> moments[] = {
        {"queued", [] {}},
        {"sliding in", [this] { RunFor(0.3f); }},
        {"hidden",
         [this] {
             RunFor(1);
             Screens().SetHUD(false);
             RunFor(1);
         }},
    };
    for (const auto& [moment, reach] : moments) {
        SCOPED_TRACE(moment);
        // More often than there are panels.
        for (int round = 0; round < 9; ++round) {
            RaiseCondition(kFlood);
            reach();
            LowerCondition(kFlood);
            RunFor(1);
            Screens().SetHUD(true);
        }
        // If any of the nine rounds had kept its panel, none would be left to show this second
        // condition.
        RaiseCondition(kBakso);
        RunFor(2);
        EXPECT_FALSE(Sees("flooding"));
        EXPECT_TRUE(Sees("bakso"));
        ClearCondition(kBakso);
    }
}

TEST_F(Notices, ARepeatedPopupTextHoldsOnAndAnotherWaits) {
    for (const char* id : {"pause-title", "pause-title", "pause-resume"}) ShowLeftPopupText(id);
    RunFor(3.2f);
    EXPECT_TRUE(Sees("Paused"));
    // 4.4 s after the start the other text is up, so the repeat of the first did not take a turn
    // of its own.
    RunFor(1.2f);
    EXPECT_TRUE(Sees("Resume"));
    RunFor(3);
    EXPECT_FALSE(Sees("Resume"));
}

TEST_F(Notices, MoneyRisesAndFadesButTicketsShowNothing) {
    ShowObtained(MoneyType::Lp, 12.5f);
    ShowObtained(MoneyType::Ticket, 77);
    RunFor(1);
    EXPECT_TRUE(Sees("12.5"));
    EXPECT_FALSE(Sees("77"));
    RunFor(2);
    EXPECT_FALSE(Sees("12.5"));
}

} // namespace
} // namespace quellora
