#pragma once

#include "bake/models/model.h"

namespace quellora::bake {

/// Hangs triangles on the nodes named in `bones` ("Arm+Forearm"). Each corner follows the bones nearest to it,
/// a bone being the line from its node to that node's first child.
/// Throws std::invalid_argument for a node that the model does not have yet.
void BindToBones(Triangles& triangles, std::string_view bones, Model& model);

} // namespace quellora::bake
