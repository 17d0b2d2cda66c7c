#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Fades, disables or lets the pointer through a whole branch of the interface. Nested groups multiply.
/// A branch that has faded out completely is not there for the pointer or the focus.
class AlphaGroup final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetAlpha(float value) { alpha = Clamp01(value); }

    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;
};

} // namespace quellora
