/*
 * Turns the menu actions into single steps for the interface. Each update reduces the navigation
 * value to one axis and compares it with the held one: a new direction steps at once, a held one
 * again after 0.4 seconds and then about every 0.1.
 */
#include "engine/input/menu_input.h"

#include "engine/input/input.h"
#include "engine/scene/frame_loop.h"
#include "engine/timing/clock.h"

namespace quellora {
namespace {

constexpr float kFirstRepeatSeconds = 0.4f;
constexpr float kRepeatSeconds = 0.1f;

// Gives -1, 0 or 1 on the stronger axis: (0.8, -0.3) becomes (1, 0). On a tie the vertical one
// wins.
Vec2 NearestAxis(Vec2 direction) {
    return glm::sign(std::abs(direction.x) > std::abs(direction.y) ? Vec2(direction.x, 0) : Vec2(0, direction.y));
}

} // namespace

MenuInput::MenuInput() {
    // This also makes the Input service, whose step must come before ours.
    SetActions(*LoadAsset<InputActionAsset>("engine/menu_actions"));
    Loop().Add(Phase::Input, [this] { Update(); });
}

void MenuInput::SetActions(const InputActionAsset& asset) {
    actions = &Service<Input>().Actions(asset);
    actions->EnableMap("Menus");
}

const InputAction& MenuInput::Action(std::string_view name) const {
    const InputAction* action = actions->FindAction(name);
    if (!action) throw std::runtime_error(fmt::format("the menu actions lack \"{}\"", name));
    return *action;
}

bool MenuInput::Submit() const {
    return Action("Submit").WasPressedThisFrame() && !Service<Input>().HasVirtualPointer();
}

bool MenuInput::Cancel() const { return Action("Cancel").WasPressedThisFrame(); }

void MenuInput::Update() {
    const Vec2 direction = NearestAxis(Action("Navigate").ReadVector());
    const bool isNew = std::exchange(held, direction) != direction;
    secondsToRepeat -= Time().RealDelta();
    move = Vec2(0);
    // A release counts as new as well, but its step is zero.
    if (!isNew && secondsToRepeat > 0) return;
    move = direction;
    secondsToRepeat = isNew ? kFirstRepeatSeconds : kRepeatSeconds;
}

} // namespace quellora
