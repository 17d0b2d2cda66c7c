#pragma once

#include "engine/render/frame/view.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace quellora {

/// What a camera starts from. `Depth` draws over the earlier cameras, as the pass for held items does.
enum class CameraClear { Sky, Color, Depth };

enum class EdgeSmoothing { Off, Low, Medium };

/// Screen points are pixels from the bottom left, viewport points run from 0 to 1, and the z of both is
/// the distance along the camera's forward axis: negative behind it.
class Camera final : public Component {
public:
    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* Main();

    void Describe(Fields& fields) override;

    /// Left, bottom, width and height of its part of the screen or of its texture.
    Vec4 PixelRect() const;
    float Aspect() const;
    Vec3 WorldToViewportPoint(Vec3 point) const;
    Vec3 WorldToScreenPoint(Vec3 point) const;
    Vec3 ViewportToWorldPoint(Vec3 point) const;
    Vec3 ScreenToWorldPoint(Vec3 point) const;
    /// Starts on the near plane.
    Ray ViewportPointToRay(Vec2 point) const;
    Ray ScreenPointToRay(Vec2 point) const;
    /// Whether any of the box lies inside the camera's frustum.
    bool Sees(const Bounds& bounds) const;

    Mat4 WorldToClip(float aspect, float nearPlane, float farPlane) const;
    View MakeView(float aspect) const;

    /// Vertical, in degrees.
    float fieldOfView = 60;
    float nearClip = 0.1f;
    float farClip = 200;
    bool orthographic = false;
    /// Half the height seen, in metres.
    float orthographicSize = 5;
    /// Cameras draw from the lowest order to the highest.
    int order = 0;
    LayerMask layers = LayerMask::All();
    CameraClear clear = CameraClear::Sky;
    Color backgroundColor = Color::Clear();
    /// Left, bottom, width and height, from 0 to 1.
    Vec4 viewport{0, 0, 1, 1};
    /// The screen gets the highest that any of its cameras asks for.
    EdgeSmoothing edgeSmoothing = EdgeSmoothing::Off;
    /// From Texture::CreateRenderTarget; null draws to the screen.
    TexturePtr targetTexture;

private:
    void OnEnable() override;
    void OnDisable() override;

    /// Half the width and height of what is seen at that distance.
    Vec2 HalfSizeAt(float distance, float aspect) const;
    Vec2 ScreenToViewport(Vec2 point) const;
};

} // namespace quellora
