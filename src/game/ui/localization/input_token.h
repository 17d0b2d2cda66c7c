#pragma once

#include <string>
#include <string_view>

namespace quellora {

class InputAction;
struct InputBinding;

/// The action's binding on the device in use; null when it has none there.
const InputBinding* BindingInUse(const InputAction& action);

/// Markup for a binding: a key's name, or the pictures of a mouse button, a gamepad button or a chord.
std::string GlyphOf(const InputBinding& binding);

/// The sprite tag for a gamepad control's display string; its name is empty for a control without an icon.
std::string GamepadIconTag(std::string_view displayString);

/// Replaces the first "+++INPUT|Action+++" by what is bound to that action on the device in use.
/// A token that cannot be resolved leaves the text as it is.
std::string ResolveInputToken(const std::string& text);

} // namespace quellora
