#pragma once

#include "engine/scene/component.h"

namespace quellora {

struct Footprint;
struct NavSettings;

/// A box that walkers keep out of while it is enabled. It never cuts a route off: with no way round, they go through.
class NavObstacle final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnFieldsChanged() override { OnEntityChanged(EntityChange::Pose); }

    bool Carves() const { return carve; }
    Vec3 WorldCenter() const { return entity->TransformPoint(center); }
    float Radius() const;
    Footprint MakeFootprint(const NavSettings& settings) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void OnEntityChanged(EntityChange change) override;

    Vec3 center;
    Vec3 size{1.0f};
    /// Paths are planned round an obstacle that carves, and each move of it cuts tiles again. One that does not,
    /// such as a person, is only stepped round.
    bool carve = true;
};

} // namespace quellora
