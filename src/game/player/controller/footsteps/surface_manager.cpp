/*
 * Turns a collider and a world point into a surface index by way of the texture drawn there.
 * TextureAt picks the material slot, going through SlotOfFloorAt for a non-convex mesh collider,
 * and GetSurfaceIndex then looks for that texture's name in the registered list, where the first
 * match wins. A missing renderer, mesh, slot or texture ends as -1. While one manager is
 * registered, a later one destroys its own entity.
 */
#include "game/player/controller/footsteps/surface_manager.h"

#include "engine/physics/mesh_collider.h"
#include "engine/render/mesh_renderer.h"

namespace quellora {

REGISTER_COMPONENT(SurfaceManager);

namespace {

struct SurfaceRegistration {
    Ref<SurfaceManager> instance;
};

/// The slot of the topmost drawn floor near a local point; -1 for none. A collision mesh has no materials to ask.
int SlotOfFloorAt(const Mesh& mesh, Vec3 point) {
    constexpr float kReach = 0.15f;
    int topmost = -1;
    float topHeight = point.y - kReach;
    for (int triangle = 0; triangle < mesh.TriangleCount(); ++triangle) {
        const auto corner = [&](int i) { return mesh.positions[mesh.indices[3 * triangle + i % 3]]; };
        // Only the y part of the cross product is read, so this tests the triangle as seen from
        // above and heights play no part.
        const auto isInside = [&](int i) { return glm::cross(corner(i + 1) - corner(i), point - corner(i)).y >= 0.0f; };
        if (!isInside(0) || !isInside(1) || !isInside(2)) continue;
        const Vec3 normal = glm::cross(corner(1) - corner(0), corner(2) - corner(0));
        if (normal.y <= 0.0f) continue;
        // Height of the triangle's plane straight above or below the point: for a flat floor 0.1
        // higher it gives point.y + 0.1, within reach. Raising topHeight on each accepted triangle
        // lets the higher of two layers win.
        const float height = point.y + glm::dot(corner(0) - point, normal) / normal.y;
        if (height < topHeight || height > point.y + kReach) continue;
        topmost = triangle;
        topHeight = height;
    }
    return mesh.SlotOfTriangle(topmost);
}

const Texture* TextureAt(const Collider& collider, Vec3 worldPos) {
    const MeshRenderer* renderer = collider.Get<MeshRenderer>();
    if (!renderer || !renderer->SharedMesh()) return nullptr;
    const auto* meshCollider = dynamic_cast<const MeshCollider*>(&collider);
    // Anything but a non-convex mesh collider is taken to wear its first material all over.
    const int slot = meshCollider && !meshCollider->IsConvex()
                         ? SlotOfFloorAt(*renderer->SharedMesh(), collider.GetEntity()->InverseTransformPoint(worldPos))
                         : 0;
    return slot >= 0 && slot < renderer->MaterialCount() ? renderer->GetSurface(slot).texture.get() : nullptr;
}

} // namespace

void SurfaceManager::RegisteredMaterial::Describe(Fields& fields) {
    fields.Value("surfaceIndex", surfaceIndex);
    fields.Value("textures", textures);
}

SurfaceManager* SurfaceManager::Instance() { return Service<SurfaceRegistration>().instance; }

void SurfaceManager::Describe(Fields& fields) { fields.Value("registeredTextures", registeredTextures); }

void SurfaceManager::OnCreate() {
    if (Instance())
        entity->Destroy();
    else
        Service<SurfaceRegistration>().instance = this;
}

int SurfaceManager::GetSurfaceIndex(const Collider& collider, Vec3 worldPos) const {
    const Texture* underfoot = TextureAt(collider, worldPos);
    if (!underfoot) return -1;
    for (const RegisteredMaterial& material : registeredTextures) {
        for (const TexturePtr& texture : material.textures) {
            if (texture && texture->Name() == underfoot->Name()) return material.surfaceIndex;
        }
    }
    return -1;
}

} // namespace quellora
