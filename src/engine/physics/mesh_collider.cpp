/*
 * Gives a collider the triangles of a model or of the entity's MeshSource, preferring a simpler
 * collision mesh where there is one. MakeShape fetches shapes from a shared cache, and
 * TextureCoordinate goes back to the same mesh to turn a point on a triangle into a texture
 * coordinate.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/geometry/model_data.h"
#include "engine/physics/shape.h"

namespace quellora {

REGISTER_COMPONENT(MeshCollider);

namespace {

/// Every copy of a model at one scale shares its triangle tree.
class MeshShapes {
public:
    Shape::Ptr Get(const MeshPtr& mesh, Vec3 scale, bool convex) {
        // Scale is rounded to thousandths, so that tiny differences still share a shape: 1.0004
        // and 1 both give 1000 steps. The corners below use the rounded scale too, so the shape
        // does not depend on who asked first.
        const glm::ivec3 steps(glm::round(scale * kScaleSteps));
        // Held weakly, so a shape is freed with its last user and built again on the next request.
        std::weak_ptr<const Shape>& known = shapes[{mesh, steps.x, steps.y, steps.z, convex}];
        if (Shape::Ptr shape = known.lock()) return shape;

        std::vector<Vec3> corners;
        corners.reserve(mesh->indices.size());
        for (const std::uint32_t index : mesh->indices)
            corners.push_back(mesh->positions[index] * Vec3(steps) / kScaleSteps);
        // An odd number of negative axes mirrors the mesh and turns its triangles inside out;
        // swapping two corners turns them back. Scale (-1, 1, 1) needs this, while (-1, -1, 1) is
        // only a rotation. Swapping within a triangle leaves the triangles' order as it was.
        if (scale.x * scale.y * scale.z < 0.0f) {
            for (std::size_t i = 0; i + 2 < corners.size(); i += 3) std::swap(corners[i], corners[i + 1]);
        }
        Shape::Ptr shape = Shape::Triangles(std::move(corners), convex);
        known = shape;
        return shape;
    }

private:
    static constexpr float kScaleSteps = 1000.0f;

    std::map<std::tuple<MeshPtr, int, int, int, bool>, std::weak_ptr<const Shape>> shapes;
};

} // namespace

void MeshCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields.Value("model", model);
    fields.Value("convex", convex);
}

MeshPtr MeshCollider::SharedMesh() const {
    // A named model takes precedence over any MeshSource on the entity, and only its first node is
    // used.
    if (!model.empty()) {
        const ModelNode& root = LoadModel(model).nodes.front();
        return root.collisionMesh ? root.collisionMesh : root.mesh;
    }
    const MeshSource* source = Get<MeshSource>();
    if (!source) return nullptr;
    const MeshPtr simple = source->CollisionMesh();
    return simple ? simple : source->SharedMesh();
}

Shape::Ptr MeshCollider::MakeShape(Vec3 scale) const {
    MeshPtr mesh;
    Guarded(GetHandle(), [&] { mesh = SharedMesh(); });
    // A trigger must have an inside.
    return mesh ? Service<MeshShapes>().Get(mesh, scale, convex || IsTrigger()) : nullptr;
}

Vec2 MeshCollider::TextureCoordinate(int triangle, Vec3 point) const {
    const MeshPtr mesh = SharedMesh();
    if (!mesh || triangle < 0 || triangle >= mesh->TriangleCount() || mesh->uvs.empty()) return {};
    const std::uint32_t* corner = &mesh->indices[3 * static_cast<std::size_t>(triangle)];
    // The mesh sits around the collider's centre, so the centre is subtracted to reach the mesh's
    // own coordinates.
    const Vec3 local = entity->InverseTransformPoint(point) - Center();
    Vec2 sum;
    float total = 0.0f;
    for (int i = 0; i < 3; ++i) {
        const Vec3 next = mesh->positions[corner[(i + 1) % 3]] - local;
        const Vec3 last = mesh->positions[corner[(i + 2) % 3]] - local;
        // Each corner is weighted by the area of the triangle that the point forms with the other
        // two. At corner 0 the other two weights vanish and its own coordinate comes out. The
        // cross product gives twice the area, which cancels in the division.
        const float oppositeArea = glm::length(glm::cross(next, last));
        sum += mesh->uvs[corner[i]] * oppositeArea;
        total += oppositeArea;
    }
    // A triangle without area can leave no weight at all, and dividing by it would give no usable
    // number.
    return total > 0.0f ? sum / total : Vec2();
}

} // namespace quellora
