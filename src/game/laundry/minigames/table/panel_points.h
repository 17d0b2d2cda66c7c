#pragma once

#include "engine/base/random.h"
#include "engine/ui/rectangle.h"

namespace quellora {

/// From the area's middle.
inline Vec2 RandomPointIn(Rectangle& area) {
    const Vec2 half = area.Size() / 2.0f;
    return {Random().Range(-half.x, half.x), Random().Range(-half.y, half.y)};
}

/// Moves an element that is anchored to its parent's middle, but not out of that parent.
inline void Nudge(Rectangle& element, Vec2 step) {
    const Vec2 half = element.ParentRectangle()->Size() / 2.0f;
    element.SetAnchoredPosition(glm::clamp(element.AnchoredPosition() + step, -half, half));
}

} // namespace quellora
