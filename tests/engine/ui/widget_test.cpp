#include <SDL2/SDL.h>

#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "engine/platform/screen.h"
#include "engine/platform/window.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/focus.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui_queries.h"
#include "game/save/offline_data_manager.h"
#include "playtest/player_driver.h"
#include "support/engine_test.h"

namespace quellora {
namespace {

class UiWidgets : public EngineTest {
protected:
    UiWidgets() {
        // A button's sound would start the save store, whose loader covers the screen at first.
        OfflineDataManager::Instance();
        RunFor(2);
        Time().SetScale(0);
        gallery = Instantiate(FindTemplate("ui/gallery"));
        Step(2);
        for (Button* button : gallery->GetAllInChildren<Button>()) {
            button->onClick.Add(button, [this, button] { clicked.push_back(button->Name()); });
        }
    }

    template <class T>
    static T& The(std::string_view name) {
        return *FindEntity(name)->Get<T>();
    }
    static Vec2 PointOf(std::string_view name) { return ScreenPointOf(FindEntity(name)).value(); }
    static std::string Focused() {
        const Widget* widget = Service<Focus>().Current();
        return widget ? widget->Name() : "";
    }
    /// A frame in which what the window reports reaches the input first.
    void StepWith(Window& window) {
        for (RawEvent& event : window.Poll(Service<Screen>())) Service<Input>().Push(std::move(event));
        Step();
    }

    PlayerDriver player;
    Entity* gallery;
    std::vector<std::string> clicked;
};

TEST_F(UiWidgets, AButtonNeedsPressAndReleaseOnItself) {
    player.ClickAt(PointOf("Locked"));
    player.Drag(PointOf("Claim"), PointOf("Cancel"));
    EXPECT_FALSE(The<Button>("Claim").IsPressed() || The<Button>("Claim").IsHovered());
    EXPECT_TRUE(The<Button>("Cancel").IsHovered());
    player.ClickAt(PointOf("Claim"));
    EXPECT_EQ(clicked, std::vector<std::string>{"Claim"});

    player.ClickAt(PointOf("Hints"));
    EXPECT_FALSE(The<Toggle>("Hints").IsOn());
    player.ClickAt(PointOf("Close"));
    EXPECT_FALSE(gallery->IsActive());
}

TEST_F(UiWidgets, ASliderClampsAndTellsOnlyOfChanges) {
    Slider& slider = The<Slider>("Music");
    std::vector<float> told;
    slider.onValueChanged.Add(&slider, [&](float value) { told.push_back(value); });
    slider.SetValue(5);
    slider.SetValue(7);
    slider.SetRange(2, 10);
    slider.SetValueWithoutNotify(3);
    EXPECT_EQ(told, (std::vector<float>{1, 2}));

    player.ClickAt(PointOf("Music"));
    EXPECT_NEAR(slider.Value(), 6, 0.01f);
    player.Drag(PointOf("Music"), {1200, 10});
    EXPECT_EQ(slider.Value(), 10);
}

TEST_F(UiWidgets, AListScrollsWithinItsEndsAndADragIsNoClick) {
    ScrollView& list = The<ScrollView>("List");
    EXPECT_NE(ElementAt(PointOf("Radio/Buy")), FindEntity("Radio/Buy"));
    player.Drag(PointOf("Iron/Buy"), PointOf("Iron/Buy") + Vec2(0, 300));
    player.Wait(1.5f);
    EXPECT_NEAR(list.NormalizedPosition().y, 0, 0.001f);
    EXPECT_TRUE(clicked.empty());
    EXPECT_EQ(ElementAt(PointOf("Radio/Buy")), FindEntity("Radio/Buy"));

    player.MoveMouse(PointOf("List"));
    player.Send(WheelEvent{{0, 20}});
    EXPECT_NEAR(list.NormalizedPosition().y, 1, 0.001f);
    player.Frames();
    player.Drag(PointOf("Thumb"), PointOf("Thumb") - Vec2(0, 60));
    EXPECT_NEAR(list.NormalizedPosition().y, 0.5f, 0.1f);

    for (const char* name : {"Radio", "Sofa", "Soap", "Rack"}) FindEntity(name)->SetActive(false);
    player.Wait(1);
    EXPECT_NEAR(list.GetContent()->AnchoredPosition().y, 0, 0.01f);
    EXPECT_FALSE(FindEntity("Thumb")->IsActive());
}

TEST_F(UiWidgets, ADropdownChoosesOrIsDismissed) {
    Dropdown& language = The<Dropdown>("Language List");
    int told = -1;
    language.onValueChanged.Add(&language, [&](int index) { told = index; });
    player.ClickAt(PointOf("Language List"));
    player.ClickAt(PointOf("Claim"));
    EXPECT_FALSE(language.IsOpen());
    EXPECT_TRUE(clicked.empty());

    player.ClickAt(PointOf("Language List"));
    player.Click("Čeština");
    EXPECT_EQ(told, 9);
    EXPECT_EQ(The<Label>("Language List/Caption").Text(), "Čeština");

    language.TakeFocus();
    for (const Key key : {Key::Enter, Key::UpArrow, Key::Enter}) player.Press(key);
    EXPECT_EQ(told, 8);
    EXPECT_EQ(Focused(), "Language List");

    // Escape closes the open list alone: it is used up there, so the screen behind does not go back as well.
    player.ClickAt(PointOf("Language List"));
    ASSERT_TRUE(language.IsOpen());
    player.Down(Key::Escape);
    EXPECT_FALSE(language.IsOpen());
    EXPECT_FALSE(Service<MenuInput>().Cancel());
    player.Up(Key::Escape);
    player.Down(Key::Escape);
    EXPECT_TRUE(Service<MenuInput>().Cancel());
    player.Up(Key::Escape);

    language.Open();
    gallery->SetActive(false);
    EXPECT_FALSE(language.IsOpen());
}

/// The list that a click opens is a step of its own: picked from or put away by the pointer, it gives the keys back the
/// focus that the pointer took on its way, and none where there was none.
TEST_F(UiWidgets, ADropdownUsedByThePointerGivesTheKeysTheirFocusBack) {
    player.ClickAt(PointOf("Language List"));
    player.Click("Čeština");
    EXPECT_EQ(Focused(), "");

    The<Button>("Claim").TakeFocus();
    player.ClickAt(PointOf("Language List"));
    player.Click("English");
    EXPECT_EQ(Focused(), "Claim");
    player.ClickAt(PointOf("Language List"));
    player.ClickAt(PointOf("Cancel"));
    EXPECT_EQ(Focused(), "Claim");
    EXPECT_TRUE(clicked.empty());
    player.Press(Key::Enter);
    EXPECT_EQ(clicked, std::vector<std::string>{"Claim"});
}

TEST_F(UiWidgets, ATextFieldEditsCharactersAndFreesTheKeyboard) {
    TextField& field = The<TextField>("Shop Name");
    std::string ended;
    field.onEndEdit.Add(&field, [&](const std::string& text) { ended = text; });
    field.SetText("");
    field.characterLimit = 6;
    player.ClickAt(PointOf("Shop Name"));
    player.Send(TextEvent{"<b>洗é"});
    for (const Key key : {Key::LeftArrow, Key::Backspace, Key::Home, Key::Delete}) player.Press(key);
    player.Send(TextEvent{"x<yzzy"});
    EXPECT_TRUE(Service<Input>().IsTextEntry());
    player.Press(Key::Enter);
    EXPECT_EQ(ended, "x<yb>é");
    EXPECT_FALSE(Service<Input>().IsTextEntry());

    field.SetText("");
    field.SetKind(TextKind::Decimal);
    field.BeginEditing();
    player.Send(TextEvent{"-1a.2.-5"});
    player.ClickAt(PointOf("Secret"));
    EXPECT_EQ(ended, "-1.25");
    EXPECT_EQ(The<Label>("Secret/View/Text").Text(), "•••••••");
    EXPECT_TRUE(Service<Input>().IsTextEntry());
    gallery->SetActive(false);
    EXPECT_FALSE(Service<Input>().IsTextEntry());
}

TEST_F(UiWidgets, AFocusedTextFieldTakesTypingWhileEscapeStaysWithItsScreen) {
    TextField& field = The<TextField>("Shop Name");
    field.SetText("Kinclong");
    field.TakeFocus();
    player.Frames();
    // Focused but not edited: Escape is the screen's, and text is gathered while the keys still reach the actions.
    player.Down(Key::Escape);
    EXPECT_TRUE(Service<MenuInput>().Cancel());
    player.Up(Key::Escape);
    EXPECT_FALSE(field.IsEditing());
    EXPECT_FALSE(Service<Input>().IsTextEntry());
    EXPECT_TRUE(Service<Screen>().isTakingText);
    // The mouse moving over the screen leaves the field its focus, so that what is typed next still goes there.
    player.MoveMouse(PointOf("Claim"));
    player.Frames();
    EXPECT_TRUE(field.HasFocus());
    EXPECT_TRUE(Service<Screen>().isTakingText);

    // A key typed as a keyboard types it, its press and its text in one frame, goes to the field alone.
    Service<Input>().Push(KeyEvent{Key::W, true});
    player.Send(TextEvent{"w"});
    EXPECT_FALSE(Service<Input>().IsDown(Key::W));
    player.Up(Key::W);
    player.Type("ash");
    player.Press(Key::Backspace);
    EXPECT_EQ(field.Text(), "Kinclongwas");
    EXPECT_TRUE(field.IsEditing());
    player.Press(Key::Enter);

    // Backspace alone begins it too, and a space is typed, not taken for the confirm key; a character that the field
    // refuses begins nothing, nor does typing into a field that lost the focus or lies under a cover.
    player.Press(Key::Backspace);
    EXPECT_EQ(field.Text(), "Kinclongwa");
    player.Press(Key::Enter);
    Service<Input>().Push(KeyEvent{Key::Space, true});
    player.Send(TextEvent{" "});
    player.Up(Key::Space);
    EXPECT_EQ(field.Text(), "Kinclongwa ");
    player.Press(Key::Backspace);
    player.Press(Key::Enter);
    field.SetKind(TextKind::Integer);
    player.Send(TextEvent{"x"});
    EXPECT_FALSE(field.IsEditing());
    field.SetKind(TextKind::Any);
    Entity* cover = Spawn("{use: ui/widgets/backdrop}", gallery);
    player.Send(TextEvent{"x"});
    EXPECT_FALSE(field.IsEditing());
    cover->SetActive(false);
    Service<Focus>().Set(nullptr);
    player.Frames();
    EXPECT_FALSE(Service<Screen>().isTakingText);
    player.Send(TextEvent{"x"});
    EXPECT_EQ(field.Text(), "Kinclongwa");
    EXPECT_FALSE(field.IsEditing());

    // On a touch screen a focused field gathers nothing, and its keyboard opens when it is tapped.
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) player.Send(TouchEvent{1, phase, {2, 2}});
    field.TakeFocus();
    player.Frames();
    EXPECT_FALSE(Service<Screen>().isTakingText);
    for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
        player.Send(TouchEvent{1, phase, PointOf("Shop Name")});
    }
    EXPECT_TRUE(field.IsEditing());
    EXPECT_TRUE(Service<Input>().IsTextEntry());
}

TEST_F(UiWidgets, TheFocusSkipsWhatIsDisabledAndScrollsToWhatIsHidden) {
    The<Button>("Reset").TakeFocus();
    player.Press(PadButton::DpadRight);
    EXPECT_EQ(Focused(), "Claim");
    player.Press(PadButton::South);
    EXPECT_EQ(clicked, std::vector<std::string>{"Claim"});

    The<Button>("Washer/Buy").TakeFocus();
    for (int i = 0; i < 6; ++i) player.Press(Key::DownArrow);
    EXPECT_TRUE(The<Button>("Radio/Buy").HasFocus());
    EXPECT_EQ(ElementAt(PointOf("Radio/Buy")), FindEntity("Radio/Buy"));

    The<Slider>("Music").TakeFocus();
    player.Press(Key::LeftArrow);
    EXPECT_FLOAT_EQ(The<Slider>("Music").Value(), 0.65f);
}

TEST_F(UiWidgets, ACoverOrALockedCursorBlocksTheFocus) {
    The<Button>("Claim").TakeFocus();
    Spawn("{use: ui/widgets/backdrop, children: [{name: Okay, use: ui/widgets/button}]}", gallery);
    player.Press(Key::Enter);
    EXPECT_TRUE(clicked.empty());
    player.Press(Key::DownArrow);
    player.Press(Key::DownArrow);
    EXPECT_EQ(Focused(), "Okay");

    Service<Screen>().SetCursor(CursorLock::Locked, false);
    player.Press(Key::DownArrow);
    EXPECT_EQ(Focused(), "");
}

TEST_F(UiWidgets, TheFocusWaitsUnderACoverThatHoldsNothing) {
    The<Button>("Claim").TakeFocus();
    Entity* cover = Spawn("{use: ui/widgets/backdrop}", gallery);
    player.Press(PadButton::South);
    player.Press(PadButton::DpadDown);
    EXPECT_TRUE(clicked.empty());
    cover->SetActive(false);
    player.Press(PadButton::South);
    EXPECT_EQ(clicked, std::vector<std::string>{"Claim"});
}

/// A pad has nothing else to act with while its cursor is not out: its confirm button first shows where the focus
/// begins, as an arrow does, and then presses it. The keyboard keeps to its arrows, beside the mouse.
TEST_F(UiWidgets, ThePadsConfirmWithNothingFocusedShowsTheFocusFirst) {
    player.Press(Key::Enter);
    EXPECT_EQ(Focused(), "");
    player.Press(PadButton::South);
    const std::string first = Focused();
    EXPECT_NE(first, "");
    EXPECT_TRUE(clicked.empty());
    player.Press(PadButton::South);
    EXPECT_EQ(clicked, std::vector<std::string>{first});

    // The same where the focus was left on a window that has gone.
    FindEntity(first)->SetActive(false);
    player.Press(PadButton::South);
    EXPECT_NE(Focused(), first);
    EXPECT_NE(Focused(), "");
    EXPECT_EQ(clicked.size(), 1u);
}

/// A screen that frees the cursor gives the keys their focus at once. The window puts the freed pointer aside, and the
/// motion that it reports for that is the game's own; the mouse takes over once it comes onto a control.
TEST_F(UiWidgets, TheKeysKeepTheFocusWhenTheFreedPointerIsPutAside) {
    Screen& screen = Service<Screen>();
    Window window({.size = screen.Size(), .offscreen = true});
    screen.SetFocus(true);
    const auto frame = [&] { StepWith(window); };
    screen.SetCursor(CursorLock::Locked, false);
    frame();
    screen.SetCursor(CursorLock::None, true);
    The<Button>("Claim").TakeFocus();
    frame();
    frame();
    EXPECT_EQ(Focused(), "Claim");
    player.Press(Key::Space);
    EXPECT_EQ(clicked, std::vector<std::string>{"Claim"});

    // The mouse still turning the view as the window came moves the pointer over no control: Space still answers.
    const glm::ivec2 aside = Window::UnlockedPointerPlace(screen.Size());
    SDL_Event turn{.motion = {.type = SDL_MOUSEMOTION, .x = aside.x - 20, .y = aside.y, .xrel = -20}};
    SDL_PushEvent(&turn);
    frame();
    EXPECT_EQ(Focused(), "Claim");
    player.Press(Key::Space);
    EXPECT_EQ(clicked, (std::vector<std::string>{"Claim", "Claim"}));

    player.MoveMouse(PointOf("Cancel"));
    EXPECT_EQ(Focused(), "");
}

/// A drag that was under way when something gave the keys their focus, as the stroke that ends a table's game and
/// brings up a lesson, leaves the focus to the keys; once let go, the mouse's next move takes over as before.
TEST_F(UiWidgets, ADragUnderWayWhenTheFocusCameLeavesItToTheKeys) {
    player.MoveMouse({5, 5});
    player.Down(MouseButton::Left);
    The<Button>("Claim").TakeFocus();
    for (int step = 1; step <= 10; ++step) player.MoveMouse({5 + 20 * step, 5 + 5 * step});
    EXPECT_EQ(Focused(), "Claim");
    player.Press(Key::Space);
    EXPECT_EQ(clicked, std::vector<std::string>{"Claim"});

    player.Up(MouseButton::Left);
    player.MoveMouse(PointOf("Cancel"));
    EXPECT_EQ(Focused(), "");
}

/// A table's game that ends and a lesson's card that comes up at once lock the cursor and free it again before the
/// window follows: the pointer, left by the drag in the middle of the screen over the card's words, is put aside too.
TEST_F(UiWidgets, ALockUndoneWithinAFramePutsTheFreedPointerAside) {
    Screen& screen = Service<Screen>();
    Window window({.size = screen.Size(), .offscreen = true});
    screen.SetFocus(true);
    const auto frame = [&] { StepWith(window); };
    screen.SetCursor(CursorLock::Confined, true);
    frame();
    const glm::ivec2 middle = screen.Size() / 2;
    SDL_Event drag{.motion = {.type = SDL_MOUSEMOTION, .x = middle.x, .y = middle.y, .xrel = 5}};
    SDL_PushEvent(&drag);
    frame();
    ASSERT_EQ(Service<Input>().PointerPosition().x, float(middle.x));

    screen.SetCursor(CursorLock::Locked, false);
    screen.SetCursor(CursorLock::Confined, true);
    frame();
    frame();
    EXPECT_EQ(Service<Input>().PointerPosition().x, float(Window::UnlockedPointerPlace(screen.Size()).x));
}

} // namespace
} // namespace quellora
