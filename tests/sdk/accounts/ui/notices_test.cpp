/*
 * Drives the notification, loading, retry and start-game error screens of a UIFactory and reads
 * the results back from their views. The fixture builds the factory before each test, and its
 * helpers look the views up anew on each call. Timed behaviour runs through Frozen, whose updates
 * carry real time but no game time, while Step lets input and layout be processed. Notices share
 * one element, so their tests follow a clock that starts at the first call; the two dialogs hand
 * back tasks that finish once the player has answered.
 */
#include "../../core/sdk_test.h"
#include "engine/base/services.h"
#include "engine/input/input.h"
#include "engine/platform/device_info.h"
#include "engine/platform/raw_event.h"
#include "engine/platform/screen.h"
#include "engine/scene/entity.h"
#include "engine/timing/clock.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rectangle.h"
#include "sdk/accounts/ui/ui_factory.h"
#include "sdk/accounts/ui/visual_element.h"
#include "sdk/accounts/ui/widgets.h"

namespace quellora::velkor {
namespace {

/// The factory's own screens, on a loop of the test's own that counts real time only, as at time scale 0.
class NoticesTest : public SdkTest {
protected:
    NoticesTest() {
        factory = std::make_unique<UIFactory>(Entity::Create("VelkorUI"), std::make_shared<VelkorPanelSettings>(),
                                              std::make_shared<VelkorLocale>(std::nullopt));
        Step(1);
    }
    /// Real time goes by while the game's time stands still.
    void Frozen(double seconds) {
        // The tiny margin absorbs the rounding of the summed sixtieths, which could otherwise add
        // an update: Frozen(0.5) makes 30 updates and Frozen(1) makes 60.
        for (double passed = 0; passed < seconds - 1e-9; passed += 1.0 / 60) loop.Update(0, 1.0 / 60);
    }
    Entity* Notice() const { return Query(factory->Notification()->View(), "GeneralNotification"); }
    Label* Message() const { return QueryComponent<Label>(factory->Notification()->View(), "MessageName"); }
    static void Click(PresenterBase* screen, std::string_view name) {
        QueryComponent<Button>(screen->View(), name)->Click();
    }
    void PressEscape() {
        // Press and release go into separate steps, so the key is seen held before it comes up
        // again.
        Service<Input>().Push(KeyEvent{Key::Escape, true});
        Step(1);
        Service<Input>().Push(KeyEvent{Key::Escape, false});
        Step(1);
    }

    std::unique_ptr<UIFactory> factory;
};

// In seconds since the first call: its colour is set by 0.5, its text and the expanded class by
// 1.05. The second call comes at 2.05 and recolours the text on show at once, while its own text
// has arrived by 3.1. At 4.0 the element is still expanded, at 4.15 it no longer is.
TEST_F(NoticesTest, OverlappingNoticesShareTheElementAndTheFirstToEndTakesItAway) {
    factory->ShowInfo("Saved");
    Frozen(0.5);
    EXPECT_EQ(Message()->GetColor(), ColorModule::greenSuccess);
    EXPECT_FALSE(HasClass(Notice(), "expanded"));
    Frozen(0.55);
    EXPECT_EQ(Message()->Text(), "Saved");
    EXPECT_TRUE(HasClass(Notice(), "expanded"));
    Frozen(1);
    factory->ShowError("Failed");
    EXPECT_EQ(Message()->GetColor(), ColorModule::redFailed);
    EXPECT_EQ(Message()->Text(), "Saved");
    Frozen(1.05);
    EXPECT_EQ(Message()->Text(), "Failed");
    // The first notice's three seconds end at 4 s and take the second one's text away with it.
    Frozen(0.9);
    EXPECT_TRUE(HasClass(Notice(), "expanded"));
    Frozen(0.15);
    EXPECT_FALSE(HasClass(Notice(), "expanded"));
    // This runs on to 7.15 s, past the second notice's own end at about 6 s (2.05 + 1 + 3), and
    // the element is still collapsed.
    Frozen(3);
    EXPECT_FALSE(HasClass(Notice(), "expanded"));
    EXPECT_TRUE(factory->Notification()->Visible());
}

TEST_F(NoticesTest, ANoticeOfThreeLinesComesWholeOnTheScreenAndLeavesItWhole) {
    const auto onScreen = [&] {
        Rectangle& rectangle = Rectangle::Of(Notice());
        rectangle.Relayout();
        const Rect local = rectangle.LocalRect();
        // A corner that cannot be mapped becomes -1. With both lost, the rectangle has no height
        // and lies below the top edge, so neither the shown nor the away check can pass.
        const Vec2 a = rectangle.LocalToScreen(local.min).value_or(Vec2{-1});
        const Vec2 b = rectangle.LocalToScreen(local.max).value_or(Vec2{-1});
        return Rect{glm::min(a, b), glm::max(a, b)};
    };
    // Screen points count upwards from the bottom edge.
    const float height = float(Service<Screen>().Size().y);
    for (const char* message :
         {"Saved", "ErrorCode: Networking, Message: \"HTTP error 500: InternalServerError,Response: 'The "
                   "publisher's server was asked to fail.'\""}) {
        factory->ShowError(message);
        // The element expands about a second after the call, so 1.5 s finds it open. The 3.5 s
        // below bring the total to 5 s, past its end at about 4 s and before the next message uses
        // the same element.
        Frozen(1.5);
        Step(30);
        const Rect out = onScreen();
        EXPECT_LE(out.max.y, height) << message;
        EXPECT_GT(out.Height(), 0) << message;
        Frozen(3.5);
        Step(30);
        // Gone above the top edge, with no rim of it left hanging below.
        const Rect away = onScreen();
        EXPECT_GE(away.min.y, height) << message << ": " << away.min.y << " to " << away.max.y;
    }
}

// Calls are not counted: two shows are undone by one hide, which also takes the spinner out of the
// box.
TEST_F(NoticesTest, TheLoadingIndicatorKeepsOneSpinnerAndTheLastCallDecides) {
    factory->ShowLoadingProgress(true);
    factory->ShowLoadingProgress(true);
    Entity* box = Query(factory->Loading()->View(), "LoadingProgress");
    EXPECT_EQ(box->ChildCount(), 1);
    EXPECT_TRUE(box->Child(0)->Get<Spinner>());
    EXPECT_TRUE(factory->Loading()->Visible());
    factory->ShowLoadingProgress(false);
    EXPECT_EQ(box->ChildCount(), 0);
    EXPECT_FALSE(factory->Loading()->Visible());
}

TEST_F(NoticesTest, TheRetryDialogAnswersByItsButtonsAndEscapeLeavesIt) {
    struct Case {
        std::string press;
        bool retry;
    };
    for (const Case& item : std::vector<Case>{{"RetryButton", true}, {"ExitButton", false}, {"Escape", false}}) {
        Task<bool> answer = factory->ShowRetryDialog("You are offline. [UserCenter]", "offlineMode");
        EXPECT_TRUE(factory->RetryDialog()->Visible());
        EXPECT_TRUE(PresenterBase::IsAnyDialogShown());
        EXPECT_EQ(QueryComponent<Label>(factory->RetryDialog()->View(), "Info")->Text(),
                  "You are offline. [UserCenter]");
        if (item.press == "Escape") {
            PressEscape();
        } else {
            Click(factory->RetryDialog(), item.press);
        }
        // A button's click must finish the task without a further step. The assertion ends the
        // test if it has not, so Get is reached only with an answer present.
        ASSERT_TRUE(answer.IsDone()) << item.press;
        EXPECT_EQ(answer.Get(), item.retry) << item.press;
        EXPECT_FALSE(factory->RetryDialog()->Visible());
        EXPECT_FALSE(PresenterBase::IsAnyDialogShown());
    }
}

TEST_F(NoticesTest, TheStartGameErrorNamesTheNetworkAndEndsInQuitting) {
    StartGameErrorDialogPresenter* dialog = factory->StartGameErrorDialog();
    Label* message = QueryComponent<Label>(dialog->View(), "MessageLabel");
    // The view's own text is kept before any call. The first error is not a networking one and
    // must leave it alone, while the second replaces it.
    const std::string written = message->Text();
    Task<void> other = factory->ShowStartGameErrorDialog("ErrorCode: Application, Message: \"no data\"");
    EXPECT_EQ(message->Text(), written);
    EXPECT_EQ(QueryComponent<Label>(dialog->View(), "ErrorLabel")->Text(),
              "ErrorCode: Application, Message: \"no data\"");
    Task<void> shown = factory->ShowStartGameErrorDialog("ErrorCode: Networking, Message: \"timeout\"");
    EXPECT_EQ(message->Text(), StartGameErrorDialogPresenter::kNetworkMessage);
    EXPECT_TRUE(dialog->Visible());
    // Waiting alone neither finishes the task nor asks to quit. Escape does both, with a short
    // wait for the task to run to its end.
    Frozen(5);
    EXPECT_FALSE(shown.IsDone());
    EXPECT_FALSE(Service<DeviceInfo>().IsQuitRequested());
    PressEscape();
    Frozen(0.1);
    EXPECT_TRUE(shown.IsDone());
    EXPECT_FALSE(dialog->Visible());
    EXPECT_TRUE(Service<DeviceInfo>().IsQuitRequested());
}

} // namespace
} // namespace quellora::velkor
