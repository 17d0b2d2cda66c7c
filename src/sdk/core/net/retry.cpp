/*
 * Seeds one generator per call; copies of the returned draw share it through the pointer.
 */
#include "sdk/core/net/retry.h"

namespace quellora::velkor {

UniformDraw FreshUniformDraw() {
    auto engine = std::make_shared<std::mt19937_64>(std::random_device{}());
    return [engine] { return std::uniform_real_distribution<double>(0.0, 1.0)(*engine); };
}

} // namespace quellora::velkor
