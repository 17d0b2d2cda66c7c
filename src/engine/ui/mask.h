#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Hides whatever its children draw outside its rectangle, and keeps the pointer from it.
class Mask final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Of the corners; half the size or more makes a circle.
    float radius = 0;
};

} // namespace quellora
