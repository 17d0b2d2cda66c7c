#pragma once

#include "bake/models/model.h"

namespace quellora::bake {

/// Darkens every corner by how much of its surroundings the ground and the rest of its node take up.
/// Other nodes do not count, since they move or are switched off.
void DarkenCorners(Model& model);

} // namespace quellora::bake
