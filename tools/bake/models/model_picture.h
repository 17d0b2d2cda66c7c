#pragma once

#include "bake/models/model.h"
#include "bake/pictures/bitmap.h"

#include <functional>

namespace quellora::bake {

using PictureReader = std::function<Bitmap(const std::string& id)>;

/// A square picture that the model fills, with a thin dark edge so that a pale thing shows on a pale card.
/// `angles` are the yaw and pitch of the view; at 0, 0 it looks at the model's front.
Bitmap DrawModel(const Model& model, glm::vec2 angles, int size, const PictureReader& readPicture,
                 std::vector<Surface> ModelNode::*form = &ModelNode::surfaces);

} // namespace quellora::bake
