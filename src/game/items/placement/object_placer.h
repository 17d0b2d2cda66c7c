#pragma once

#include "engine/scene/component.h"

namespace quellora {

class BuildItem;
class Camera;
class Material;
class PickupPlaceScript;

/// Gives a surface fixed points for ghosts to snap to.
class ObjectPlacerSurfaceGrid final : public Component {
public:
    void Describe(Fields& fields) override;
    /// Null for a grid without points.
    Entity* NearestPoint(Vec3 position) const;

    /// A snapped ghost takes the point's heading.
    bool forceRotationSameAsGridPos = false;
    std::vector<Ref<Entity>> gridPos;
};

/// Shows a ghost of the carried item on the surface that the player looks at, and moves the item there.
class ObjectPlacer final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Switching on makes a new ghost, and switching off destroys it.
    void Toggle(bool val);
    void SetObjectToPlace(BuildItem* item, Entity* obj = nullptr);
    /// Does nothing unless the ghost stands free on a surface that takes it.
    void PlaceGhostObject();
    void DestroyGhostObject();
    /// To the next quarter turn.
    void SnapRotate();
    void TryAddRotation(bool isPositive);

    Entity* GhostObjInstance() const { return ghostObjInstance; }

    /// The surfaces that take items.
    LayerMask placeableLayer;
    Ref<Material> placeableMat;
    Ref<Material> unplaceableMat;

    bool canPlace = false;
    bool isGhostColliding = false;
    bool isOnSurface = false;
    /// The carried item could be put down where the ghost stands, but would not work there.
    bool isOnWrongFloor = false;
    /// Degrees about the surface's normal.
    float objectSnapCurrentRotaion = 0;

    Event<> OnGhostObjectCreation;
    Event<> OnGhostObjectDestroy;
    Event<> OnGhostObjectPlace;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    void CreateGhostObject();
    void MoveGhostObject();
    /// Shows on the ghost whether the carried item would work where it stands.
    void ShowFloorFit();
    bool Accepts(const Entity& surface) const;
    void AlignGhostToSurface(Vec3 normal);
    float FacingAngle() const;

    Ref<Camera> cam;
    LayerMask raycastLayers;
    float maxPlaceDistance = 10;
    /// Otherwise the ghost follows the pointer.
    bool placeInScreenCenter = true;
    bool faceMeOnPickupUntilManualRotate = false;
    bool faceMeOnlyOnPickup = false;
    bool faceMe = false;
    /// Added to the player's heading to make an item face them. It depends on which way the models' fronts point.
    float facingOffset = -90;
    bool resetRotationAfterPlace = false;
    bool useContinuousRotation = false;
    /// Degrees a second.
    float continuousRotationSpeed = 7;

    Ref<PickupPlaceScript> _pickupScript;
    Ref<BuildItem> objectToPlace;
    Ref<Entity> heldObj;
    /// What is put on the surface: the ghost itself, or a parent that moves its origin to its base.
    Ref<Entity> ghostObjInstance;
    Ref<Entity> ghost;
};

} // namespace quellora
