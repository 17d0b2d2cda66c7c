#pragma once

#include "engine/base/color.h"
#include "engine/base/rect.h"

namespace quellora {

class Painter;
class TextLayout;
struct TextStyle;
struct WrappedText;

struct TextPlacement {
    Rect area;
    /// (0, 0) puts the text at the bottom left of the area and (1, 1) at the top right.
    Vec2 alignment;
    float scale = 1;
};

/// Draws the outline, the glyphs and the inline pictures. The alpha of `color` also fades coloured spans.
void PaintText(Painter& painter, const TextLayout& layout, const WrappedText& wrapped, const TextPlacement& placement,
               const TextStyle& style, Color color);

} // namespace quellora
