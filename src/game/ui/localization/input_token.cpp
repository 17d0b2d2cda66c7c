/*
 * Turns an input token inside a text into markup for the control that the player would use.
 * ResolveInputToken isolates the token and looks up its action, BindingInUse picks a binding for
 * the current device, and GlyphOf renders it through GlyphOfControl. Nothing is cached, so a text
 * has to be resolved again after the device changes.
 */
#include "game/ui/localization/input_token.h"

#include "engine/base/strings.h"
#include "game/player/input/input_manager.h"

namespace quellora {
namespace {

constexpr std::string_view kMarker = "+++";

/// From a binding's display string to its sprite in the sheet "Gamepad Icons".
constexpr std::pair<std::string_view, std::string_view> gamepadIconNameDict[] = {
    {"Left Stick", "Left Stick"},
    {"Right Stick", "Right Stick"},
    {"A", "A"},
    {"Left Stick Press", "Left Stick"},
    {"Right Stick Press", "Right Stick"},
    {"B", "B"},
    {"LB", "LB"},
    {"Y", "Y"},
    {"RT", "RT"},
    {"LT", "LT"},
    {"RB", "RB"},
    {"Start", "Start"},
    {"Select", "Select"},
    {"D-Pad Up", "Dpad Up"},
    {"X", "X"},
    {"D-Pad Left", "Dpad Left"},
    {"D-Pad Right", "Dpad Right"},
    {"D-Pad Down", "Dpad Down"},
    {"LS", "Left Stick"},
};

constexpr std::pair<std::string_view, std::string_view> kMouseSprites[] = {{"<Mouse>/leftButton", "Left"},
                                                                           {"<Mouse>/rightButton", "Right"},
                                                                           {"<Mouse>/middleButton", "Middle"},
                                                                           {"<Mouse>/scroll", "Middle"}};

// Mouse paths are matched first, against fixed names; other paths go through Control. A path that
// yields no control adds nothing to the glyph.
std::string GlyphOfControl(std::string_view path) {
    for (const auto& [mousePath, sprite] : kMouseSprites) {
        if (path == mousePath) return fmt::format(R"(<sprite="Mouse" name="{}">)", sprite);
    }
    if (path == "<Mouse>/delta") return "<icon=mouse>";
    const std::optional<Control> control = Control::FromPath(path);
    if (!control) return {};
    return path.starts_with("<Gamepad>") ? GamepadIconTag(control->DisplayString()) : control->DisplayString();
}

} // namespace

std::string GamepadIconTag(std::string_view displayString) {
    std::string_view name;
    for (const auto& [display, sprite] : gamepadIconNameDict) {
        // Compared exactly, including case. Without a match the name stays empty but the tag is
        // still returned.
        if (display == displayString) name = sprite;
    }
    return fmt::format(R"(<sprite="Gamepad Icons" name="{}">)", name);
}

const InputBinding* BindingInUse(const InputAction& action) {
    // With a gamepad in use there is no fallback to the keyboard or mouse, so this can be null.
    if (InputManager::IsGamepad()) return action.FindBinding("<Gamepad>");
    const InputBinding* key = action.FindBinding("<Keyboard>");
    return key ? key : action.FindBinding("<Mouse>");
}

std::string GlyphOf(const InputBinding& binding) {
    // The modifier comes first, so a chord reads in the order it is pressed.
    return GlyphOfControl(binding.modifier) + GlyphOfControl(binding.EffectivePath());
}

std::string ResolveInputToken(const std::string& text) {
    const InputManager* input = InputManager::Instance();
    if (!input || text.find(kMarker) == std::string::npos) return text;

    // "Press +++INPUT|Jump+++ now" becomes "Press ", "INPUT|Jump" and " now"; the middle segment
    // then splits at the bar, and words[1] is "Jump".
    std::vector<std::string> segments = Split(text, kMarker);
    const auto token = std::ranges::find_if(
        segments, [](const std::string& segment) { return segment.find("INPUT") != std::string::npos; });
    if (token == segments.end()) return text;
    const std::vector<std::string> words = Split(*token, "|");
    const InputAction* action = words.size() >= 2 ? input->inputActions->FindAction(words[1]) : nullptr;
    if (!action) return text;

    // A known action without a binding on this device has its token removed, whereas an unknown
    // action has already returned the text unchanged.
    const InputBinding* binding = BindingInUse(*action);
    *token = binding ? GlyphOf(*binding) : "";
    return Join(segments, "");
}

} // namespace quellora
