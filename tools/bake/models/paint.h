#pragma once

#include "bake/models/model.h"
#include "bake/models/recipe_book.h"

namespace quellora::bake {

/// The words of look that are in force for a shape: its own, over those of the groups around it.
class Paint {
public:
    /// Takes over the statement's words. `turn` chooses among colours written as "a|b|c".
    void Read(const Statement& statement, int turn, RecipeBook& book, Dice& dice);

    /// From afar a tiling texture is a flat tone, which can be drawn together with everything plain.
    void FlattenTiling();

    /// Colours triangles that are already in the model's space, and gives the material that they belong to.
    ModelMaterial Apply(Triangles& triangles) const;
    /// The morph that the shape's swelling makes, if it swells.
    const std::string& Morph() const { return morph; }

private:
    void ApplyTexture(Triangles& triangles) const;

    ModelMaterial material;
    glm::vec3 colour{1};
    std::optional<glm::vec3> topColour;
    float opacity = 1;
    /// The side of one tile of the texture; 0 when the part `imageArea` of it is stretched over the shape.
    float tileMetres = 0;
    bool wraps = false;
    glm::vec4 imageArea{0, 0, 1, 1};
    std::string morph;
    /// Metres along the corners' normals.
    float swellMetres = 0;
};

} // namespace quellora::bake
