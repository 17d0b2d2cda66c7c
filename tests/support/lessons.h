#pragma once

#include <string>
#include <string_view>

namespace quellora {

/// The steps of the lesson `chain`-1 to `chain`-`steps` that are claimed so far, as "1 2 3".
std::string ClaimedSteps(std::string_view chain, int steps);

} // namespace quellora
