/*
 * Plays the game through random input events and tallies what they reach. Play and Juggle hand one
 * step at a time to Attempt, which notes the situation, runs the step and turns a failure into a
 * tally. A step is drawn by weight in Do and may draw further steps in turn. All draws come from
 * the one `random`, so their number and order belong to a seed: one more draw changes the rest of
 * its run. Settle and CheckControl run outside Attempt, and their StepFailed reaches the caller.
 */
#include "support/monkey.h"

#include "engine/base/strings.h"
#include "engine/input/input.h"
#include "engine/input/input_actions.h"
#include "engine/platform/device_info.h"
#include "engine/platform/screen.h"
#include "engine/render/camera.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_queries.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widget.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/core/scenes/scene_load_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/items/item_data.h"
#include "game/phone/pc/pc_op_screen.h"
#include "game/phone/smartphone_ui_script.h"
#include "game/player/controller/player.h"
#include "game/player/controller/player_movement.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/player_script.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/settings/rebinding.h"
#include "game/ui/settings/settings_script.h"
#include "game/ui/windows/ui_utility_manager.h"
#include "sdk/accounts/ui/presenter.h"

#include <iostream>

namespace quellora {
namespace {

// The highest value in use plus one, so that the loops below reach the last of each, and a draw
// from Range(0, kKeys), which leaves out its upper end, can still give Slash.
constexpr int kKeys = static_cast<int>(Key::Slash) + 1;
constexpr int kMouseButtons = static_cast<int>(MouseButton::Forward) + 1;
constexpr int kPadButtons = static_cast<int>(PadButton::DpadRight) + 1;
constexpr int kPadAxes = static_cast<int>(PadAxis::RightTrigger) + 1;
constexpr int kFingers = 3;
constexpr float kSettleSeconds = 240;

/// Those that mean something, so that they come up more often than the rest of the keyboard.
constexpr std::array kGameKeys = {Key::W,      Key::A,     Key::S,      Key::D,      Key::E,     Key::F,
                                  Key::G,      Key::R,     Key::Q,      Key::I,      Key::J,     Key::M,
                                  Key::Escape, Key::Enter, Key::Digit1, Key::Digit2, Key::Space, Key::Tab};
constexpr std::array kTexts = {"a",       "12",    "-1",   "99999999999", "<b><size=900>",
                               "{value}", "/===/", "\"\\", "ไทย 字",      " "};

/// Up to two of the elements that a click, or a scroll and a click, would reach.
std::vector<Entity*> DrawElements(RandomSource& random) {
    std::vector<Entity*> handlers;
    for (Canvas* canvas : Service<UiSystem>().Canvases()) {
        for (Component* component : canvas->GetEntity()->GetAllInChildren<Component>()) {
            if (component->IsEnabled() && IsPointerHandler(*component)) handlers.push_back(component->GetEntity());
        }
    }
    random.Shuffle(handlers);
    std::vector<Entity*> drawn;
    for (Entity* element : handlers) {
        if (drawn.size() < 2 && IsReachable(element)) drawn.push_back(element);
    }
    return drawn;
}

} // namespace

void Monkey::Play(float seconds) {
    const auto end = Time().Frame() + RoundToInt(seconds / PlayerDriver::kFrameSeconds);
    const InputDevice other = Service<DeviceInfo>().IsMobile() ? InputDevice::Touch : InputDevice::Gamepad;
    // Two stints in five are played on the other device. The usual one is kept aside and put back
    // at the end, so that the caller finds the driver's device as it was.
    const InputDevice usual = std::exchange(player.device, Chance(0.4f) ? other : player.device);
    while (Time().Frame() < end) Attempt(&Monkey::Act);
    player.device = usual;
}

void Monkey::Juggle() { Attempt(&Monkey::MoveAnItem); }

void Monkey::NoteSituation() {
    bool isOnScreen = false;
    for (const velkor::PresenterBase* sdk : FindComponents<velkor::PresenterBase>()) {
        // Notices pass over the game, and are opened by nobody.
        if (!sdk->Visible() || sdk->ViewName().ends_with("Notification")) continue;
        Note("screen", "SDK/" + sdk->ViewName());
        isOnScreen = true;
    }
    const GameUIScreensManager* screens = GameUIScreensManager::Existing();
    const auto* screen = screens ? dynamic_cast<Component*>(screens->CurrOpenScreen()) : nullptr;
    const PlayerScript* hub = PlayerScript::Existing();
    if (screen) {
        std::string name = screen->GetEntity()->Name();
        // The PC's desktop shows the last of its apps that is open.
        if (const Entity* apps = dynamic_cast<const PcOpScreen*>(screen) ? FindEntity("PC Apps") : nullptr) {
            for (const Entity* app : apps->Children()) {
                if (app->IsActive()) name = "PC/" + app->Name();
            }
        }
        Note("screen", name);
    } else if (hub && hub->IsPhoneOpen()) {
        const IUIScreen* app =
            SmartphoneUIScript::Existing() ? SmartphoneUIScript::Existing()->GetActiveScreen() : nullptr;
        Note("screen", app ? "Phone/" + app->screenObject()->Name() : "Phone");
    } else if (!IsFree()) {
        // Something holds the player that is no known screen, such as a loading screen or a
        // cutscene. With an SDK view up, the reason is already noted.
        if (!isOnScreen) Note("screen", "other");
    } else if (const BuildItem* held = PickupPlaceScript::Existing()->GetCurrHeldItemData()) {
        Note("carried", held->ItemID());
    }
}

// Climbs from the used thing to the root and takes the first entity whose name begins with a
// listed part. What matches nowhere counts as Laundry, so a business whose entities are renamed
// would silently go there. The names on the left are spelled as in kBusinesses.
void Monkey::NoteBusiness(const Entity& used) {
    // The beginnings of the names of the town's entities that belong to each, its staff among them.
    static const std::vector<std::pair<std::string_view, std::vector<std::string_view>>> kParts = {
        {"Mini Shop", {"Mini Shop"}},       {"Vending Machines", {"Vending Machines"}},
        {"Shoe Corner", {"Shoe Corner"}},   {"Printing", {"Printing", "Printer "}},
        {"Carpet Room", {"Carpet"}},        {"Bakso Stall", {"Bakso"}},
        {"Delivery Service", {"Delivery"}}, {"Coin Ride", {"Coin Ride"}},
    };
    for (const Entity* at = &used; at; at = at->Parent()) {
        for (const auto& [business, parts] : kParts) {
            if (std::ranges::any_of(parts, [&](std::string_view part) { return at->Name().starts_with(part); }))
                return Note("business", std::string(business));
        }
    }
    Note("business", "Laundry");
}

void Monkey::Attempt(void (Monkey::*act)()) {
    NoteSituation();
    try {
        (this->*act)();
    } catch (const StepFailed& failure) {
        const std::string why = failure.what();
        // Cuts the message at the first semicolon or bracket, so that failures which differ only
        // in the details behind it share one tally. With neither, the search gives npos and the
        // whole message stays.
        Note("gave up", why.substr(0, why.find_first_of(";(")));
        ReleaseEverything();
        // Most often a shut door is in the way.
        if (IsFree() && act == &Monkey::Act) Interact();
    } catch (const std::logic_error&) {
        // The game's own slips are logged by the engine, and never get here.
        Note("gave up", "its target has gone");
        ReleaseEverything();
    }
    // Some steps return at once, such as a click that finds no point to press. Without this the
    // frame count that Play waits for could stand still.
    player.Frames();
}

// Calm must last: three checks a second apart have to find the player free, and one that does not
// starts the count again. Calm, calm, pop-up gives 1, 2, 0, and three more are needed. The wait
// stands in the loop header, so it also follows a `continue`.
void Monkey::Settle() {
    ReleaseEverything();
    const auto end = Time().Frame() + RoundToInt(kSettleSeconds / PlayerDriver::kFrameSeconds);
    for (int calmSeconds = 0; calmSeconds < 3; player.Wait(1)) {
        calmSeconds = IsFree() ? calmSeconds + 1 : 0;
        if (IsFree()) continue;
        if (Time().Frame() > end) throw StepFailed("there is no way out of: {}", Join(player.Texts(), " | "));
        Do({{3, &Monkey::GoBack}, {1, &Monkey::ClickSomething}});
    }
    RestoreControls();
}

// The order matters: the view, the HUD, the speed and the hands are read in the calm that Settle
// leaves, then the player walks, and the pause comes last because it stops the clock that walking
// needs.
void Monkey::CheckControl() {
    Settle();
    const Ref<Player> body = Player::Instance();
    const auto require = [&](bool holds, std::string_view what) {
        if (holds) return;
        const Vec3 at = body->Position();
        throw StepFailed("the player at ({:.1f}, {:.1f}, {:.1f}) {}; the screen says: {}", at.x, at.y, at.z, what,
                         Join(player.Texts(), " | "));
    };
    const PickupPlaceScript& hand = *PickupPlaceScript::Existing();
    const ItemDataRuntime* record =
        InventoryManager::Instance()->GetItemRuntime(hand.CurrSelectedItemIdx(), InventoryTypeEnum::Hand);
    require(Camera::Main() == body->playerCamera, "looks through another camera");
    require(!GameUIScreensManager::Instance()->IsHudDisabled(), "has no HUD");
    require(Time().Scale() == 1, "lives at another speed");
    require(hand.CanPickupThrowSwitch() && !PlayerScript::Existing()->AreHandsBusy(), "cannot use the hands");
    require(record && record->ItemData.Get() == hand.GetCurrHeldItemData(), "holds something else than the slot does");

    const std::vector<std::string>& lookHolders = PlayerScript::Existing()->LookHolders();
    require(lookHolders.empty(), fmt::format("cannot look around for {}", Join(lookHolders, ", ")));

    const Vec3 start = body->Position();
    // Measured from the one starting point. Each key gets half a second, and any_of stops at the
    // first that has carried the player further than 0.1, so a wall on one side does not fail the
    // check.
    const auto moves = [&](Key key) {
        player.Hold(key, 0.5f);
        return glm::distance(body->Position(), start) > 0.1f;
    };
    player.LookAt(start + body->playerCamera->GetEntity()->Right() * 10.0f);
    require(std::ranges::any_of(std::array{Key::S, Key::A, Key::W, Key::D}, moves), "cannot move");

    // A pop-up may open at any moment, and takes the key.
    for (int tries = 0; tries < 3 && !GameUIScreensManager::Instance()->pausePanel->IsOpen(); ++tries) {
        Settle();
        player.Press(Key::Escape);
    }
    // The clock decides, not the panel: three tries that did not open it end here as well.
    require(Time().Scale() == 0, "cannot pause");
}

// The existence tests stand first because later ones read through those objects, so without a
// player the answer is simply false. A paused game is not free either: its time scale is 0.
bool Monkey::IsFree() {
    const PlayerScript* hub = PlayerScript::Existing();
    const GameInputManager* context = GameInputManager::Existing();
    return hub && context && Player::Instance() && !SceneLoadManager::IsLoadingScreenUp() && Time().Scale() > 0 &&
           !hub->IsCursorEnabled() && !hub->PlayerActionsDisabled() && !context->IsInUIPanel() &&
           !context->IsInTimelineCutscene() && !Player::Instance()->controller->movementDisabled &&
           !UIUtilityManager::Instance()->IsBlocking();
}

// The one thing that it does behind the game's back: it could not walk with the controls that it has scrambled.
void Monkey::RestoreControls() {
    SettingsScript* settings = SettingsScript::Existing();
    if (!settings) return;
    settings->rebindSaveLoadScript->Actions().RemoveAllBindingOverrides();
    // The stored flag is cleared before the settings are loaded again, and they are loaded only if
    // it was set.
    if (std::exchange(OfflineDataManager::Instance()->global.invertYLook, false)) settings->LoadSetting();
}

void Monkey::Note(const std::string& kind, const std::string& name) {
    ++reached[kind][name];
    // Flushed line by line, so that the trace is complete up to a crash.
    if (isTracing) std::cout << fmt::format("frame {}: {} {}", Time().Frame(), kind, name) << std::endl;
}

// Walks down the weights until the draw falls below zero. With {3, GoBack} and {1, ClickSomething}
// the draw is 0 to 3: 0, 1 and 2 go back, and 3 clicks, since 3 - 3 is not below zero and 0 - 1
// is. A weight of 0 is never drawn, which is how callers switch a habit off. At least one weight
// has to be above 0.
void Monkey::Do(std::initializer_list<Habit> habits) {
    int total = 0;
    for (const Habit& habit : habits) total += habit.weight;
    int draw = random.Range(0, total);
    for (const Habit& habit : habits) {
        if ((draw -= habit.weight) < 0) return (this->*habit.act)();
    }
}

void Monkey::ActOnScreen() {
    if (Service<Input>().IsTextEntry() && Chance(0.7f)) player.Type(random.Pick(kTexts));
    Do({{30, &Monkey::ClickSomething},
        {3, &Monkey::DragSomething},
        {3, &Monkey::Navigate},
        {1, &Monkey::Scroll},
        {2, &Monkey::Mash},
        {2, &Monkey::GoBack}});
    // Often in the middle of the animation that the last step began.
    player.Wait(Chance(0.4f) ? 0 : random.Range(0.0f, 0.6f));
}

void Monkey::ClickSomething() {
    const std::vector<Entity*> elements = DrawElements(random);
    if (elements.empty()) return Tap(RandomPoint());
    // The less worn of two, which leads it deeper into the screens.
    const auto wear = [&](const Entity* element) {
        // Looked up by the same path that is noted below, so an element that was not clicked yet
        // has wear 0 and wins over one that was.
        const auto found = reached["clicked"].find(element->Path());
        return found == reached["clicked"].end() ? 0 : found->second;
    };
    const Ref<Entity> element = std::ranges::min(elements, {}, wear);
    // Or it would leave most screens before it had tried anything on them.
    if (element->Name() == "Close" && Chance(0.7f)) return;
    // Leaving loses the day's work.
    if (element->Name() == "Pause Leave" && Chance(0.95f)) return;
    if (IsScrolledAway(element)) {
        ScrollIntoView(element);
        player.Frames(2);
    }
    // Tested again, since the element may have been destroyed in the two frames after scrolling.
    const std::optional<Vec2> point = element ? ScreenPointOf(element) : std::nullopt;
    if (!point) return;
    Note("clicked", element->Path());
    for (int clicks = Chance(0.15f) ? 2 : 1; clicks > 0; --clicks) Tap(*point);
}

void Monkey::DragSomething() {
    const std::vector<Entity*> elements = DrawElements(random);
    const auto somewhere = [&](size_t index) {
        if (index >= elements.size() || Chance(0.2f)) return RandomPoint();
        return ScreenPointOf(elements[index]).value_or(Vec2(0));
    };
    // Drawn in a statement of its own: the order in which arguments are evaluated is not fixed,
    // and both ends draw from `random`, so a seed could run differently under another compiler.
    const Vec2 from = somewhere(0);
    Tap(from, somewhere(1));
}

void Monkey::Tap(Vec2 point, std::optional<Vec2> releasePoint) {
    const bool isFinger = Service<DeviceInfo>().IsMobile();
    const auto move = [&](Vec2 to, Vec2 delta) {
        player.Send(isFinger ? RawEvent(TouchEvent{0, TouchPhase::Moved, to}) : MouseMoveEvent{to, delta});
    };
    // A button event carries no position, so the mouse has to be there first. A touch brings its
    // own.
    if (!isFinger) move(point, Vec2(0));
    player.Send(isFinger ? RawEvent(TouchEvent{0, TouchPhase::Began, point})
                         : MouseButtonEvent{MouseButton::Left, true});
    const Vec2 end = releasePoint.value_or(point);
    if (releasePoint) {
        // A drag goes in eight equal moves: 80 pixels to the right become 10, 20 and so on up to
        // 80, each with a delta of 10.
        constexpr float kSteps = 8;
        for (float step = 1; step <= kSteps; ++step) move(Lerp(point, end, step / kSteps), (end - point) / kSteps);
        if (Chance(0.1f)) GoBack();
    }
    player.Send(isFinger ? RawEvent(TouchEvent{0, TouchPhase::Ended, end})
                         : MouseButtonEvent{MouseButton::Left, false});
}

void Monkey::Navigate() {
    using enum PadButton;
    const std::vector<Control> keys = {Key::UpArrow, Key::DownArrow, Key::LeftArrow, Key::RightArrow, Key::Enter,
                                       Key::Space,   Key::E,         Key::Q,         Key::C};
    const std::vector<Control> pad = {DpadUp, DpadDown, DpadLeft, DpadRight, South, North, LeftShoulder, RightShoulder};
    const std::vector<Control>& device = Chance(0.5f) ? keys : pad;
    for (int presses = random.Range(1, 12); presses > 0; --presses) player.Press(random.Pick(device));
}

void Monkey::Scroll() { player.Send(WheelEvent{{0, random.Range(-5, 6)}}); }

void Monkey::GoBack() { player.Press(Chance(0.7f) ? Control(Key::Escape) : Control(PadButton::East)); }

void Monkey::Mash() {
    for (int frames = random.Range(5, 40); frames > 0; --frames) {
        // Pushed past the driver, which therefore does not know what is down afterwards. That is
        // why the step ends with ReleaseEverything.
        for (int events = random.Range(0, 4); events > 0; --events) Service<Input>().Push(RandomEvent());
        player.Frames();
    }
    ReleaseEverything();
}

RawEvent Monkey::RandomEvent() {
    const bool isDown = Chance(0.6f);
    switch (random.Range(0, 12)) {
    case 0: return KeyEvent{static_cast<Key>(random.Range(0, kKeys)), isDown};
    case 1: return MouseButtonEvent{static_cast<MouseButton>(random.Range(0, kMouseButtons)), isDown};
    case 2: return MouseButtonEvent{MouseButton::Left, isDown};
    case 3: return MouseMoveEvent{RandomPoint(), random.InsideUnitCircle() * 200.0f};
    case 4: return WheelEvent{{0, random.Range(-2, 3)}};
    case 5: return PadButtonEvent{static_cast<PadButton>(random.Range(0, kPadButtons)), isDown};
    case 6: return PadAxisEvent{static_cast<PadAxis>(random.Range(0, kPadAxes)), random.Range(-1.0f, 1.0f)};
    case 7:
    case 8: return TouchEvent{random.Range(0, kFingers), static_cast<TouchPhase>(random.Range(0, 5)), RandomPoint()};
    // Losing the focus or the gamepad comes once in 120 events. The other nine in ten of this case
    // leave the switch and, like 10 and 11, give a game key below.
    case 9:
        if (Chance(0.1f)) return isDown ? RawEvent(FocusLostEvent{}) : PadRemovedEvent{};
    }
    return KeyEvent{random.Pick(kGameKeys), isDown};
}

// Within the braces the two draws are made from left to right, so x is drawn before y under every
// compiler.
Vec2 Monkey::RandomPoint() { return Vec2{random.Value(), random.Value()} * Vec2(Service<Screen>().Size()); }

// Sends a release for each key, button, axis and finger in the ranges above, held or not, since
// Mash leaves no record of what is down. The driver is reset too but keeps its device, so the
// choice that Play made lasts.
void Monkey::ReleaseEverything() {
    Input& input = Service<Input>();
    for (int i = 0; i < kKeys; ++i) input.Push(KeyEvent{static_cast<Key>(i), false});
    for (int i = 0; i < kMouseButtons; ++i) input.Push(MouseButtonEvent{static_cast<MouseButton>(i), false});
    for (int i = 0; i < kPadButtons; ++i) input.Push(PadButtonEvent{static_cast<PadButton>(i), false});
    for (int i = 0; i < kPadAxes; ++i) input.Push(PadAxisEvent{static_cast<PadAxis>(i), 0});
    for (int i = 0; i < kFingers; ++i) input.Push(TouchEvent{i, TouchPhase::Ended, Vec2(0)});
    input.Push(OnScreenEvent{"<OnScreen>/Mouse Look", Vec2(0)});
    // The driver must forget the sticks and fingers that it thinks are down.
    player.device = std::exchange(player, {}).device;
    player.Frames(2);
}

std::string Monkey::Report() const {
    std::string report;
    for (const auto& [kind, counts] : reached) {
        report += fmt::format("{} ({} different):", kind, counts.size());
        // Clicks are filed by path and would swamp the report, so their number has to do.
        if (kind != "clicked") {
            for (const auto& [name, count] : counts) report += fmt::format(" {} x{};", name, count);
        }
        report += '\n';
    }
    return report;
}

std::set<std::string> Monkey::NamesReached(const std::string& kind) const {
    std::set<std::string> names;
    if (reached.contains(kind)) {
        for (const auto& [name, count] : reached.at(kind)) names.insert(name);
    }
    return names;
}

int Monkey::Reached(const std::string& kind) const {
    return reached.contains(kind) ? static_cast<int>(reached.at(kind).size()) : 0;
}

} // namespace quellora
