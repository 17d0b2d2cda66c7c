#pragma once

#include <limits>

#include "engine/scene/component.h"

namespace quellora {

class LineRenderer;

/// Hangs the line beside it between two points, sagging under its own weight while it is slack and straight once it
/// is pulled taut. Either end may move, and the far one may be moved to another object.
class Rope final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Where the rope is fastened, and what its free end follows from now on.
    void SetStart(Entity* point) { start = point; }
    void SetEnd(Entity* point) { end = point; }
    Entity* End() const { return end.Get(); }
    /// Lays the line out at once, as each late update does.
    void Refresh();

    /// Metres of rope, whatever the ends' distance.
    float length = 2;
    /// Straight pieces from one end to the other.
    int segments = 12;
    /// The height in the world that it lies on rather than sinks below, as a hose on a floor.
    float ground = -std::numeric_limits<float>::infinity();

private:
    void OnCreate() override;
    void OnLateUpdate() override { Refresh(); }

    Ref<Entity> start;
    Ref<Entity> end;
    Ref<LineRenderer> line;
};

} // namespace quellora
