#pragma once

#include "engine/scene/component.h"

namespace quellora {

class OverlapArea;
class PointerRelay;
class Rectangle;

/// The iron on the panel, which the pointer drags or the keys push.
class Iron final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Whether its sole touches anything.
    void EnableIron(bool value);
    /// Lets go of it, and puts it back on its rest.
    void ResetIron();
    /// By canvas units. Unlike a drag, this leaves the iron where it gets to.
    void Steer(Vec2 step);

    bool canBeHold = false;
    Event<Entity*> onHitSpot;
    Event<> onIronHold;
    Event<> onIronRelease;

private:
    void OnCreate() override;
    void Hold();

    Ref<Rectangle> ironTransform;
    Ref<Rectangle> defaultPosition;
    Ref<OverlapArea> ironHitBox;
    Ref<PointerRelay> eventReceiver;
    bool isHeld = false;
};

} // namespace quellora
