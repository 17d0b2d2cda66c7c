#pragma once

#include "engine/base/math.h"

#include <array>
#include <string>
#include <string_view>

namespace quellora {

/// The layers' names and which of them touch, from `physics.config.yaml`.
class LayerTable {
public:
    static constexpr int kCount = 32;

    LayerTable();

    /// Logs an error and gives 0 for an unknown name.
    int Named(std::string_view name) const;
    /// The layers that collide with this one and set off its triggers.
    LayerMask Touching(int layer) const { return touching[layer]; }
    LayerMask SeenByRays() const { return seenByRays; }

private:
    std::array<std::string, kCount> names;
    std::array<LayerMask, kCount> touching;
    LayerMask seenByRays = LayerMask::All();
};

int LayerNamed(std::string_view name);
LayerMask MaskNamed(std::string_view name);
/// What a query sees when it names no mask.
LayerMask DefaultQueryMask();

} // namespace quellora
