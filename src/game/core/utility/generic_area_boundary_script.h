#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// An area between two markers: the top left one has the smallest x, and the largest z and y.
class GenericAreaBoundaryScript final : public Component {
public:
    void Describe(Fields& fields) override;

    Vec3 GetRandomPosWithinBoundary() const;
    /// False when a marker is missing.
    bool IsWithinBoundary(Vec3 pos) const;

    Ref<Entity> areaBoundaryTopLeft;
    Ref<Entity> areaBoundaryBotRight;
    bool includeYAxis = false;
};

} // namespace quellora
