/*
 * Reads the layer table once, at construction, and answers lookups by name from it. Every layer
 * touches every other and is seen by rays until the configuration takes something away; without a
 * configuration it stays so.
 */
#include "engine/physics/layers.h"

#include "engine/base/content.h"
#include "engine/base/log.h"

namespace quellora {

LayerTable::LayerTable() {
    touching.fill(LayerMask::All());
    const Data* config = Content().FindDocument("physics.config");
    if (!config) return;

    // The clamp keeps a configured number inside the arrays, from 0 to 31.
    const auto numberOf = [](const Data& layer) { return Clamp(layer["number"].AsInt(), 0, kCount - 1); };
    // Names are all filled in before the second pass, so that touchesOnly may mention a layer
    // listed further down.
    for (const Data& layer : (*config)["layers"]) names[numberOf(layer)] = layer.Key();

    for (const Data& layer : (*config)["layers"]) {
        const int number = numberOf(layer);
        if (!layer["rays"].AsBool(true)) seenByRays = seenByRays & ~LayerMask::Of(number);
        if (!layer.Has("touchesOnly")) continue;
        LayerMask allowed;
        for (const Data& name : layer["touchesOnly"]) allowed = allowed | LayerMask::Of(Named(name.Text()));
        touching[number] = touching[number] & allowed;
        // Keeps touching symmetric. If layer 3 touches only 5, then 3 keeps just 5, and every
        // layer except 5 loses 3. Because bits are only ever cleared, a pair touches only if
        // neither side's list excludes it.
        for (int other = 0; other < kCount; ++other) {
            if (!allowed.Has(other)) touching[other] = touching[other] & ~LayerMask::Of(number);
        }
    }
}

int LayerTable::Named(std::string_view name) const {
    const auto found = std::find(names.begin(), names.end(), name);
    if (found != names.end()) return static_cast<int>(found - names.begin());
    LogError("no layer is named \"{}\"", name);
    return 0;
}

int LayerNamed(std::string_view name) { return Service<LayerTable>().Named(name); }

LayerMask MaskNamed(std::string_view name) { return LayerMask::Of(LayerNamed(name)); }

LayerMask DefaultQueryMask() { return Service<LayerTable>().SeenByRays(); }

} // namespace quellora
