/*
 * Turns box and wall statements into triangles. Sides are numbered 0 to 5: half the number is the
 * axis, and the remainder picks its negative or positive end, as in kFaceNames. BuildBox works
 * about the origin, so that bevels and taper can count on symmetry, and moves a span into place
 * last. BuildWall runs from 0 to its size in x and y and lies centred on z = 0.
 */
#include "bake/models/shapes.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <set>

namespace quellora::bake {
namespace {

constexpr std::string_view kFaceNames[3][2] = {{"left", "right"}, {"bottom", "top"}, {"back", "front"}};
constexpr int kBoreSides = 20;
constexpr float kBoreShade = 0.45f;

glm::vec3 Axis(int axis, float length = 1) {
    glm::vec3 result{0};
    result[axis] = length;
    return result;
}

/// One side of a box about `centre`, drawn in by `inset` at its edges.
void AddFace(Triangles& triangles, glm::vec3 centre, glm::vec3 half, int axis, float sign, float inset, float cell) {
    const int u = (axis + 1) % 3;
    const int v = (axis + 2) % 3;
    const glm::vec3 right = Axis(u, half[u] - inset);
    const glm::vec3 down = Axis(v, half[v] - inset);
    const glm::vec3 middle = centre + Axis(axis, sign * half[axis]);
    AddSheet(triangles, middle - right - down, right * 2.0f, down * 2.0f, Axis(axis, sign), cell);
}

/// The front of a box with a round well in it: each quarter of the rim fans out to its corner of the face.
void AddBoredFront(Triangles& triangles, glm::vec3 half, const Clause& bore) {
    const glm::vec3 front{0, 0, 1};
    const glm::vec3 centre{0, bore.Number(2, 0), half.z};
    const glm::vec3 sunk = -front * bore.numbers[1];
    const glm::vec4 dark{glm::vec3(kBoreShade), 1};
    const auto outwards = [](float step) {
        const float angle = glm::two_pi<float>() * step / kBoreSides;
        return glm::vec3(std::cos(angle), std::sin(angle), 0);
    };
    // Sampling half a step in keeps both signs from being 0: step 0 looks at 9 degrees, not along
    // the x axis, and gives the corner (+, +). Adding `front` puts the corner on the front side.
    // kBoreSides must stay a multiple of 4, so that no step straddles two quarters.
    const auto faceCorner = [&](int step) { return Corner{glm::sign(outwards(step + 0.5f) + front) * half, front}; };
    for (int step = 0; step < kBoreSides; ++step) {
        const glm::vec3 from = outwards(step);
        const glm::vec3 to = outwards(step + 1);
        const glm::vec3 a = centre + from * bore.numbers[0];
        const glm::vec3 b = centre + to * bore.numbers[0];
        AddTriangle(triangles, {a, front}, {b, front}, faceCorner(step));
        // Has area only where the quarter changes, after steps 4, 9, 14 and 19; there it fills the
        // gap between two face corners.
        AddTriangle(triangles, {b, front}, faceCorner(step), faceCorner(step + 1));
        AddQuad(triangles, {a, -from}, {b, -to}, {b + sunk, -to, {}, dark}, {a + sunk, -from, {}, dark});
        AddTriangle(triangles, {a + sunk, front, {}, dark}, {b + sunk, front, {}, dark},
                    {centre + sunk, front, {}, dark});
    }
}

/// The strips and corner pieces between the faces. They keep the faces' normals, and so look rounded.
void AddBevels(Triangles& triangles, glm::vec3 half, float bevel) {
    // Draws the box corner in by `bevel` along the two axes other than `axis`, which lands on the
    // corner of the sheet that AddFace makes with that inset. With half sizes of 1 and a bevel of
    // 0.1, axis 0 gives (1, 0.9, 0.9).
    const auto onFace = [&](glm::vec3 signs, int axis) {
        return Corner{signs * (half - bevel + Axis(axis, bevel)), Axis(axis, signs[axis])};
    };
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 signs{corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1};
        AddTriangle(triangles, onFace(signs, 0), onFace(signs, 1), onFace(signs, 2));
        for (int along = 0; along < 3; ++along) {
            // Two corners share each edge, so only the one at its negative end draws the strip.
            if (signs[along] > 0) continue;
            const glm::vec3 other = signs + Axis(along, 2);
            const int u = (along + 1) % 3;
            const int v = (along + 2) % 3;
            AddQuad(triangles, onFace(signs, u), onFace(signs, v), onFace(other, v), onFace(other, u));
        }
    }
}

void Taper(Triangles& triangles, glm::vec3 half, const Clause& taper) {
    const glm::vec3 top{taper.numbers[0], 1, taper.Number(1, taper.numbers[0])};
    // How far the sides draw in per unit of height. Half sizes of 1 tapered to 0.5 give 0.25 in x,
    // which turns the normal (1, 0, 0) towards (1, 0.25, 0). Since top.y is 1, the flat ends keep
    // their normals.
    const glm::vec3 lean = (1.0f - top) * half / (2 * half.y);
    Triangles tapered;
    for (Triangle triangle : triangles) {
        for (Corner& corner : triangle) {
            corner.position *= glm::mix(glm::vec3(1), top, corner.position.y / (2 * half.y) + 0.5f);
            corner.normal = glm::normalize(corner.normal + Axis(1, glm::dot(glm::abs(corner.normal), lean)));
        }
        AddTriangle(tapered, triangle[0], triangle[1], triangle[2]);
    }
    triangles = std::move(tapered);
}

} // namespace

Triangles BuildPlainBox(const Extent& extent) {
    Triangles triangles;
    for (int face = 0; face < 6; ++face) {
        AddFace(triangles, extent.Centre(), extent.Size() * 0.5f, face / 2, face % 2 ? 1 : -1, 0, 0);
    }
    return triangles;
}

Triangles BuildBox(const Statement& statement, Detail detail) {
    const Clause& head = statement.Head();
    const bool isSpan = head.word == "span";
    // A span names two opposite corners in either order: 0 0 0 and 2 -4 6 give (1, 2, 3).
    const glm::vec3 half = glm::abs(isSpan ? head.Vector(3) - head.Vector() : head.Vector()) * 0.5f;
    const bool isFull = detail == Detail::Full;
    // A bevel larger than the smallest half size would turn faces inside out.
    const float bevel = isFull ? std::min({statement.Number("bevel", 0), half.x, half.y, half.z}) : 0;
    const float cell = isFull && bevel == 0 ? statement.Number("grid", 0) : 0;
    const Clause* bore = statement.Find("bore");

    Triangles triangles;
    for (int face = 0; face < 6; ++face) {
        const std::string_view name = kFaceNames[face / 2][face % 2];
        if (statement.Skips(name)) continue;
        if (bore && name == "front")
            AddBoredFront(triangles, half - glm::vec3(bevel, bevel, 0), *bore);
        else
            AddFace(triangles, glm::vec3(0), half, face / 2, face % 2 ? 1 : -1, bevel, cell);
    }
    if (bevel > 0) AddBevels(triangles, half, bevel);
    // Taper reads heights about the box's own middle, so it has to run before a span is moved.
    if (const Clause* taper = statement.Find("taper")) Taper(triangles, half, *taper);
    if (isSpan) Transform(triangles, glm::translate(glm::mat4(1), (head.Vector() + head.Vector(3)) * 0.5f));
    return triangles;
}

Triangles BuildWall(const Statement& statement, float cell) {
    const glm::vec3 size = statement.Head().Vector();
    std::vector<Extent> holes;
    // Sorted and free of duplicates, so neighbours in a set bound a block. A 4 by 3 wall with a
    // hole from (1, 0) to (2, 2) is cut at x 0, 1, 2, 4 and y 0, 2, 3, which makes six blocks, one
    // of them open.
    std::set<float> cuts[2] = {{0, size.x}, {0, size.y}};
    for (const Clause& clause : statement.Clauses()) {
        if (clause.word != "hole") continue;
        Extent& hole = holes.emplace_back();
        for (std::size_t first : {0, 2}) {
            const glm::vec3 point =
                glm::clamp({clause.numbers[first], clause.numbers[first + 1], 0}, glm::vec3(0), size);
            hole.Add(point);
            cuts[0].insert(point.x);
            cuts[1].insert(point.y);
        }
    }
    // Block middles have z = 0, so a point off that plane is in front of the wall or behind it.
    const auto isOpen = [&](glm::vec3 point) {
        if (point.x < 0 || point.x > size.x || point.y < 0 || point.y > size.y || point.z != 0) return true;
        return std::ranges::any_of(holes,
                                   [&](const Extent& hole) { return point == glm::clamp(point, hole.low, hole.high); });
    };

    // The holes' edges cut the wall into blocks, of which only the faces that meet the open air are kept.
    Triangles triangles;
    for (auto x = cuts[0].begin(); std::next(x) != cuts[0].end(); ++x) {
        for (auto y = cuts[1].begin(); std::next(y) != cuts[1].end(); ++y) {
            const Extent block{{*x, *y, -size.z / 2}, {*std::next(x), *std::next(y), size.z / 2}};
            if (isOpen(block.Centre())) continue;
            const glm::vec3 half = block.Size() * 0.5f;
            for (int face = 0; face < 6; ++face) {
                const int axis = face / 2;
                const float sign = face % 2 ? 1 : -1;
                if (statement.Skips(kFaceNames[axis][face % 2])) continue;
                // Probes just past the side: within a solid neighbour the side is hidden and
                // dropped, beyond the wall or in a hole it is kept.
                if (!isOpen(block.Centre() + Axis(axis, sign * (half[axis] + 1e-3f)))) continue;
                AddFace(triangles, block.Centre(), half, axis, sign, 0, cell);
            }
        }
    }
    return triangles;
}

} // namespace quellora::bake
