#pragma once

#include "engine/base/data.h"

#include <cstdint>
#include <string_view>

namespace quellora {

/// A member of a received record read as a whole number: a number, or a text that starts with its digits, as peers
/// send ids. 0 when it is missing or cannot be read.
std::int64_t WholeNumberOf(const Data& record, std::string_view name);

} // namespace quellora
