/*
 * Darkens corner colours where nearby faces or the ground close them in. For each form of each
 * node, DarkenCorners builds a Shader, whose RayTarget holds a tree over the opaque faces of that
 * form. Darken then sends a fixed fan of rays from near each distinct corner and multiplies the
 * result into the colour. Since it multiplies, it belongs after painting and should run once per
 * model; a second run would darken again.
 */
#include "bake/models/occlusion.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quellora::bake {
namespace {

constexpr int kRayCount = 20;
constexpr float kStrength = 0.8f;
constexpr float kDarkest = 0.42f;
/// Shade is a little cooler than the light around it.
constexpr glm::vec3 kShadeTint{1, 0.97f, 0.9f};

// The distance goes into a cast as the limit of the search and comes out as the nearest hit;
// without a hit it stays as it was.
struct Hit {
    float distance = 0;
    bool isFromInside = false;
};

/// A tree of boxes round triangles, to cast rays against.
class RayTarget {
public:
    explicit RayTarget(const std::vector<Surface>& surfaces) {
        for (const Surface& surface : surfaces) {
            if (surface.material.IsTransparent()) continue;
            for (const auto& [a, b, c] : surface.triangles) faces.push_back({a.position, b.position, c.position});
        }
        Split(0, faces.size());
    }

    /// Shortens `hit` to the nearest face that the ray meets before it.
    void Cast(glm::vec3 origin, glm::vec3 direction, Hit& hit) const {
        const glm::vec3 inverse = 1.0f / direction;
        // The walk needs no stack: a missed box jumps to `after`, past all below it, and a box
        // that is met goes on to the next index, its first child. A branch whose `after` is that
        // next index has no children, so its faces are tested.
        for (std::size_t index = 0; index < branches.size();) {
            const Branch& branch = branches[index];
            const glm::vec3 a = (branch.extent.low - origin) * inverse;
            const glm::vec3 b = (branch.extent.high - origin) * inverse;
            const glm::vec3 enter = glm::min(a, b), leave = glm::max(a, b);
            if (std::max({enter.x, enter.y, enter.z, 0.0f}) > std::min({leave.x, leave.y, leave.z, hit.distance})) {
                index = branch.after;
                continue;
            }
            if (branch.after == ++index) {
                for (std::size_t face = branch.first; face < branch.last; ++face)
                    Intersect(faces[face], origin, direction, hit);
            }
        }
    }

private:
    using Face = std::array<glm::vec3, 3>;

    /// Stored depth first; `after` is the first branch that is not below this one.
    struct Branch {
        Extent extent;
        std::size_t first, last, after;
    };

    void Split(std::size_t first, std::size_t last) {
        Extent extent;
        for (std::size_t face = first; face < last; ++face) {
            for (const glm::vec3& point : faces[face]) extent.Add(point);
        }
        // Kept as an index because the recursion below grows the vector, which would leave a
        // reference dangling.
        const std::size_t index = branches.size();
        branches.push_back({extent, first, last, 0});
        if (last - first > 4) {
            const glm::vec3 size = extent.Size();
            const int axis = size.x > size.y && size.x > size.z ? 0 : size.y > size.z ? 1 : 2;
            // Halving by count, not by position, ends the recursion even when all centres
            // coincide: 10 faces become 5 and 5, then 2 and 3 each.
            const std::size_t middle = (first + last) / 2;
            std::nth_element(faces.begin() + first, faces.begin() + middle, faces.begin() + last,
                             [axis](const Face& a, const Face& b) {
                                 return a[0][axis] + a[1][axis] + a[2][axis] < b[0][axis] + b[1][axis] + b[2][axis];
                             });
            Split(first, middle);
            Split(middle, last);
        }
        branches[index].after = branches.size();
    }

    static void Intersect(const Face& face, glm::vec3 origin, glm::vec3 direction, Hit& hit) {
        const glm::vec3 ab = face[1] - face[0], ac = face[2] - face[0], offset = origin - face[0];
        const glm::vec3 p = glm::cross(direction, ac), q = glm::cross(offset, ab);
        // Positive when the ray meets the front of the face and negative from behind, which is how
        // a ray that starts inside a shape is told. Near 0 the ray runs along the face, and the
        // divisions would blow up.
        const float facing = glm::dot(ab, p);
        if (std::abs(facing) < 1e-12f) return;
        const float u = glm::dot(offset, p) / facing, v = glm::dot(direction, q) / facing;
        const float distance = glm::dot(ac, q) / facing;
        if (u >= 0 && v >= 0 && u + v <= 1 && distance > 0 && distance < hit.distance) hit = {distance, facing < 0};
    }

    std::vector<Face> faces;
    std::vector<Branch> branches;
};

class Shader {
public:
    Shader(const std::vector<Surface>& surfaces, float reach, bool isGrounded)
        : target(surfaces), reach(reach), isGrounded(isGrounded) {}

    void Darken(Triangles& triangles) const {
        // A corner is judged a little way into its faces: the corner itself is often buried in another shape.
        struct Sample {
            glm::vec3 inwards{0};
            float count = 0;
            float occlusion = 0;
        };
        // Corners with the same position and normal share one sample, so neighbouring faces on a
        // smooth surface get the same shade, while the two sides of a hard edge are judged apart.
        const auto key = [](const Corner& c) {
            return std::array{c.position.x, c.position.y, c.position.z, c.normal.x, c.normal.y, c.normal.z};
        };
        std::map<std::array<float, 6>, Sample> samples;
        for (const Triangle& triangle : triangles) {
            const glm::vec3 centre = (triangle[0].position + triangle[1].position + triangle[2].position) / 3.0f;
            for (const Corner& corner : triangle) {
                Sample& sample = samples[key(corner)];
                sample.inwards += centre - corner.position;
                ++sample.count;
            }
        }
        for (auto& [at, sample] : samples) {
            const glm::vec3 position{at[0], at[1], at[2]}, normal{at[3], at[4], at[5]};
            glm::vec3 inwards = sample.inwards / sample.count;
            // Taking out the part along the normal keeps the step in the surface, and the clamp
            // keeps it small on large faces. With a reach of 0.8 it is at most 0.2 per axis, and
            // the point is then lifted by 0.016 to clear its own face.
            inwards = glm::clamp((inwards - normal * glm::dot(inwards, normal)) * 0.4f, -reach * 0.25f, reach * 0.25f);
            sample.occlusion = OcclusionAt(position + inwards + normal * reach * 0.02f, normal);
        }
        for (Triangle& triangle : triangles) {
            for (Corner& corner : triangle) {
                // An occlusion of 0.5 gives a shade of 0.4 and factors of 0.6, 0.612 and 0.64;
                // full occlusion gives 0.8, cut to 0.58 so that red keeps 0.42.
                const float shade = std::min(samples[key(corner)].occlusion * kStrength, 1 - kDarkest);
                corner.colour *= glm::vec4(1.0f - kShadeTint * shade, 1);
            }
        }
    }

private:
    float OcclusionAt(glm::vec3 origin, glm::vec3 normal) const {
        constexpr float kGoldenAngle = 2.399963f;
        constexpr float kWhenBuried = 0.25f;
        // A normal close to vertical is crossed with x instead of y, as the product with y would
        // shrink to nothing.
        const glm::vec3 right =
            glm::normalize(glm::cross(normal, std::abs(normal.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(1, 0, 0)));
        const glm::vec3 up = glm::cross(right, normal);
        float total = 0;
        for (int ray = 0; ray < kRayCount; ++ray) {
            // The rays spiral outwards from the normal and crowd towards it: the first has 0.99 of
            // its length along the normal, the last 0.16.
            const float spread = (ray + 0.5f) / kRayCount;
            const float angle = ray * kGoldenAngle + 0.1f;
            const glm::vec3 direction =
                (right * std::cos(angle) + up * std::sin(angle)) * std::sqrt(spread) + normal * std::sqrt(1 - spread);
            Hit hit{reach, false};
            // The ground is the plane y = 0. From a height of 0.2 with direction.y at -0.5 it is
            // met at 0.4, which for a reach of 0.8 adds 1 - 0.25 = 0.75.
            if (isGrounded && direction.y < 0 && origin.y > 0) hit.distance = std::min(reach, origin.y / -direction.y);
            target.Cast(origin, direction, hit);
            const float nearness = hit.distance / reach;
            total += hit.isFromInside ? kWhenBuried : 1 - nearness * nearness;
        }
        return total / kRayCount;
    }

    RayTarget target;
    float reach;
    bool isGrounded;
};

} // namespace

void DarkenCorners(Model& model) {
    const Extent bounds = model.Bounds();
    if (bounds.IsEmpty()) return;
    // Without a setting, a model with a diagonal of 4 gets 0.6 and one of 10 is held to 0.8. A
    // setting of 0 turns the shading off.
    const float reach = model.settings.shadeReach.value_or(std::min(glm::length(bounds.Size()) * 0.15f, 0.8f));
    if (reach <= 0) return;
    for (ModelNode& node : model.nodes) {
        // The forms occupy the same space, so one target for all would let them shade each other.
        for (std::vector<Surface>* form : {&node.surfaces, &node.distantSurfaces, &node.roughSurfaces}) {
            const Shader shader(*form, reach, model.settings.isGrounded);
            for (Surface& surface : *form) {
                if (surface.material.finish == Finish::Plain) shader.Darken(surface.triangles);
            }
        }
    }
}

} // namespace quellora::bake
