/*
 * Polls the first touch or the left mouse button every frame and turns it into press, hold,
 * release and swipe events. Both devices end in the same Hold and Release steps, so listeners get
 * the same events from either. The base class does not record the pointer itself: ClickController
 * does so by listening to these events, and swipe detection relies on the end position it writes
 * during OnClickUp.
 */
#include "game/player/input/click_events_controller.h"

#include "engine/input/input.h"
#include "engine/physics/queries.h"
#include "engine/platform/device_info.h"
#include "engine/render/camera.h"

namespace quellora {
namespace {

struct FirstClickController {
    Ref<ClickEventsController> controller;
};

Vec3 PointerPosition() { return {Service<Input>().PointerPosition(), 0}; }

} // namespace

REGISTER_COMPONENT(ClickEventsController);
REGISTER_COMPONENT(ClickController);

ClickEventsController* ClickEventsController::Instance() { return Service<FirstClickController>().controller; }

void ClickEventsController::Describe(Fields& fields) {
    fields.Value("ThisCamera", ThisCamera);
    fields.Value("SwipeDistanceRequired", SwipeDistanceRequired);
    fields.Value("IsTouch", IsTouch);
    fields.Value("followsPlatform", followsPlatform);
    fields.Value("MouseMoveOffset", MouseMoveOffset);
    fields.Value("NotRaycastableLayer", NotRaycastableLayer);
}

bool ClickEventsController::IsMobile() const { return Service<DeviceInfo>().IsMobile(); }

void ClickEventsController::OnCreate() {
    // A controller that follows the platform matches it by definition, so the check below never
    // removes it.
    if (followsPlatform) IsTouch = IsMobile();
    if (IsMobile() != IsTouch) {
        DestroyComponent();
        return;
    }
    // The first controller to get here takes the slot, and later ones leave it alone while it is
    // filled.
    if (!Instance() && !followsPlatform) Service<FirstClickController>().controller = this;
    OnClickDown.Add(this, [this] { isHolded = true; });
    OnClickHold.Add(this, [this] { isHolded = true; });
    OnClickUp.Add(this, [this] { isHolded = false; });
    if (!ThisCamera) ThisCamera = Get<Camera>();
}

void ClickEventsController::OnUpdate() { IsTouch ? CheckTouch() : CheckMouse(); }

void ClickEventsController::CheckTouch() {
    const std::vector<Touch>& touches = Service<Input>().Touches();
    if (touches.empty()) return;
    switch (touches.front().phase) {
    case TouchPhase::Began: return OnClickDown.Invoke();
    case TouchPhase::Moved: return Hold(true);
    case TouchPhase::Stationary: return Hold(false);
    case TouchPhase::Ended: return Release();
    case TouchPhase::Canceled: return;
    }
}

void ClickEventsController::CheckMouse() {
    const Input& input = Service<Input>();
    if (input.WasPressed(MouseButton::Left)) {
        OnClickDown.Invoke();
    } else if (input.WasReleased(MouseButton::Left)) {
        Release();
    }
    // Only the horizontal delta is compared: with the default offset of 10, a delta of -12 is
    // moving and one of 10 is stationary.
    if (input.IsDown(MouseButton::Left)) Hold(std::abs(input.MouseDelta().x) > MouseMoveOffset);
}

void ClickEventsController::Hold(bool isMoving) {
    // The general event goes first, so listeners to the other two already read this frame's hold
    // position.
    OnClickHold.Invoke();
    (isMoving ? OnClickMoving : OnClickStationary).Invoke();
}

void ClickEventsController::Release() {
    // Must precede the swipe check, which measures to the EndPosition that ClickController stores
    // during this event.
    OnClickUp.Invoke();
    if (!CheckSwipe()) OnClickUpNoSwiped.Invoke();
}

bool ClickEventsController::CheckSwipe() {
    // With the default of 50, going from (100, 100) to (160, 130) covers about 67 and is mostly
    // horizontal, so it is a swipe right. Equal horizontal and vertical parts count as vertical.
    if (ClickSupport::GetDistanceBetweenTwoVectors(InitialPosition, EndPosition) < SwipeDistanceRequired) return false;
    const Vec3 direction = ClickSupport::GetMovementDirectionForPoints(InitialPosition, EndPosition);
    if (std::abs(direction.x) > std::abs(direction.y)) {
        (direction.x > 0 ? OnSwipeRight : OnSwipeLeft).Invoke();
    } else {
        (direction.y > 0 ? OnSwipeUp : OnSwipeDown).Invoke();
    }
    return true;
}

void ClickEventsController::SetInitialPosition(Vec3 position) {
    // Resetting the hold position as well makes the drag zero until the next hold, instead of
    // reaching back to the previous press.
    InitialPosition = HoldPosition = position;
    OnInitialPositionSet.Invoke();
}

Vec3 ClickEventsController::WorldPoint(Vec3 screenPosition) const {
    const Ref<Camera> camera = ThisCamera ? ThisCamera.Get() : Camera::Main();
    // Despite its name, the mask's default is every layer except 2.
    const auto hit = Raycast(camera->ScreenPointToRay(Vec2(screenPosition)), kUnlimited, NotRaycastableLayer);
    return hit ? hit->point : screenPosition;
}

void ClickController::OnStart() {
    OnClickDown.Add(this, &ClickController::SetInitialMousePosition);
    OnClickHold.Add(this, &ClickController::SetHoldMousePosition);
    OnClickUp.Add(this, &ClickController::SetEndMousePosition);
}

void ClickController::SetInitialMousePosition() { SetInitialPosition(PointerPosition()); }

void ClickController::SetHoldMousePosition() { SetHoldPosition(PointerPosition()); }

void ClickController::SetEndMousePosition() { SetEndPosition(PointerPosition()); }

} // namespace quellora
