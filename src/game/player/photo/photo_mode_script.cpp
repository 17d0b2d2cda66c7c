#include "game/player/photo/photo_mode_script.h"

#include "engine/physics/queries.h"
#include "engine/platform/gallery.h"
#include "engine/platform/screen.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "game/player/controller/camera/smooth_look.h"
#include "game/player/controller/player.h"
#include "game/player/input/input_manager.h"
#include "game/player/photo/photo_mode_ui.h"
#include "game/player/player_script.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

/// A stick's look input is meant for a step of this length; a longer frame moves no further than `kLongestStep`.
constexpr float kStickStep = 0.033f;
constexpr float kLongestStep = 0.066f;
constexpr float kFloorProbeLength = 10;
constexpr float kMaxPitch = 89;
/// How far beyond the corners of the near plane the camera keeps from anything.
constexpr float kClearanceMargin = 0.02f;

Camera& Eye() { return *PlayerScript::Existing()->mainCameras.at(0); }

/// The local time in steps of 100 nanoseconds since the year 1.
std::int64_t LocalTicks() {
    using namespace std::chrono;
    return (Service<WallClock>().LocalNowExact() - sys_days(year(1) / 1 / 1)).count();
}

void ReportSave(const DeviceError& error) {
    if (error)
        LogInfo("Save media to gallery failed with error. Error: {}", *error);
    else
        LogInfo("Save image to gallery finished successfully");
    ShowForcedNotice(error ? "photo-mode-capture-failed" : "photo-mode-capture-success");
}

} // namespace

REGISTER_COMPONENT(PhotoModeScript);

void PhotoModeScript::Describe(Fields& fields) {
    fields.Required("uiScript", uiScript);
    fields.Value("cameraMovementRaycastLayerMask", cameraMovementRaycastLayerMask);
    fields.Value("cameraHeightFromFloor", cameraHeightFromFloor);
    fields.Value("cameraHeightWhenCrouched", cameraHeightWhenCrouched);
    fields.Value("playerCollisionRadius", playerCollisionRadius);
    fields.Value("cameraMoveSpeed", cameraMoveSpeed);
    fields.Value("maxCamDistanceFromPlayer", maxCamDistanceFromPlayer);
    fields.Value("photoModeCamera", photoModeCamera);
    fields.Value("cameraParent", cameraParent);
}

void PhotoModeScript::StartPhotoMode() {
    PlayerScript& player = *PlayerScript::Existing();
    if (!photoModeCamera) photoModeCamera = player.photoModeCamera;
    if (!cameraParent) cameraParent = player.photoModeCameraParent;

    const Entity& eye = *Eye().GetEntity();
    cameraParent->SetPose(eye.Position(), AngleAxis(eye.Euler().y, kUp));
    photoModeCamera->GetEntity()->SetPose(eye.Position(), eye.Rotation());
    photoModeCamera->fieldOfView = Eye().fieldOfView;
    photoModeCamera->farClip = Eye().farClip;
    photoModeCamera->edgeSmoothing = Eye().edgeSmoothing;
    photoModeCamera->SetActive(true);

    player.SetMainCameras(false);
    player.SetCursor(false, "phone");
    player.SetCursor(false);
    isCrouched = false;
    uiScript->SetCrouched(false);
    StopRoutine(movement);
    movement = StartRoutine(FollowInput());
}

void PhotoModeScript::EndPhotoMode() {
    PlayerScript& player = *PlayerScript::Existing();
    photoModeCamera->SetActive(false);
    cameraParent->SetPosition(Eye().Position());
    player.SetMainCameras(true);
    // The PC opens photo mode too, and then no phone would ever release the cursor.
    if (player.IsPhoneOpen()) player.SetCursor(true, "phone");
    player.SetCursor(true);
    StopRoutine(movement);
}

// In every frame, since a mouse's movement is only told for the frame in which it happened.
Routine PhotoModeScript::FollowInput() {
    for (;;) {
        co_await NextFrame();
        const InputManager& input = *InputManager::Instance();
        const float seconds = std::min(Time().RealDelta(), kLongestStep);
        const Vec3 before = cameraParent->Position();
        Walk(input.GetMovementInput(), seconds);
        KeepOnLeashAndFloor();
        StayClear(before);
        Look(input.GetLookInput(false, true) * (input.LookIsGamepad() ? seconds / kStickStep : 1));
    }
}

void PhotoModeScript::Walk(Vec2 input, float seconds) {
    Vec3 step{0};
    for (const Vec3& wish : {cameraParent->Forward() * input.y, cameraParent->Right() * input.x}) {
        if (wish != Vec3(0) && !IsBlocked(wish)) step += wish * cameraMoveSpeed * seconds;
    }
    cameraParent->SetPosition(cameraParent->Position() + step);
}

bool PhotoModeScript::IsBlocked(Vec3 direction) const {
    const float reach = playerCollisionRadius;
    const LayerMask mask = cameraMovementRaycastLayerMask;
    const Vec3 head = cameraParent->Position();
    const Vec3 knee = cameraParent->TransformPoint({0, -0.75f * cameraHeightFromFloor, 0});
    // A cast misses the wall that it starts in, which a slanting approach or a crouch can bring about.
    return SphereCast(head, reach, direction, reach, mask, Triggers::Ignore) ||
           Raycast(head, direction, reach, mask, Triggers::Ignore) ||
           Raycast(knee, direction, reach, mask, Triggers::Ignore);
}

void PhotoModeScript::KeepOnLeashAndFloor() {
    Vec3 position = cameraParent->Position();
    const Vec3 away = Flat(position - Eye().Position());
    const float distance = glm::length(away);
    if (distance > maxCamDistanceFromPlayer) position -= away * (1 - maxCamDistanceFromPlayer / distance);

    if (const auto floor = Raycast(position, -kUp, kFloorProbeLength, cameraMovementRaycastLayerMask, Triggers::Ignore))
        position.y = floor->point.y + (isCrouched ? cameraHeightWhenCrouched : cameraHeightFromFloor);
    cameraParent->SetPosition(position);
}

bool PhotoModeScript::IsClear(Vec3 position) const {
    const Camera& camera = *photoModeCamera;
    const float halfHeight = camera.nearClip * std::tan(glm::radians(camera.fieldOfView) / 2);
    const float reach = glm::length(Vec3(halfHeight * camera.Aspect(), halfHeight, camera.nearClip));
    return OverlapSphere(position, reach + kClearanceMargin, cameraMovementRaycastLayerMask, Triggers::Ignore).empty();
}

// The probes look ahead at the height of the head and the knee only, and the floor lifts and lowers the camera
// without looking: what they miss would come nearer than the near plane and show cut open.
void PhotoModeScript::StayClear(Vec3 before) {
    const Vec3 after = cameraParent->Position();
    if (IsClear(after) || !IsClear(before)) return;
    const Vec3 level(after.x, before.y, after.z);
    cameraParent->SetPosition(IsClear(level) ? level : before);
}

void PhotoModeScript::Look(Vec2 input) {
    const Vec2 turn = input * PlayerScript::Existing()->playerMovementScript->smoothLook->sensitivityMouse;
    cameraParent->SetEuler({0, cameraParent->Euler().y + turn.x, 0});
    Entity& camera = *photoModeCamera->GetEntity();
    const float pitch = DeltaAngle(0, camera.LocalEuler().x) - turn.y;
    camera.SetLocalEuler({std::clamp(pitch, -kMaxPitch, kMaxPitch), 0, 0});
}

void PhotoModeScript::Capture() {
    const glm::ivec2 size = Service<Screen>().Size();
    SaveImageToGallery(Service<Graphics>().Capture(*photoModeCamera, size.x, size.y));
}

void PhotoModeScript::SaveImageToGallery(const Bitmap& image) {
    const std::vector<uint8_t> png = image.EncodePng();
    Service<Gallery>().SaveImage(std::string(png.begin(), png.end()), "image/png", "Quellora",
                                 fmt::format("Quellora {}", LocalTicks()), this, ReportSave);
    uiScript->SetUIElements(true);
}

void PhotoModeScript::ToggleCrouch() {
    isCrouched = !isCrouched;
    uiScript->SetCrouched(isCrouched);
}

} // namespace quellora
