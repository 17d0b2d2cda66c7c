#pragma once

#include "engine/base/data.h"

namespace quellora {

/// Nothing for a text that is malformed or nested absurdly deep.
std::optional<Data> ParseJson(std::string_view text);

struct JsonStyle {
    /// Writes "/" as "\/", so that no string can contain a separator made of slashes.
    bool escapeSlashes = false;
};

/// One line, keys in order. Floats read back exactly; those that are not finite are written as 0.
std::string WriteJson(const Data& data, JsonStyle style = {});

} // namespace quellora
