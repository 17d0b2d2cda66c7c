#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Base of the touch widgets that stand in for a control. What one wrote goes back to zero when it is disabled.
class OnScreenControl : public Component {
protected:
    /// "<OnScreen>/" and an action's name, or the path of a real control.
    virtual const std::string& ControlPath() const = 0;
    /// The actions see it in the next frame.
    void SendValueToControl(Vec2 value);

    void OnDisable() override;

private:
    Vec2 sent{0};
};

} // namespace quellora
