#pragma once

#include "engine/base/data.h"

namespace quellora {

/// Lists the names that an entity had in the templates it uses, whose own references still call it so.
inline constexpr std::string_view kFormerNames = "formerNames";

/// Resolves an entity's `use`, `with`, `override` and shorthands, at every depth, leaving plain
/// values, components and children. Private to the scene library.
Data FlattenDescription(const Data& description);

} // namespace quellora
