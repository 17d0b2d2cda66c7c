#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Switches the whole controller, with its camera and hands, on and off.
class PlayerActivator final : public Component {
public:
    void Describe(Fields& fields) override;

    void Activate() { SetActivate(true); }
    void Deactivate() { SetActivate(false); }
    void SetActivate(bool value);

private:
    void OnCreate() override;

    bool activeOnAwake = true;
};

} // namespace quellora
