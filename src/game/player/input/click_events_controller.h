#pragma once

#include "engine/scene/component.h"
#include "game/player/input/click_support.h"

namespace quellora {

class Camera;

/// Turns the first finger, or the left mouse button, into presses, holds and swipes.
/// A scene carries one for each; the one that is not for this platform removes itself.
class ClickEventsController : public Component {
public:
    static ClickEventsController* Instance();

    void Describe(Fields& fields) override;

    bool IsHolded() const { return isHolded; }
    bool IsMobile() const;
    void SetCamera(Ref<Camera> camera) { ThisCamera = camera; }

    virtual void SetInitialPosition(Vec3 position);
    virtual void SetHoldPosition(Vec3 position) { HoldPosition = position; }
    virtual void SetEndPosition(Vec3 position) { EndPosition = position; }

    Vec3 GetInitialPosition() const { return InitialPosition; }
    Vec3 GetHoldPosition() const { return HoldPosition; }
    Vec3 GetEndPosition() const { return EndPosition; }
    Vec3 GetInitialToHold() const { return HoldPosition - InitialPosition; }
    Vec3 GetInitialToHoldDirection() const {
        return ClickSupport::GetMovementDirectionForPoints(InitialPosition, HoldPosition);
    }

    Vec3 GetInitialWorldPosition() const { return WorldPoint(InitialPosition); }
    Vec3 GetHoldWorldPosition() const { return WorldPoint(HoldPosition); }
    Vec3 GetEndWorldPosition() const { return WorldPoint(EndPosition); }
    Vec3 GetInitialToHoldWorld() const { return GetHoldWorldPosition() - GetInitialWorldPosition(); }
    Vec3 GetInitialToEndWorld() const { return GetEndWorldPosition() - GetInitialWorldPosition(); }
    Vec3 GetInitialToHoldWorldDirection() const { return Normalized(GetInitialToHoldWorld()); }
    Vec3 GetInitialToEndDirection() const { return Normalized(GetInitialToEndWorld()); }

    Event<> OnClickDown;
    Event<> OnClickUp;
    Event<> OnClickUpNoSwiped;
    Event<> OnClickHold;
    Event<> OnClickStationary;
    Event<> OnClickMoving;
    Event<> OnInitialPositionSet;
    Event<> OnSwipeRight;
    Event<> OnSwipeLeft;
    Event<> OnSwipeUp;
    Event<> OnSwipeDown;

protected:
    void OnCreate() override;

private:
    void OnUpdate() override;
    void CheckTouch();
    void CheckMouse();
    void Hold(bool isMoving);
    void Release();
    bool CheckSwipe();
    /// What the screen position points at, or the position itself when that is nothing.
    Vec3 WorldPoint(Vec3 screenPosition) const;

    Ref<Camera> ThisCamera;
    /// In pixels.
    float SwipeDistanceRequired = 50;
    bool IsTouch = false;
    /// For a controller that belongs to one screen: it sets `IsTouch` by the platform, and is never the instance.
    bool followsPlatform = false;
    float MouseMoveOffset = 10;
    LayerMask NotRaycastableLayer = ~LayerMask::Of(2);

    bool isHolded = false;
    Vec3 InitialPosition;
    Vec3 HoldPosition;
    Vec3 EndPosition;
};

/// Records where the pointer was at the press, the latest hold and the release.
class ClickController final : public ClickEventsController {
public:
    void SetInitialMousePosition();
    void SetHoldMousePosition();
    void SetEndMousePosition();

private:
    void OnStart() override;
};

} // namespace quellora
