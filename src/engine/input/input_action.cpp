/*
 * Reduces an action's bindings to one value per frame and tells listeners when it starts, changes
 * or ends. Sample calls Read for the sum of the bound controls, shapes it by the action's kind and
 * compares it with the previous value; Notify then passes the resulting flags on. `sources` runs
 * parallel to the definition's bindings, so one index serves both. Withdraw takes back a press
 * that something else has answered.
 */
#include "engine/input/input_action.h"

#include <algorithm>

#include "engine/base/fields.h"
#include "engine/base/log.h"
#include "engine/input/input.h"

namespace quellora {
namespace {

constexpr Vec2 kZero{0};
constexpr float kPressPoint = 0.5f;

std::optional<Control> ControlAt(const std::string& path, const std::string& action) {
    const auto control = Control::FromPath(path);
    if (!control) LogError("The action \"{}\" is bound to \"{}\", which is no control", action, path);
    return control;
}

} // namespace

void InputBinding::Describe(Fields& fields) {
    fields.Value("path", path);
    fields.Value("name", name);
    fields.Value("scale", scale);
    fields.Value("modifier", modifier);
}

// A modifier goes in front, as in "Left Shift + A". An empty modifier matches no control and adds
// nothing.
std::string InputBinding::DisplayString() const {
    const auto control = Control::FromPath(EffectivePath());
    if (!control) return "";
    const auto held = Control::FromPath(modifier);
    return held ? held->DisplayString() + " + " + control->DisplayString() : control->DisplayString();
}

void InputActionDefinition::Describe(Fields& fields) {
    fields.Value("name", name);
    fields.Value("kind", kind);
    fields.Value("bindings", bindings);
}

InputAction::InputAction(InputActionDefinition from)
    : definition(std::move(from)), onScreenPath("<OnScreen>/" + Name()) {
    for (const InputBinding& binding : Bindings()) {
        // Added even when the path names no control, to keep the indices aligned; Read skips such
        // a source.
        Source& source = sources.emplace_back();
        source.control = ControlAt(binding.path, Name());
        if (!binding.modifier.empty()) source.modifier = ControlAt(binding.modifier, Name());
    }
}

void InputAction::Enable() { isEnabled = true; }

void InputAction::Disable() {
    // Read before the state is cleared, so that listeners of `canceled` run only if something was
    // in progress and find the action already disabled.
    const bool wasInProgress = IsPressed();
    isEnabled = wasPressed = wasPerformed = wasReleased = false;
    value = kZero;
    if (wasInProgress) canceled.Invoke();
}

const InputBinding* InputAction::FindBinding(std::string_view device) const {
    for (const InputBinding& binding : Bindings()) {
        if (binding.path.find(device) != std::string::npos) return &binding;
    }
    return nullptr;
}

bool InputAction::ApplyBindingOverride(size_t binding, std::string_view path) {
    // Checked before anything changes, so a refused path leaves the control and the stored
    // override as they were.
    const auto control = Control::FromPath(path);
    if (!control || binding >= sources.size()) return false;
    sources[binding].control = control;
    definition.bindings[binding].overridePath = path;
    return true;
}

void InputAction::RemoveBindingOverride(size_t binding) {
    sources.at(binding).control = Control::FromPath(definition.bindings[binding].path);
    definition.bindings[binding].overridePath.clear();
}

// Modifiers are left out, so consuming an action does not swallow a held Shift.
std::vector<Control> InputAction::Controls() const {
    std::vector<Control> controls;
    for (const Source& source : sources) {
        if (source.control) controls.push_back(*source.control);
    }
    return controls;
}

void InputAction::Withdraw(Control control) {
    if (!wasPressed && !wasPerformed) return;
    const auto isFrom = [&](const Source& source) { return source.control == control; };
    if (std::none_of(sources.begin(), sources.end(), isFrom)) return;
    // The button reads as up from now on, so letting go of it later releases nothing.
    wasPressed = wasPerformed = false;
    value = kZero;
}

Vec2 InputAction::Read(const Input& input, const std::vector<Control>& chorded) {
    Vec2 sum = input.OnScreenValue(onScreenPath);
    for (size_t i = 0; i < sources.size(); ++i) {
        Source& source = sources[i];
        if (!source.control) continue;
        const Control control = *source.control;
        // Muting is decided at the moment of the press and holds until the next one, so letting go
        // of the modifier later does not end a chord. A binding with a modifier needs it down; one
        // without gives way if its control is in `chorded`. Sticks, movement and the wheel have no
        // button event and are not muted.
        if (input.WasPressed(control) && control.ButtonEvent(true)) {
            source.isMuted = source.modifier ? !input.IsDown(*source.modifier)
                                             : std::find(chorded.begin(), chorded.end(), control) != chorded.end();
        }
        if (source.isMuted) continue;
        const InputBinding& binding = definition.bindings[i];
        const Vec2 raw = input.Value(control) + input.OnScreenValue(binding.EffectivePath());
        // A button's single value is copied to both axes for the scale to choose from: a held key
        // with scale (0, -1) adds (0, -1), and its opposite cancels it.
        sum += (control.IsVector() ? raw : Vec2(raw.x)) * binding.scale;
    }
    return sum;
}

void InputAction::Sample(const Input& input, const std::vector<Control>& chorded, bool isSuspended) {
    // Runs even while the action is disabled, to keep the muting and isHeld up to date.
    Vec2 next = Read(input, chorded);
    switch (definition.kind) {
    case InputActionKind::Button: {
        const bool wasHeld = std::exchange(isHeld, next.x >= kPressPoint);
        // Counts only a fresh press or one already in progress. A button held since before the
        // action was enabled gives 0 until it is let go and pressed again.
        next = {isHeld && (!wasHeld || IsPressed()) ? 1 : 0, 0};
        break;
    }
    case InputActionKind::Axis: next.y = 0; break;
    // Two keys at once give (1, 1), which becomes about (0.71, 0.71), so diagonals are no
    // stronger.
    case InputActionKind::Direction: next = ClampLength(next, 1); break;
    case InputActionKind::Vector: break;
    }
    if (!isEnabled) return;
    // Zero makes a running action report its release in the first suspended frame.
    if (isSuspended) next = kZero;
    // From 0 to 0.5 is pressed and performed, 0.5 to 0.8 only performed, 0.8 to 0 released; an
    // unchanged value sets no flag.
    wasPressed = value == kZero && next != kZero;
    wasReleased = value != kZero && next == kZero;
    wasPerformed = next != kZero && next != value;
    value = next;
}

void InputAction::Notify() {
    // The flags are read one at a time: if a listener of `started` causes a Withdraw, `performed`
    // no longer follows.
    if (wasPressed) started.Invoke();
    if (wasPerformed) performed.Invoke();
    if (wasReleased) canceled.Invoke();
}

} // namespace quellora
