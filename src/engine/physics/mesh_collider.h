#pragma once

#include "engine/physics/collider.h"

namespace quellora {

struct Mesh;

/// Takes the shape of a model: its collision mesh where it has one, else the mesh that is drawn.
/// On a dynamic body it collides as its hull.
class MeshCollider final : public Collider {
public:
    void Describe(Fields& fields) override;
    Vec2 TextureCoordinate(int triangle, Vec3 point) const override;

    /// The mesh whose triangles a hit numbers; null when there is none.
    std::shared_ptr<const Mesh> SharedMesh() const;
    bool IsConvex() const { return convex; }

private:
    std::shared_ptr<const Shape> MakeShape(Vec3 scale) const override;

    /// Left empty, the mesh is that of the entity's renderer.
    std::string model;
    bool convex = false;
};

} // namespace quellora
