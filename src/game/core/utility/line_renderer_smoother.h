#pragma once

#include "engine/scene/component.h"

namespace quellora {

class LineRenderer;

/// Arches a line from one point to another.
class LineRendererSmoother final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetSmoothLine(const Entity* partPoint, const Entity* tablePoint);

private:
    Ref<LineRenderer> lineRenderer;
    /// Moved to the curve's control point.
    Ref<Entity> midPoint;
    float vertexCount = 12;
};

} // namespace quellora
