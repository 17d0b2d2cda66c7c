/*
 * Handles the phone as an object in the player's hand: raising it, stepping back through its apps,
 * calling, and showing rewards. The tests act through keys and clicks and ask the player, the
 * phone screen and the input manager whether the phone is up, the line is free or a conversation
 * is running. Escape leaves one level at a time, while Tab puts the phone away from wherever it
 * is. Each test starts the scene itself, because the tutorial test has to set its flag before
 * that.
 */
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "game/core/game_input_manager.h"
#include "game/phone/smartphone_phone_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/player/player_script.h"
#include "game/progression/rewards/reward_data.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "support/game_test.h"

namespace quellora {
namespace {

class JourneyPhone : public GameTest {
protected:
    /// The hands are still coming up as the scene begins.
    void Start() {
        StartInMainScene();
        player.Wait(1);
    }
    // The half second lets the phone or a screen finish moving. A test that wants to press during
    // the movement calls the player's own Press instead.
    void Press(Control button) {
        player.Press(button);
        player.Wait(0.5f);
    }
    // Clicks one key per character, so the number may hold only characters that have a key of
    // their own on the pad.
    void Dial(std::string_view number) {
        for (const char digit : number) player.Click(fmt::format("Key {}", digit));
        player.Click("Dial");
    }
    static bool IsUp() { return PlayerScript::Instance()->IsPhoneOpen(); }
    static bool IsLineFree() { return SmartphoneUIScript::Existing()->phonePanel->IsIncomingCallAvailable(); }
    static bool IsTalking() { return GameInputManager::Instance()->IsInDialogueCutscene(); }
};

TEST_F(JourneyPhone, KeepsTheNoticesAndBacksOutStepByStep) {
    Start();
    ShowNotice("finish-tutorial-first");
    ShowNotice("finish-tutorial-first");
    // This press goes out without the half second of waiting, so the next one lands while the
    // phone is still rising and must not lower it again.
    player.Press(Key::Tab);
    Press(Key::Tab);
    ASSERT_TRUE(IsUp()) << "a second press while it rises is ignored";
    EXPECT_TRUE(PlayerScript::Instance()->IsCursorEnabled());

    player.Click("Chat Icon");
    player.Click("News Entry");
    player.Wait(0.1f);
    // The same notice shown twice is kept twice and not merged: two messages with a text and a
    // time each make four labels.
    EXPECT_EQ(Find("News Messages").GetAllInChildren<Label>().size(), 4) << "two messages, each with its time";

    // Every app wears the same header, and a conversation names its partner in it.
    const auto height = [](const char* app) { return Rectangle::Of(Find(app).FindChild("Header")).Size().y; };
    EXPECT_EQ(height("Chat App"), height("Call App"));
    // Both rectangles are measured in the space of the Chat App, as edges taken from different
    // parents could not be compared. Half a unit of difference is allowed.
    const Rect header = Rectangle::Of(Find("Chat App").FindChild("Header")).BoundsIn(&Find("Chat App"));
    const Rect partner = Rectangle::Of(&Find("Conversation Header")).BoundsIn(&Find("Chat App"));
    EXPECT_NEAR(partner.min.y, header.min.y, 0.5f);
    EXPECT_NEAR(partner.max.y, header.max.y, 0.5f);

    // Each Escape undoes one step: the first closes the conversation, the second leaves the app
    // with the phone still up, and the third lowers the phone and gives the cursor back.
    Press(Key::Escape);
    EXPECT_FALSE(Find("Conversation").IsActive());
    Press(Key::Escape);
    EXPECT_TRUE(IsUp());
    Press(Key::Escape);
    EXPECT_FALSE(IsUp());
    EXPECT_FALSE(PlayerScript::Instance()->IsCursorEnabled());
    EXPECT_TRUE(GameUIScreensManager::Instance()->IsHotbarEnabled());
    EXPECT_EQ(GameUIScreensManager::Instance()->CurrOpenScreen(), nullptr);
}

TEST_F(JourneyPhone, EveryKindOfCallEndsAtTheKeypad) {
    Start();
    Press(Key::Tab);
    player.Click("Calls Icon");

    // Seventeen digits are typed but sixteen are kept, so the last 7 is missing from the name
    // shown below.
    Dial("12345678901234567");
    player.WaitFor("Nobody answers");
    EXPECT_EQ(Find("Contact Name").Get<Label>()->Text(), "1234567890123456");
    player.WaitUntil(IsLineFree, "giving up", 2.5f);

    Dial("505");
    player.WaitFor("00:01");
    // Hanging up does not free the line at once. It stays taken until the closing sound has ended,
    // which is why the next call has to wait.
    Press(Key::Escape);
    EXPECT_FALSE(IsLineFree());
    player.WaitUntil(IsLineFree, "the sound to end");

    for (const char* contact : {"Saved Mum", "Saved Wiryo", "Saved Yati", "Saved Sari"}) {
        player.Click(contact);
        player.Click("Dial");
        player.WaitUntil(IsTalking, contact);
        // Picks the first answer when one is offered and otherwise moves the text on. The count
        // stops a conversation that never ends: 60 rounds of 0.3 seconds are at least 18 seconds,
        // after which the checks below decide.
        for (int taps = 0; taps < 60 && IsTalking(); ++taps, player.Wait(0.3f)) {
            Find("Answer 1").IsActive() ? player.Click("Answer 1") : player.Press(Key::Space);
        }
        EXPECT_TRUE(IsLineFree()) << contact;
        EXPECT_TRUE(PlayerScript::Instance()->IsCursorEnabled());
    }

    // The call is still open when the phone goes down, so the line must become free without Escape
    // and without waiting for the sound.
    Dial("221");
    Press(Key::Tab);
    EXPECT_TRUE(IsLineFree()) << "putting the phone away hangs up";
    EXPECT_FALSE(Find("Call App").IsActiveSelf());
}

TEST_F(JourneyPhone, ShowsRewardsOneByOneWhateverTheBackKeySays) {
    Start();
    Press(Key::Tab);
    // With two rewards the first card carries the Next button and the second the Last one, so an
    // inactive Last Reward after Escape shows that no card was skipped.
    SmartphoneUIScript::Existing()->OpenClaimRewardScreen({{RewardTypeEnum::Lp, 40}, {RewardTypeEnum::XP, 7}});
    Press(Key::Escape);
    EXPECT_FALSE(Find("Last Reward").IsActive());
    player.Click("Next Reward");
    player.Click("Last Reward");
    player.Wait(0.5f);
    EXPECT_FALSE(Find("Phone Reward").IsActive());
    EXPECT_TRUE(IsUp());
}

TEST_F(JourneyPhone, TheConfirmKeyLeadsThroughTheRewardsAsOnEveryCard) {
    Start();
    Press(Key::Tab);
    SmartphoneUIScript::Existing()->OpenClaimRewardScreen({{RewardTypeEnum::Lp, 40}, {RewardTypeEnum::XP, 7}});
    // The second button becomes active only after the first card is confirmed, so each one is
    // waited for in turn. The pause keeps the key from coming too early.
    for (const char* button : {"Next Reward", "Last Reward"}) {
        player.WaitUntil([&] { return Find(button).IsActive(); }, button);
        player.Wait(0.5f);
        player.Press(Key::Enter);
    }
    player.Wait(0.5f);
    EXPECT_FALSE(Find("Phone Reward").IsActive());
}

TEST_F(JourneyPhone, StaysInThePocketEarlyInTheTutorial) {
    // Has to be set before the scene starts, as the scene is begun with the tutorial or without
    // it.
    game.playsTutorial = true;
    StartInMainScene();
    player.Wait(2);
    EXPECT_TRUE(Find("Tracked Quest").IsActive());
    Press(Key::Tab);
    EXPECT_FALSE(IsUp());
    Press(Key::J);
    EXPECT_EQ(GameUIScreensManager::Instance()->CurrOpenScreen(), nullptr);
    EXPECT_FALSE(PlayerScript::Instance()->IsCursorEnabled());
}

} // namespace
} // namespace quellora
