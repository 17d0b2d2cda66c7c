/*
 * Binds named actions from an input asset to member handles, and reports when the player changes
 * between gamepad and other devices. One table drives both the lookup on creation and the
 * switching on and off of controls. Handles start out pointing at a shared placeholder action, so
 * readers can use them without null checks. Each update compares the last used device with the
 * remembered one, wakes the virtual cursor if a gamepad has taken over, and then tells the
 * listeners.
 */
#include "game/player/input/input_manager.h"

#include "engine/input/input.h"
#include "engine/input/menu_input.h"
#include "game/player/input/gamepad_virtual_mouse.h"

namespace quellora {
namespace {

struct CurrentInputManager {
    Ref<InputManager> manager;
};

// One row of the table: the action's name in the asset, and the member that receives it. The
// pointer to member lets a loop fill and switch the handles without naming each one.
struct ActionHandle {
    std::string_view name;
    InputAction* InputManager::*handle;
    /// The others come on with their map.
    bool isEnabledAtStart = true;
};

// An action needs a row here to be found at all; a handle without one would keep the placeholder.
// Rows marked false are bound like the rest but are left out by SetActiveAllControls.
constexpr ActionHandle kHandles[] = {
    {"Mouse Look", &InputManager::mouseLookAction},
    {"Controller Look", &InputManager::controllerLookAction},
    {"Movement", &InputManager::movementAction},
    {"Sprint", &InputManager::sprintAction},
    {"Dash", &InputManager::dashAction},
    {"Jump", &InputManager::jumpAction},
    {"Crouch", &InputManager::crouchAction},
    {"Interact", &InputManager::interactAction},
    {"Reload", &InputManager::reloadAction},
    {"Menu", &InputManager::menuInputAction},
    {"Lean Left", &InputManager::leanLeftAction},
    {"Lean Right", &InputManager::leanRightAction},
    {"Slow", &InputManager::slowAction},
    {"Drop", &InputManager::dropInputAction},
    {"Fire", &InputManager::fireAction},
    {"Fire Alternative", &InputManager::fireAlternativeAction},
    {"Zoom", &InputManager::zoomAction},
    {"Holster", &InputManager::holsterAction},
    {"Item Change", &InputManager::itemChangeAction},
    {"Item Change Right", &InputManager::itemChangeRightAction},
    {"Item Change Left", &InputManager::itemChangeLeftAction},
    {"Item 1 Select", &InputManager::item1SelectAction},
    {"Item 2 Select", &InputManager::item2SelectAction},
    {"Item 3 Select", &InputManager::item3SelectAction},
    {"Item 4 Select", &InputManager::item4SelectAction},
    {"Item 5 Select", &InputManager::item5SelectAction},
    {"Item 6 Select", &InputManager::item6SelectAction},
    {"Item 7 Select", &InputManager::item7SelectAction},
    {"Item 8 Select", &InputManager::item8SelectAction},
    {"Item 9 Select", &InputManager::item9SelectAction},
    {"Submit", &InputManager::submitAction},
    {"Cancel", &InputManager::cancelAction},
    {"Investigate Rotation", &InputManager::investigateRotationAction},
    {"Investigate Zoom", &InputManager::investigateZoomAction},
    {"Pickup", &InputManager::pickupAction},
    {"Rotate Pickup", &InputManager::rotatePickupAction},
    {"Rotate Positive", &InputManager::rotatePositiveAction},
    {"Rotate Negative", &InputManager::rotateNegativeAction},
    {"Achievement", &InputManager::achievementAction},
    {"Tutorial Collection", &InputManager::tutorialCollectionAction},
    {"Quest Journal", &InputManager::questJournalAction},
    {"Inventory", &InputManager::inventoryAction},
    {"Map Screen", &InputManager::mapScreenAction},
    {"F1", &InputManager::f1Action},
    {"Tool Wheel", &InputManager::toolWheelAction},
    {"Tablet", &InputManager::tabletAction},
    {"VirtualMouseClick", &InputManager::virtualMouseClickAction},
    {"CloseMenu", &InputManager::closeMenuAction},
    {"Back", &InputManager::backAction},
    {"NextTab", &InputManager::nextTabAction, false},
    {"PrevTab", &InputManager::prevTabAction, false},
    {"AdditionalUiConfirm", &InputManager::additionalUiConfirmAction, false},
    {"NavigateLeft", &InputManager::navigateLeftAction, false},
    {"NavigateRight", &InputManager::navigateRightAction, false},
    {"NextDialogue", &InputManager::nextDialogueAction},
    {"Dialogue1Select", &InputManager::dialogue1SelectAction, false},
    {"Dialogue2Select", &InputManager::dialogue2SelectAction, false},
    {"Dialogue3Select", &InputManager::dialogue3SelectAction, false},
    {"Dialogue4Select", &InputManager::dialogue4SelectAction, false},
    {"FoldingUp", &InputManager::foldingUpAction, false},
    {"FoldingLeft", &InputManager::foldingLeftAction, false},
    {"FoldingDown", &InputManager::foldingDownAction, false},
    {"FoldingRight", &InputManager::foldingRightAction, false},
};

} // namespace

REGISTER_COMPONENT(InputManager);

InputManager* InputManager::Instance() { return Service<CurrentInputManager>().manager; }

bool InputManager::IsGamepad() { return Service<Input>().LastDevice() == InputDevice::Gamepad; }

std::string_view InputManager::KeyName(Control key) {
    // The array is local, but the names are string literals, so the returned view stays valid
    // after the call.
    const std::pair<Control, std::string_view> keyNames[] = {
        {MouseButton::Left, "<sprite index=0>"},
        {MouseButton::Right, "<sprite index=1>"},
        {MouseButton::Middle, "<sprite index=2>"},
        {Key::LeftCtrl, "Left Control"},
        {Key::LeftShift, "Left Shift"},
        {Key::LeftAlt, "Left Alt"},
        {Key::RightCtrl, "Right Control"},
        {Key::RightShift, "Right Shift"},
        {Key::RightAlt, "Right Alt"},
        {Key::LeftArrow, "Left Arrow"},
        {Key::RightArrow, "Right Arrow"},
        {Key::UpArrow, "Up Arrow"},
        {Key::DownArrow, "Down Arrow"},
    };
    for (const auto& [control, name] : keyNames) {
        if (control == key) return name;
    }
    return {};
}

void InputManager::Describe(Fields& fields) {
    fields.Required("generalInputActions", generalInputActions);
    fields.Value("mobileUiInputActions", mobileUiInputActions);
    fields.Value("invertVerticalLook", invertVerticalLook);
    fields.Value("OnControlDeviceChanged", OnControlDeviceChanged);
    fields.Operation("SetActiveAllControls", &InputManager::SetActiveAllControls);
}

void InputManager::OnCreate() {
    // The newest manager replaces the one before it, so a newly loaded scene's manager takes over.
    Service<CurrentInputManager>().manager = this;
    inputActions = &Service<Input>().Actions(*generalInputActions);
    // Looked up this early so that any start hook can subscribe, whatever the order of the scene.
    for (const ActionHandle& entry : kHandles) {
        // A name that the asset lacks leaves the handle on missingAction instead of making it
        // null.
        if (InputAction* action = inputActions->FindAction(entry.name)) this->*entry.handle = action;
    }
}

void InputManager::OnStart() { SetActiveAllControls(true); }

void InputManager::OnUpdate() {
    // The exchange stores the new state and yields the old one, so below this line wasGamepad
    // means the present device. It starts as false: a session that begins on a gamepad raises the
    // event at the first update that sees it, while one that begins on the keyboard raises
    // nothing.
    if (std::exchange(wasGamepad, IsGamepad()) == IsGamepad()) return;
    // The cursor's entity is woken before the event goes out. Leaving the gamepad does not switch
    // the entity off here; its own listener hides the graphic.
    if (GamepadVirtualMouse* cursor = wasGamepad ? GamepadVirtualMouse::Instance() : nullptr) cursor->SetActive(true);
    OnControlDeviceChanged.Invoke(wasGamepad);
}

// The argument is ignored, so asking for either map enables both and disables neither.
void InputManager::SwitchActionMap(ActionMapEnum) {
    inputActions->EnableMap("Main");
    inputActions->EnableMap("UI");
}

void InputManager::RefreshUiInputModule() {
    // Without a mobile asset, the menu input keeps the actions it already has.
    if (mobileUiInputActions) Service<MenuInput>().SetActions(*mobileUiInputActions);
}

void InputManager::SetActiveAllControls(bool on) {
    for (const ActionHandle& entry : kHandles) {
        // Tab, folding, dialogue choice and similar actions keep their state in both directions,
        // so switching all controls off does not disable them. Handles of missing actions all lead
        // to the same placeholder, which is simply switched repeatedly.
        if (entry.isEnabledAtStart) (this->*entry.handle)->SetEnabled(on);
    }
}

// Flips only the vertical part, and only when both the caller and the player's setting ask for it:
// (3, 2) becomes (3, -2).
Vec2 InputManager::Inverted(Vec2 look, bool useInvert) const {
    return useInvert && invertVerticalLook ? Vec2(look.x, -look.y) : look;
}

Vec2 InputManager::GetLookInput(bool useInvert, bool bypassDisableMouseLook) const {
    // Despite its name, the flag silences the controller's look as well, since this returns before
    // either device is read.
    if (disableMouseLook && !bypassDisableMouseLook) return Vec2(0);
    // The two are never added together: the mouse wins while its action is pressed, and otherwise
    // the controller is read.
    return Inverted(mouseLookAction->IsPressed() ? GetMouseLookInput() : GetControllerLookInput(), useInvert);
}

float InputManager::GetItemChangeInput() const {
    // The buttons go before the axis and give whole steps. If both are performed in one frame,
    // right wins and the result is -1.
    if (itemChangeRightAction->WasPerformedThisFrame()) return -1;
    if (itemChangeLeftAction->WasPerformedThisFrame()) return 1;
    return itemChangeAction->ReadAxis();
}

int InputManager::GetSelectItemInput() const {
    int number = 1;
    // The position in this list is the slot number, so the order matters. If keys 2 and 5 are
    // performed in the same frame, the result is 2.
    for (const InputAction* action : {item1SelectAction, item2SelectAction, item3SelectAction, item4SelectAction,
                                      item5SelectAction, item6SelectAction}) {
        if (action->WasPerformedThisFrame()) return number;
        ++number;
    }
    return -1;
}

// Does not look at disableMouseLook, so an object can still be turned while looking around is off.
Vec2 InputManager::GetInvestigateRotationInput(bool useInvert) const {
    return Inverted(investigateRotationAction->ReadVector(), useInvert);
}

} // namespace quellora
