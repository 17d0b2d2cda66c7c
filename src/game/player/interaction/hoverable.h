#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// Told when the player's look comes to rest on its entity's collider, and when it leaves.
class IHoverableObject {
public:
    virtual void Hovered() = 0;
    virtual void Unhovered() = 0;

protected:
    ~IHoverableObject() = default;
};

class GenericHoverableScript final : public Component, public IHoverableObject {
public:
    void Describe(Fields& fields) override;
    void Hovered() override;
    void Unhovered() override;

    Event<> OnHovered;
    Event<> OnUnhovered;

private:
    /// Seconds. A look that returns within them goes unnoticed.
    float unhoveredExecuteDelay = 0;
    bool isHovered = false;
};

} // namespace quellora
