#pragma once

#include <fmt/format.h>

#include <stdexcept>

namespace quellora {

/// A step of a playtest could not be carried out.
class StepFailed : public std::runtime_error {
public:
    template <class... Args>
    explicit StepFailed(fmt::format_string<Args...> format, Args&&... args)
        : std::runtime_error(fmt::vformat(format, fmt::make_format_args(args...))) {}
};

} // namespace quellora
