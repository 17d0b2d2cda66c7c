/*
 * Builds, reshapes and joins lists of loose triangles, each holding full copies of its corners.
 * Sheets are made of quads and quads of triangles, so AddTriangle alone settles the winding of new
 * geometry. Transform and AddBackFaces keep winding and normals in step, and Weld turns a loose
 * list into shared corners with indices.
 */
#include "bake/models/triangles.h"

#include <cmath>
#include <unordered_map>

namespace quellora::bake {

void Extent::Add(glm::vec3 point) {
    low = glm::min(low, point);
    high = glm::max(high, point);
}

void Extent::Add(const Triangles& triangles) {
    for (const Triangle& triangle : triangles) {
        for (const Corner& corner : triangle) Add(corner.position);
    }
}

glm::vec3 FaceNormal(const Triangle& triangle) {
    const auto& [a, b, c] = triangle;
    const glm::vec3 across = glm::cross(b.position - a.position, c.position - a.position);
    // Without area the cross product is zero and normalising it would give NaN, so the first
    // corner's own normal stands in.
    return glm::dot(across, across) > 0 ? glm::normalize(across) : a.normal;
}

void AddTriangle(Triangles& triangles, const Corner& a, const Corner& b, const Corner& c) {
    const glm::vec3 across = glm::cross(b.position - a.position, c.position - a.position);
    if (glm::length(across) < 1e-9f) return;
    const bool agrees = glm::dot(across, a.normal + b.normal + c.normal) >= 0;
    triangles.push_back(agrees ? Triangle{a, b, c} : Triangle{a, c, b});
}

void AddQuad(Triangles& triangles, const Corner& a, const Corner& b, const Corner& c, const Corner& d) {
    AddTriangle(triangles, a, b, c);
    AddTriangle(triangles, a, c, d);
}

void AddSheet(Triangles& triangles, glm::vec3 origin, glm::vec3 right, glm::vec3 down, glm::vec3 normal, float cell) {
    const auto cellsAlong = [cell](glm::vec3 edge) {
        // An edge of 1.3 with cells of 0.5 gives 2.6, rounded to 3 cells; a very short edge still
        // gets 1.
        return cell > 0 ? std::max(1, static_cast<int>(std::lround(glm::length(edge) / cell))) : 1;
    };
    const glm::ivec2 cells{cellsAlong(right), cellsAlong(down)};
    const auto at = [&](int column, int row) {
        const glm::vec2 uv = glm::vec2(column, row) / glm::vec2(cells);
        return Corner{origin + right * uv.x + down * uv.y, normal, uv};
    };
    for (int row = 0; row < cells.y; ++row) {
        for (int column = 0; column < cells.x; ++column) {
            AddQuad(triangles, at(column, row), at(column + 1, row), at(column + 1, row + 1), at(column, row + 1));
        }
    }
}

void Transform(Triangles& triangles, const glm::mat4& matrix) {
    // Under uneven scaling the matrix itself would tilt normals off their surface; the inverse
    // transpose does not, but needs a matrix that can be inverted.
    const glm::mat3 forNormals = glm::transpose(glm::inverse(glm::mat3(matrix)));
    const bool reflects = glm::determinant(matrix) < 0;
    for (Triangle& triangle : triangles) {
        for (Corner& corner : triangle) {
            corner.position = matrix * glm::vec4(corner.position, 1);
            corner.normal = glm::normalize(forNormals * corner.normal);
            corner.swell = glm::mat3(matrix) * corner.swell;
        }
        // A mirror reverses the winding while the normals still point outwards, so two corners
        // change places.
        if (reflects) std::swap(triangle[1], triangle[2]);
    }
}

void AddBackFaces(Triangles& triangles) {
    // The count is taken first, as the loop appends to the list it walks.
    for (std::size_t i = 0, count = triangles.size(); i < count; ++i) {
        Triangle back{triangles[i][0], triangles[i][2], triangles[i][1]};
        for (Corner& corner : back) corner.normal = -corner.normal;
        triangles.push_back(back);
    }
}

void Facet(Triangles& triangles) {
    for (Triangle& triangle : triangles) {
        const glm::vec3 normal = FaceNormal(triangle);
        for (Corner& corner : triangle) corner.normal = normal;
    }
}

IndexedTriangles Weld(const Triangles& triangles) {
    // Hashing the position is enough: equal corners share it, and == tells apart those that differ
    // elsewhere, such as in uv.
    const auto hash = [](const Corner& corner) {
        return std::hash<float>()(glm::dot(corner.position, glm::vec3(1.3f, 17.7f, 131.9f)));
    };
    std::unordered_map<Corner, std::uint32_t, decltype(hash)> known(triangles.size(), hash);
    IndexedTriangles result;
    for (const Triangle& triangle : triangles) {
        for (const Corner& corner : triangle) {
            // For a known corner emplace keeps the old index, so the two triangles of a quad give
            // 4 corners and 6 indices.
            const auto [entry, isNew] = known.emplace(corner, result.corners.size());
            if (isNew) result.corners.push_back(corner);
            result.indices.push_back(entry->second);
        }
    }
    return result;
}

} // namespace quellora::bake
