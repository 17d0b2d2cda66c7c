#pragma once

#include "engine/render/frame/lighting.h"
#include "engine/render/gl/resources.h"

namespace quellora {

class ShadowMap;

/// Draws meshes and lists into the bound framebuffer, as one view sees and lights them.
class ViewPass {
public:
    /// `shadows` may be null.
    ViewPass(Resources& resources, const View& view, const Lighting& lighting, const ShadowMap* shadows);

    /// What hides the things behind it, nearest first so that hidden pixels are never shaded.
    void DrawSolid(const DrawQueue& queue);
    void DrawBackdrop(const DrawQueue& queue, const Mat4& worldToClip);
    /// See-through meshes and all lists, farthest first.
    void DrawBlended(const DrawQueue& queue);
    /// A line around the queue's meshes; `width` is a share of the view's half height.
    void DrawOutline(const DrawQueue& queue, Color color, float width);

private:
    /// A variant of the surface shader, and where it keeps what changes from draw to draw.
    struct SurfaceShader {
        explicit SurfaceShader(Program& program);

        Program& program;
        Uniform lampPlaces, lampEnergies, coarsePlaces, coarseEnergies;
        Uniform viewProjection, world, normalMatrix;
        Uniform color, emission, unlit, opaque, fogColor, uvTransform, dirtColor;
    };

    /// Of a part that the queue lists runs of, only those.
    void Draw(const MeshDraw& draw, const Mat4& worldToClip, std::span<const IndexRun> runs);
    /// The variant of the surface shader, with all that is the same for the whole view set.
    SurfaceShader& UseSurfaceShader(const Surface& surface, bool shadowed, bool inShade, size_t lampCount);

    Resources& resources;
    const View& view;
    const Lighting& lighting;
    const ShadowMap* shadows;
    std::map<size_t, SurfaceShader> prepared;
};

/// Draws a list's batches, with blending and depth as they are set.
/// The surface shader's switches, in the order of its variants' numbers.
using SurfaceOptions = std::array<std::pair<const char*, bool>, 6>;
std::string SurfaceDefines(const SurfaceOptions& options, size_t lampCount);

void DrawBatches(Resources& resources, const DrawList& list, const Mat4& listToClip, Vec3 light = Vec3(1));

} // namespace quellora
