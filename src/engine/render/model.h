#pragma once

#include "engine/base/data.h"

namespace quellora {

class Entity;

/// What `model: id` on an entity stands for: a renderer for the model's root, and a child entity for each
/// of its named nodes. Logs an error, and gives an empty description, for a missing or damaged model.
Data DescribeModel(const Data& id);

/// A new entity that shows the model, as if content had written `model: id`.
Entity* BuildModel(std::string_view id, Entity* parent = nullptr);

} // namespace quellora
