#pragma once

#include "bake/models/triangles.h"

#include <optional>
#include <string>
#include <vector>

namespace quellora::bake {

enum class Finish { Plain, Glass, Glow, LitAtNight, Shadow, Shine };

struct ModelMaterial {
    Finish finish = Finish::Plain;
    std::string texture;
    std::string slot;
    /// Linear. Only a slot has a colour of its own; other materials take theirs from the corners.
    glm::vec4 colour{1};

    std::string Name() const;
    bool IsUnlit() const { return finish == Finish::Glow || finish == Finish::Shadow; }
    bool IsTransparent() const {
        return finish == Finish::Glass || finish == Finish::Shadow || finish == Finish::Shine;
    }
};

struct Surface {
    ModelMaterial material;
    Triangles triangles;
};

/// All triangles are in the model's space, whichever node they belong to.
struct ModelNode {
    std::string name;
    int parent = -1;
    /// A rotation and a translation only.
    glm::mat4 toModel{1};
    std::vector<Surface> surfaces;
    std::vector<Surface> distantSurfaces;
    /// Only for a model with a `roughDistance`.
    std::vector<Surface> roughSurfaces;
    Triangles collision;
};

struct ModelSettings {
    /// The yaw and pitch from which the item picture is taken, if there is to be one.
    std::optional<glm::vec2> pictureAngles;
    /// The height of the picture's middle and the metres that it spans, if it is not to show the whole model.
    std::optional<glm::vec2> closeUp;
    /// 0 for a model without a distance form.
    float farDistance = 0;
    /// 0 for a model without a rough form, which is drawn beyond this and must lie beyond the far distance.
    float roughDistance = 0;
    std::optional<float> shadeReach;
    bool isGrounded = true;
    bool isBackdrop = false;
};

/// In the engine's left-handed space. Node 0 is the root, and parents come before their children.
struct Model {
    ModelSettings settings;
    std::vector<ModelNode> nodes;
    /// The nodes that carry corners.
    std::vector<int> bones;
    /// The one morph that the corners' swelling makes, on the root's own shapes; empty for none.
    std::string morph;

    /// Of what is drawn, patches of shadow aside.
    Extent Bounds() const;
    std::size_t TriangleCount(std::vector<Surface> ModelNode::*form = &ModelNode::surfaces) const;
};

} // namespace quellora::bake
