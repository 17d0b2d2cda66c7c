#pragma once

#include "engine/render/frame/mesh_merger.h"
#include "engine/render/frame/occlusion_buffer.h"
#include "engine/render/gl/resources.h"

namespace quellora {

/// The depth of the world as the sun sees it, around one camera.
///
/// Triangles are dear, so what stands still is drawn into a layer of its own and kept until the sun or the
/// camera has moved some way. A frame only copies that layer back where things moved, and draws those; while the
/// map stays put, only every other frame does.
class ShadowMap {
public:
    ShadowMap(Resources& resources, MeshMerger& merger) : resources(resources), merger(merger) {}
    ~ShadowMap() { Release(); }
    ShadowMap(const ShadowMap&) = delete;
    ShadowMap& operator=(const ShadowMap&) = delete;

    /// False when the settings or the sun leave no shadows to draw. `shown` holds what each camera on the screen
    /// shows, for the first of them with its occluders drawn.
    bool Update(const View& camera, std::span<const DrawQueue* const> shown, uint64_t frame);

    unsigned DepthTexture() const { return textures[kWhole]; }
    bool Covers(const Bounds& bounds) const { return view.Sees(bounds); }
    /// Whether the sun reaches none of the box: all of it lies behind what the sun cannot see through, and within the
    /// part of the map that does not fade to sunlight at its rim.
    bool InShade(const Bounds& bounds) const;
    /// From the world to the map's coordinates and depth.
    Mat4 WorldToMap() const;
    /// Metres covered by one texel.
    float TexelSize() const { return 2 * radius / static_cast<float>(size); }

private:
    enum Layer { kStill, kWhole };

    void Allocate(int newSize);
    void Release();
    /// Follows the camera and the sun in steps; true when it took one.
    bool Aim(const View& camera, Vec3 sunForward, float newRadius);
    void DrawCasters(const DrawQueue& queue, bool merged);
    /// Whether the shadow of a thing that moves may fall on something that a camera shows.
    bool MayShade(const Bounds& caster) const;
    /// Left, bottom, right and top of the texels that the box can touch.
    glm::ivec4 TexelsOf(const Bounds& bounds) const;

    Resources& resources;
    MeshMerger& merger;
    /// What the sun cannot see casts no shadow of its own.
    OcclusionBuffer occlusion;
    std::array<unsigned, 2> textures{};
    std::array<unsigned, 2> framebuffers{};
    int size = 0;
    float radius = 0;
    Vec3 middle{0};
    View view;
    std::optional<uint64_t> stillSignature;
    std::optional<uint64_t> lastDrawn;
    /// Where the whole map differs from the still layer.
    std::vector<glm::ivec4> stale;
    /// What the cameras show that takes shadows, in the frame being drawn.
    struct Receivers {
        const DrawQueue* queue = nullptr;
        float lowest = 0;
    };
    std::vector<Receivers> receivers;
};

/// Gives a layer of the map its depth texture, as the shaders with shadows sample it.
void ShapeShadowLayer(unsigned texture, unsigned framebuffer, int size);

} // namespace quellora
