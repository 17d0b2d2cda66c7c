/*
 * Signs a box up with the NavMesh service while it is enabled and turns it into the level outline
 * that tiles are marked with. When a carving obstacle changes, it merely raises a flag, so many
 * moves before the next refresh cost one plan.
 */
#include "engine/navigation/nav_obstacle.h"

#include "engine/navigation/nav_mesh.h"

namespace quellora {

REGISTER_COMPONENT(NavObstacle);

void NavObstacle::Describe(Fields& fields) {
    fields.Value("center", center);
    fields.Value("size", size);
    fields.Value("carve", carve);
}

float NavObstacle::Radius() const {
    const Vec3 worldSize = glm::abs(size * entity->WorldScale());
    return std::max(worldSize.x, worldSize.z) * 0.5f;
}

Footprint NavObstacle::MakeFootprint(const NavSettings& settings) const {
    // Measured in a frame that is level and turned with the box, which also serves one that has toppled over.
    const Quat heading = AngleAxis(entity->Euler().y, kUp);
    const Bounds box =
        Bounds::Around(center, size).Transformed(glm::mat4_cast(glm::conjugate(heading)) * entity->WorldMatrix());
    // Grown by the agent's radius because a path is that of the walker's middle.
    const Vec3 low = box.min - settings.agentRadius;
    const Vec3 high = box.max + settings.agentRadius;
    // A box hanging 2 m up, with agents 1.8 m tall, marks floor from 0.2 m upwards, so the ground
    // at 0 with its full headroom stays clear.
    return {{heading * Vec3(low.x, 0, low.z), heading * Vec3(low.x, 0, high.z), heading * Vec3(high.x, 0, high.z),
             heading * Vec3(high.x, 0, low.z)},
            box.min.y - settings.agentHeight,
            box.max.y};
}

void NavObstacle::OnEnable() {
    WatchEntity();
    Service<NavMesh>().Add(*this);
}

void NavObstacle::OnDisable() { Service<NavMesh>().Remove(*this); }

void NavObstacle::OnEntityChanged(EntityChange change) {
    if (carve && change == EntityChange::Pose && IsActiveAndEnabled()) Service<NavMesh>().MarkObstaclesChanged();
}

} // namespace quellora
