#pragma once

#include "engine/physics/queries.h"
#include "game/items/tools/tool_targets.h"

namespace quellora {

/// A tool's ray, and what the player is looking at along it.
class ToolAim {
public:
    /// Adds its fields to those of the tool.
    void Describe(Fields& fields);

    /// Empty on a miss, and without a player.
    RaycastHit Cast(std::optional<LayerMask> customMask = {}) const;
    /// Null unless what was hit is a target of the tool's own tag.
    TargetInteractablePickableBaseClass* TargetOf(const RaycastHit& hit) const;
    /// For every frame.
    void Track(bool isHeld);
    bool AllowsStart() const { return !canOnlyStartInteractWhenLookingAtTarget || _prevLookedAtTarget; }

    bool canOnlyStartInteractWhenLookingAtTarget = false;

private:
    bool highlightTargetWhenLookedAt = true;
    InteractablePickableTypeEnum typeEnum{};
    bool overrideDefaultRaycastDist = false;
    float customRaycastDist = 0;
    /// Only ever one of the tool's own tag.
    Ref<TargetInteractablePickableBaseClass> _prevLookedAtTarget;
};

} // namespace quellora
