#pragma once

#include "engine/geometry/mesh.h"
#include "engine/scene/component.h"

namespace quellora {

/// Promises that nothing can be seen, and no sun shines, through the front of these triangles, so that what they
/// hide need not be drawn. It draws nothing itself.
class Occluder final : public Component {
public:
    void Describe(Fields& fields) override;

    /// The model's collision mesh, or else its own.
    const Mesh& Shape() const { return *shape; }
    /// Differs each time that an occluder is enabled, so that a shape is not taken for one seen before.
    uint64_t Enabling() const { return enabling; }

private:
    void OnEnable() override;
    void OnDisable() override;

    std::string model;
    MeshPtr shape;
    uint64_t enabling = 0;
};

} // namespace quellora
