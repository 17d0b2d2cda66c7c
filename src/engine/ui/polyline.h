#pragma once

#include "engine/ui/graphic.h"

namespace quellora {

/// A line through points, which are measured from the element's pivot.
class Polyline final : public Graphic {
public:
    void Describe(Fields& fields) override;
    void Paint(Painter& painter, const Rect&) override;
    bool KeepsToRectangle() const override { return false; }

    std::vector<Vec2> points;
    float width = 4;
};

} // namespace quellora
