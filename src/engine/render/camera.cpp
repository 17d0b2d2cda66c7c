/*
 * Converts points between world, viewport and screen space and builds the View that Sees tests
 * boxes against. The conversions take their place on the target from PixelRect and their extent
 * from HalfSizeAt, which also shapes the projection matrix, so points, rays and matrix agree.
 * Enabled cameras sit in the RenderWorld service's list, which Main searches by tag.
 */
#include "engine/render/camera.h"

#include "engine/platform/screen.h"
#include "engine/render/render_world.h"

namespace quellora {

REGISTER_COMPONENT(Camera);

Camera* Camera::Main() {
    for (Camera* camera : Service<RenderWorld>().cameras) {
        if (camera->HasTag("MainCamera")) return camera;
    }
    return nullptr;
}

void Camera::Describe(Fields& fields) {
    fields.Value("fieldOfView", fieldOfView);
    fields.Value("nearClip", nearClip);
    fields.Value("farClip", farClip);
    fields.Value("orthographic", orthographic);
    fields.Value("orthographicSize", orthographicSize);
    fields.Value("order", order);
    fields.Value("layers", layers);
    fields.Value("clear", clear);
    fields.Value("backgroundColor", backgroundColor);
    fields.Value("viewport", viewport);
    fields.Value("edgeSmoothing", edgeSmoothing);
}

// The list refers to this very object, so OnDisable must remove it before the camera is destroyed.
void Camera::OnEnable() { Service<RenderWorld>().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(Service<RenderWorld>().cameras, this); }

Vec4 Camera::PixelRect() const {
    const Vec2 size =
        targetTexture ? Vec2(targetTexture->Width(), targetTexture->Height()) : Vec2(Service<Screen>().Size());
    // On a 1280 by 720 screen a viewport of (0.5, 0, 0.5, 1) gives (640, 0, 640, 720).
    return viewport * Vec4(size, size);
}

float Camera::Aspect() const {
    const Vec4 rect = PixelRect();
    return std::max(rect.z, 1.0f) / std::max(rect.w, 1.0f);
}

Vec2 Camera::HalfSizeAt(float distance, float aspect) const {
    // Perspective grows with distance: 60 degrees at distance 10 gives a half height of tan(30°) *
    // 10, about 5.77.
    return Vec2(aspect, 1) * (orthographic ? orthographicSize : std::tan(Radians(fieldOfView) / 2) * distance);
}

Vec3 Camera::WorldToViewportPoint(Vec3 point) const {
    const Vec3 local = entity->InverseTransformDirection(point - Position());
    const Vec2 halfSize = HalfSizeAt(local.z, Aspect());
    // At distance 0 a perspective view has no size, and the centre is given instead of dividing by
    // zero. Behind a perspective camera the half size is negative and mirrors x and y, so check z
    // before using them.
    return {halfSize.y == 0 ? Vec2(0.5f) : Vec2(local) / halfSize * 0.5f + 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 point) const {
    const Vec4 rect = PixelRect();
    return Vec3(rect.x, rect.y, 0) + WorldToViewportPoint(point) * Vec3(rect.z, rect.w, 1);
}

Vec3 Camera::ViewportToWorldPoint(Vec3 point) const {
    const Vec2 across = (Vec2(point) * 2.0f - 1.0f) * HalfSizeAt(point.z, Aspect());
    return Position() + entity->TransformDirection(Vec3(across, point.z));
}

Vec2 Camera::ScreenToViewport(Vec2 point) const {
    const Vec4 rect = PixelRect();
    return (point - Vec2(rect)) / glm::max(Vec2(rect.z, rect.w), 1.0f);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 point) const { return ViewportToWorldPoint({ScreenToViewport(point), point.z}); }

Ray Camera::ViewportPointToRay(Vec2 point) const {
    const Vec3 start = ViewportToWorldPoint({point, nearClip});
    // Two depths at one viewport point give the direction, for spreading perspective rays and
    // parallel orthographic ones alike.
    return {start, Normalized(ViewportToWorldPoint({point, nearClip + 10}) - start)};
}

Ray Camera::ScreenPointToRay(Vec2 point) const { return ViewportPointToRay(ScreenToViewport(point)); }

bool Camera::Sees(const Bounds& bounds) const { return MakeView(Aspect()).Sees(bounds); }

Mat4 Camera::WorldToClip(float aspect, float nearPlane, float farPlane) const {
    // The frustum's sides are measured on the near plane, hence the half size there.
    const Vec2 half = HalfSizeAt(nearPlane, aspect);
    const Mat4 projection = orthographic ? glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane)
                                         : glm::frustumLH_NO(-half.x, half.x, -half.y, half.y, nearPlane, farPlane);
    // Undoes the camera's pose, position first and then rotation; the conjugate is the inverse
    // only of a unit quaternion.
    return projection * glm::translate(glm::mat4_cast(glm::conjugate(entity->Rotation())), -Position());
}

View Camera::MakeView(float aspect) const {
    View view;
    view.SetMatrix(WorldToClip(aspect, nearClip, farClip));
    view.eye = Position();
    view.right = entity->Right();
    view.up = entity->Up();
    view.forward = entity->Forward();
    view.halfSize = HalfSizeAt(1, aspect);
    view.orthographic = orthographic;
    view.hasSky = clear == CameraClear::Sky;
    view.farClip = farClip;
    view.layers = layers;
    return view;
}

} // namespace quellora
