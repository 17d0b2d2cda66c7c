#pragma once

#include "engine/base/strings.h"

#include <cstdlib>

namespace quellora {

/// How a long test is made longer or shorter by hand.
inline int EnvironmentNumber(const char* variable, int fallback) {
    const char* text = std::getenv(variable);
    return text ? ParseInt(text).value_or(fallback) : fallback;
}

} // namespace quellora
