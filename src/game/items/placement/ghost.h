#pragma once

#include "engine/scene/component.h"

namespace quellora {

class BuildItem;
class ObjectPlacer;

/// A new ghost for the placer, unturned at the world's origin: a copy of the item's ghost template or, without one, a
/// likeness of `shown` inside a box the size of its colliders.
Entity* CreateGhost(const BuildItem& item, const Entity& shown, ObjectPlacer& placer);

/// Hangs the ghost under a new parent at its base, or its back for a wall item, and gives that parent.
/// A ghost whose origin is there already is given back itself.
Entity* CreateBasePivot(Entity& ghost, bool isWallObj);

/// Colours the ghost as placeable or as not placeable, as the placer finds it.
void PaintGhost(const Entity& ghost, const ObjectPlacer& placer);

/// Tells the placer whether its ghost overlaps anything, and colours the ghost to match.
class PlaceObjCollisionDetector final : public Component {
public:
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    /// The hooks come only with the physics steps, and a quick turn of the head can get ahead of them.
    /// Nobody's body is solid to a ghost, which must never push him, but it counts as something that the ghost
    /// overlaps: an item put where the player stands would push him out of itself by the shortest way, and with his
    /// back to a wall that is into the wall; anybody else would be left standing inside it.
    bool OverlapsAnythingNow() const;

    Ref<ObjectPlacer> objPlacer;

private:
    void OnFixedUpdate() override;
    void SetColliding(bool isColliding);

    bool wasTouchedInLastStep = false;
};

} // namespace quellora
