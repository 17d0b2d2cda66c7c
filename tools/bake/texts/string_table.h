#pragma once

#include "engine/base/data.h"

namespace quellora::bake {

/// The game's string table: a sheet for each text document, and in it a row for each id with a text in every
/// language. Throws, naming the file and line, for an id that is defined twice or has no English text.
Data BuildStringTable(const std::vector<Data>& documents);

} // namespace quellora::bake
