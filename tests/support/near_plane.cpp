/*
 * Tests mesh triangles against the small pyramid between the eye and the near plane, and lists the
 * entity paths of renderers with at least one triangle inside. Cheap checks on enabling, layer,
 * distance and level of detail come first; only then are triangles moved into the camera's space.
 * There each one is clipped by the pyramid's planes in turn, and whatever survives them all counts
 * as a cut.
 */
#include "support/near_plane.h"

#include <array>

#include "engine/render/camera.h"
#include "engine/render/lod_group.h"
#include "engine/render/skinned_mesh_renderer.h"
#include "engine/scene/scene.h"

namespace quellora {

namespace {

using Polygon = std::vector<Vec3>;

/// Keeps the part of the polygon where `plane` · (x, y, z, 1) is at most 0.
Polygon Clip(const Polygon& polygon, Vec4 plane) {
    // Walks the edges in order, so the result stays a closed outline. Where an edge changes sides,
    // the crossing point is interpolated: with a = -1 and b = 3 it lies at 1/4 of the way. Points
    // exactly on the plane are kept, and an empty polygon stays empty.
    Polygon kept;
    const auto side = [&](Vec3 point) { return glm::dot(Vec3(plane), point) + plane.w; };
    for (size_t index = 0; index < polygon.size(); ++index) {
        const Vec3 from = polygon[index];
        const Vec3 to = polygon[(index + 1) % polygon.size()];
        const float a = side(from);
        const float b = side(to);
        if (a <= 0) kept.push_back(from);
        if ((a < 0) != (b < 0) && a != b) kept.push_back(from + (to - from) * (a / (a - b)));
    }
    return kept;
}

/// In the camera's own space (x right, y up, z forward): the pyramid from the eye to the near plane's corners.
struct Pyramid {
    // A point is inside when all five give at most 0. The opposite side planes together already
    // force z to be at least 0, so nothing behind the eye passes.
    std::array<Vec4, 5> planes;

    bool Meets(Vec3 a, Vec3 b, Vec3 c) const {
        Polygon polygon{a, b, c};
        for (const Vec4& plane : planes) {
            polygon = Clip(polygon, plane);
            if (polygon.empty()) return false;
        }
        return true;
    }
};

} // namespace

std::vector<std::string> WhatTheNearPlaneCuts(const Camera& camera) {
    const Entity& eye = *camera.GetEntity();
    const float near = camera.nearClip;
    const float slopeY = std::tan(glm::radians(camera.fieldOfView) / 2);
    const float slopeX = slopeY * camera.Aspect();
    const Pyramid pyramid{{{
        {1, 0, -slopeX, 0},
        {-1, 0, -slopeX, 0},
        {0, 1, -slopeY, 0},
        {0, -1, -slopeY, 0},
        {0, 0, 1, -near},
    }}};
    // The distance from the eye to a corner of the near plane, the farthest point of the pyramid.
    // With near 0.1 and slopes 1 and 2 it is about 0.245.
    const float reach = glm::length(Vec3(near, near * slopeY, near * slopeX));
    const Mat4 worldToEye = glm::translate(glm::mat4_cast(glm::conjugate(eye.Rotation())), -eye.Position());
    const View view = camera.MakeView(camera.Aspect());

    std::vector<std::string> cut;
    for (const MeshRenderer* renderer : FindComponents<MeshRenderer>()) {
        if (!renderer->IsEnabled()) continue;
        const Entity& drawn = *renderer->GetEntity();
        if (!camera.layers.Has(drawn.Layer())) continue;
        const Bounds bounds = renderer->WorldBounds();
        if (glm::distance(bounds.ClosestPoint(camera.Position()), camera.Position()) > reach) continue;
        if (renderer->lodGroup && !renderer->lodGroup->Shows(*renderer, view)) continue;
        // Declared outside the branches because the mesh pointer may refer to it until the
        // triangles are done.
        Mesh posed;
        const Mesh* mesh = nullptr;
        if (const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(renderer)) {
            posed = skinned->BakeMesh();
            mesh = &posed;
        } else if (const MeshPtr shared = renderer->SharedMesh()) {
            mesh = shared.get();
        }
        if (!mesh) continue;
        const Mat4 toEye = worldToEye * drawn.WorldMatrix();
        const auto place = [&](uint32_t index) { return Vec3(toEye * Vec4(mesh->positions[index], 1)); };
        for (size_t index = 0; index + 2 < mesh->indices.size(); index += 3) {
            if (pyramid.Meets(place(mesh->indices[index]), place(mesh->indices[index + 1]),
                              place(mesh->indices[index + 2]))) {
                cut.push_back(drawn.Path());
                // One triangle is enough, so a renderer adds its path at most once.
                break;
            }
        }
    }
    return cut;
}

} // namespace quellora
