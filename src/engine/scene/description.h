#pragma once

#include "engine/base/data.h"

namespace quellora {

/// Resolves an entity's `use`, `with`, `override` and shorthands, at every depth, leaving plain
/// values, components and children. Private to the scene library.
Data FlattenDescription(const Data& description);

} // namespace quellora
