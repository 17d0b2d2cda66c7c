#pragma once

#include "engine/base/data.h"

namespace quellora {

/// Reads YAML into values that remember the file's name and their line.
/// Throws std::runtime_error, naming both, for a malformed text or a key that is written twice.
Data ReadYaml(std::string_view text, std::string_view fileName);

} // namespace quellora
