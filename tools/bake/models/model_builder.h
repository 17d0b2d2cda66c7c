#pragma once

#include "bake/models/model.h"
#include "bake/models/recipe_book.h"

namespace quellora::bake {

/// Builds a recipe's shapes, with their darkening and their distance form.
/// Throws std::runtime_error, naming the file and line, for a mistake in a recipe.
Model BuildModel(const Recipe& recipe, RecipeBook& book);

} // namespace quellora::bake
