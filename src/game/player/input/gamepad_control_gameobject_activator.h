#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Shows one set of entities while the player uses keyboard and mouse, and another while they use a gamepad.
class GamepadControlGameobjectActivator final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetState(bool isGamepad);

private:
    void OnEnable() override;
    void OnDisable() override;

    std::vector<Ref<Entity>> activeOnMouseKeyboard;
    std::vector<Ref<Entity>> activeOnGamepad;
};

} // namespace quellora
