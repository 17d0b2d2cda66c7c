/*
 * Keeps the colour, finish and texture that a shape inherits, and puts them on its triangles. Read
 * lays one line's words over the paint handed down from its group, FlattenTiling simplifies the
 * result for the distance forms, and Apply writes texture coordinates, swell and colours into the
 * corners and returns the material. Apply leaves the paint itself unchanged, so one paint can
 * serve many shapes.
 */
#include "bake/models/paint.h"

#include <glm/gtc/constants.hpp>

namespace quellora::bake {
namespace {

constexpr float kDefaultGlassOpacity = 0.35f;
constexpr float kDefaultShineStrength = 0.3f;
constexpr float kDefaultTileMetres = 2;
/// How bright the tiling textures are on average, in linear terms.
constexpr float kTextureTone = 0.82f;

} // namespace

void Paint::Read(const Statement& statement, int turn, RecipeBook& book, Dice& dice) {
    // With 'red|blue', turn 3 leaves remainder 1 and picks blue. If the split gives no words, the
    // max avoids a remainder by 0 and `at` throws std::out_of_range, a logic_error that
    // Builder::AddAll reports with its line.
    const auto choose = [&](const std::string& text) {
        const auto choices = SplitWords(text, '|');
        return book.Colour(choices.at(static_cast<std::size_t>(turn) % std::max<std::size_t>(choices.size(), 1)), dice);
    };
    // A new colour drops the inherited fade. This comes before the clauses, so a fade on the same
    // line survives.
    if (!statement.Colour().empty()) {
        colour = choose(statement.Colour());
        topColour.reset();
    }
    for (const Clause& clause : statement.Clauses()) {
        if (clause.word == "fade") {
            topColour = choose(clause.names[0]);
        } else if (clause.word == "slot") {
            material.slot = clause.names[0];
        } else if (clause.word == "glow") {
            material.finish = Finish::Glow;
        } else if (clause.word == "lit") {
            material.finish = Finish::LitAtNight;
        } else if (clause.word == "glass") {
            material.finish = Finish::Glass;
            opacity = clause.Number(0, kDefaultGlassOpacity);
        } else if (clause.word == "shine") {
            material.finish = Finish::Shine;
            opacity = clause.Number(0, kDefaultShineStrength);
        } else if (clause.word == "tex") {
            const std::string& name = clause.names[0];
            material.texture = name.find('/') == std::string::npos ? "town/textures/" + name : name;
            tileMetres = clause.Number(0, kDefaultTileMetres);
        } else if (clause.word == "wrap") {
            wraps = true;
        } else if (clause.word == "swell") {
            morph = clause.names[0];
            swellMetres = clause.numbers[0];
        } else if (clause.word == "image") {
            material.texture = clause.names[0];
            // A tile size of 0 tells ApplyTexture to use the image area and FlattenTiling to leave
            // the picture alone.
            tileMetres = 0;
            imageArea = {clause.Number(0, 0), clause.Number(1, 0), clause.Number(2, 1), clause.Number(3, 1)};
        }
    }
    // Done last, so a shadow sheds both the inherited paint and the words of its own line.
    if (statement.Head().word == "shadow") {
        *this = Paint();
        material.finish = Finish::Shadow;
    }
}

void Paint::FlattenTiling() {
    if (tileMetres == 0 || !material.slot.empty()) return;
    material.texture.clear();
    tileMetres = 0;
    // Darkens the colour to make up for the lost texture: 0.5 becomes 0.41.
    colour *= kTextureTone;
    if (topColour) *topColour *= kTextureTone;
}

ModelMaterial Paint::Apply(Triangles& triangles) const {
    ApplyTexture(triangles);
    if (!morph.empty()) {
        for (Triangle& triangle : triangles) {
            for (Corner& corner : triangle) corner.swell = corner.normal * swellMetres;
        }
    }
    ModelMaterial result = material;
    // The colour of a slot goes into the material and not into the corners, so a fade has no
    // effect there.
    if (!material.slot.empty()) {
        result.colour = {colour, opacity};
        return result;
    }
    Extent extent;
    extent.Add(triangles);
    for (Triangle& triangle : triangles) {
        for (Corner& corner : triangle) {
            // Runs from 0 at the shape's lowest point to 1 at its top: between y 1 and 3, a corner
            // at 2 gets an even mix. The lower limit guards flat shapes.
            const float height = (corner.position.y - extent.low.y) / std::max(extent.Size().y, 1e-4f);
            corner.colour *= glm::vec4(glm::mix(colour, topColour.value_or(colour), height), opacity);
        }
    }
    return result;
}

void Paint::ApplyTexture(Triangles& triangles) const {
    for (Triangle& triangle : triangles) {
        // Tiles are laid in each face's own plane with their rows level, so that they suit a roof as well as a wall.
        const glm::vec3 normal = glm::normalize(glm::round(FaceNormal(triangle) * 256.0f));
        // The cross product with y vanishes on a level face, so x takes its place. For a wall
        // facing +z, right is (-1, 0, 0) and down is (0, -1, 0).
        const bool isLevel = std::abs(normal.y) > 0.999f;
        const glm::vec3 right = isLevel ? glm::vec3(1, 0, 0) : glm::normalize(glm::cross(normal, glm::vec3(0, 1, 0)));
        const glm::vec3 down = glm::cross(normal, right);
        for (Corner& corner : triangle) {
            if (tileMetres > 0 && wraps) {
                // Counted from the front to either side, so that there is no seam at the back.
                const float around = std::atan2(std::abs(corner.position.x), corner.position.z);
                // One unit of u is a quarter turn: 0 at the front, 1 at either side and 2 at the
                // back.
                corner.uv = {around / glm::half_pi<float>(), -corner.position.y / tileMetres};
            } else if (tileMetres > 0) {
                corner.uv = glm::vec2(glm::dot(corner.position, right), glm::dot(corner.position, down)) / tileMetres;
            } else {
                // Maps 0 to 1 onto the image area: with u from 0 to 0.5, a corner at 1 reads at
                // 0.5.
                corner.uv = glm::mix(glm::vec2(imageArea), glm::vec2(imageArea.z, imageArea.w), corner.uv);
            }
        }
    }
}

} // namespace quellora::bake
