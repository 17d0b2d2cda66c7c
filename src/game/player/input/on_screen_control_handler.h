#pragma once

#include "engine/input/on_screen_control.h"

namespace quellora {

/// Writes what a touch widget hands it into an input control, so that actions see a finger as they see a stick.
class OnScreenControlHandler final : public OnScreenControl {
public:
    void Describe(Fields& fields) override;

    void SendValue(Vec2 value) { SendValueToControl(value); }

private:
    const std::string& ControlPath() const override { return m_ControlPath; }

    std::string m_ControlPath;
};

} // namespace quellora
