#pragma once

#include "engine/base/codec.h"
#include "engine/base/rect.h"

namespace quellora {

/// Distances from the four edges. Content writes `8`, `[across, down]` or `[left, top, right, bottom]`.
struct Insets {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    Vec2 Total() const { return {left + right, top + bottom}; }
    Rect Shrink(const Rect& rect) const { return {rect.min + Vec2(left, bottom), rect.max - Vec2(right, top)}; }
};

template <>
struct Codec<Insets> {
    static void Read(Insets& insets, const Data& data, ReadContext& context);
    static Data Write(const Insets& insets);
};

} // namespace quellora
