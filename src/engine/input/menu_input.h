#pragma once

#include "engine/input/input_actions.h"

namespace quellora {

/// What keyboard and gamepad ask of the interface in this frame.
class MenuInput {
public:
    /// Starts with the asset "engine/menu_actions".
    MenuInput();

    /// The asset needs the map "Menus" with the actions that the default one has.
    void SetActions(const InputActionAsset& asset);
    const InputAction& Action(std::string_view name) const;

    /// One step along one axis (y is up) in the frame of a press and again as it repeats; otherwise zero.
    Vec2 Move() const { return move; }
    /// Not while the gamepad's cursor is out: its button clicks where it points.
    bool Submit() const;
    bool Cancel() const;

private:
    void Update();

    InputActions* actions = nullptr;
    Vec2 held{0};
    Vec2 move{0};
    float secondsToRepeat = 0;
};

} // namespace quellora
