#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

#include <array>
#include <limits>
#include <vector>

namespace quellora::bake {

struct Corner {
    glm::vec3 position{0};
    glm::vec3 normal{0, 1, 0};
    /// From the picture's top left.
    glm::vec2 uv{0};
    /// Linear.
    glm::vec4 colour{1};
    /// Indices into the model's bones, and their shares; all 0 for a corner without a bone.
    glm::u8vec4 joints{0};
    glm::vec4 weights{0};
    /// How far it moves under the model's morph at full weight.
    glm::vec3 swell{0};

    bool operator==(const Corner&) const = default;
};

/// Wound so that cross(b - a, c - a) points outwards.
using Triangle = std::array<Corner, 3>;
using Triangles = std::vector<Triangle>;

struct Extent {
    glm::vec3 low{std::numeric_limits<float>::max()};
    glm::vec3 high{std::numeric_limits<float>::lowest()};

    void Add(glm::vec3 point);
    void Add(const Triangles& triangles);
    bool IsEmpty() const { return low.x > high.x; }
    glm::vec3 Centre() const { return (low + high) * 0.5f; }
    glm::vec3 Size() const { return high - low; }
};

glm::vec3 FaceNormal(const Triangle& triangle);

/// Winds the triangle to agree with its corners' normals, and drops it if it has no area.
void AddTriangle(Triangles& triangles, const Corner& a, const Corner& b, const Corner& c);
/// The corners go round the quadrilateral, either way.
void AddQuad(Triangles& triangles, const Corner& a, const Corner& b, const Corner& c, const Corner& d);
/// A flat sheet from `origin` along two edges, divided into cells of about `cell` metres (0 for one).
void AddSheet(Triangles& triangles, glm::vec3 origin, glm::vec3 right, glm::vec3 down, glm::vec3 normal, float cell);

void Transform(Triangles& triangles, const glm::mat4& matrix);
void AddBackFaces(Triangles& triangles);
void Facet(Triangles& triangles);

struct IndexedTriangles {
    std::vector<Corner> corners;
    std::vector<std::uint32_t> indices;
};

/// Shares the corners that are equal in everything.
IndexedTriangles Weld(const Triangles& triangles);

} // namespace quellora::bake
