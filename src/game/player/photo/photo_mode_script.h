#pragma once

#include "engine/physics/layers.h"
#include "engine/scene/component.h"

namespace quellora {

class Camera;
class PhotoModeUI;
struct Bitmap;

/// The free camera of photo mode, which walks on a leash round the player while the game is paused.
class PhotoModeScript final : public Component {
public:
    void Describe(Fields& fields) override;

    void StartPhotoMode();
    void EndPhotoMode();
    void Capture();
    void SaveImageToGallery(const Bitmap& image);
    void ToggleCrouch();

private:
    Routine FollowInput();
    void Walk(Vec2 input, float seconds);
    bool IsBlocked(Vec3 direction) const;
    void KeepOnLeashAndFloor();
    /// Whether the camera at `position` would keep its near plane out of everything that it collides with.
    bool IsClear(Vec3 position) const;
    /// Takes back as much of the tick's move from `before` as would bring the camera into something.
    void StayClear(Vec3 before);
    void Look(Vec2 input);

    Ref<PhotoModeUI> uiScript;
    LayerMask cameraMovementRaycastLayerMask;
    float cameraHeightFromFloor = 1.75f;
    float cameraHeightWhenCrouched = 1.2f;
    /// The radius and the reach of the probes.
    float playerCollisionRadius = 1;
    /// Metres a second.
    float cameraMoveSpeed = 0.25f;
    float maxCamDistanceFromPlayer = 10;
    /// The player's when not set. The parent has the place and the yaw, and the camera the pitch.
    Ref<Camera> photoModeCamera;
    Ref<Entity> cameraParent;
    bool isCrouched = false;
    RoutineId movement{};
};

} // namespace quellora
