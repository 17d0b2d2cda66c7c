#pragma once

#include "engine/scene/component.h"

namespace quellora {

class BuildItem;
class DayNightObjectActivator;
class NavObstacle;
class ObjectShake;
class Outline;
class PickupListener;
struct RaycastHit;

/// Beside a PickablesScript: can keep a placed item from being picked up.
class ICanPickablePickedUp {
public:
    virtual bool CanPickUp() = 0;

protected:
    ~ICanPickablePickedUp() = default;
};

/// Beside a PickablesScript: has a part on the floor, which must follow when the item settles.
class IHasFloorObj {
public:
    virtual void SetFloorObjPos() = 0;

protected:
    ~IHasFloorObj() = default;
};

/// Beside a PickablesScript: works only where the floor is marked for it, which the placement ghost shows beforehand.
class IWorksOnItsFloor {
public:
    /// Whether it would work standing there, in that pose.
    virtual bool WorksAt(Vec3 position, Quat rotation) const = 0;

protected:
    ~IWorksOnItsFloor() = default;
};

/// What every item in the world has: its definition, its outline, how it is held, and whether it has been placed.
/// A subclass that overrides Describe or a hook calls this one's.
class PickablesScript : public Component {
public:
    static constexpr int kItemLayer = 12;
    static constexpr int kHeldLayer = 6;
    static constexpr float kNever = -1;

    void Describe(Fields& fields) override;

    /// False while it is held or lies where it was thrown.
    bool IsPlaced() const { return isPlaced; }
    void SetIsPlaced(bool value);
    virtual void OnItemPickedUp();
    /// Adds the definition's rating bonus for as long as this copy stands.
    void AddRatingIncrease();

    void Hovered();
    void Unhovered();
    void SetOutline(bool active);
    void SetShake(bool active);
    void SetPickable(bool state) { entity->SetLayer(state ? kItemLayer : 0); }

    /// Records the layers of the item and its descendants, before it is carried on another.
    void SetListLayers();
    void RestoreListLayers();
    void ClearListLayers() { _objLayers.clear(); }
    /// Around the solid boxes on its own entity, else its first collider, in its own space.
    Bounds LocalBounds() const;

    void Thrown();
    void SpawnDestroyParticle(bool onGround = false, bool callOnDestroyedEvent = true);

    /// Notes what it has come to stand on, and in which light-switch area.
    void DetectSurroundings();
    void GetInitialYHeight();
    void DetectIsPlacedOnOtherPickable();
    void SetObjectsWhenPlacedOnPickable(bool isActive);
    void SetDayNightActivator();
    /// Has it settle on whatever is below. False when it cannot.
    bool ObjBelowPickedUp();

    Ref<BuildItem> itemToPlace;
    /// Left out, the item is shrunk to fit the corner of the view.
    std::optional<Vec3> positionOnCam;
    Vec3 rotationOnCam;
    Vec3 globalScaleOnCam{1};
    bool isHeldOnHandModel = false;
    bool isNotDestroyable = false;
    bool isNotSellable = false;
    bool destroyOnSpecificSpot = false;
    /// Seconds.
    float destroyOnThrowDelay = kNever;

    Event<> onItemPickedUp;
    Event<> OnPlaced;
    Event<> OnThrown;
    Event<> OnLoadedAsPlacedItem;
    Event<> OnLoadedAsHandItem;
    Event<> OnDestroyed;
    Event<> OnHovered;
    Event<> OnUnhovered;
    Event<> onThrowDestroy;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    struct RecordedLayer {
        Ref<Entity> part;
        int layer = 0;
    };

    std::optional<RaycastHit> FindSurfaceBelow() const;
    Routine Settle();

    Ref<Entity> trashedEffect;
    std::vector<Ref<Entity>> deactivateWhenPlacedOnPickable;
    Ref<Outline> outline;
    Ref<ObjectShake> shakeScript;
    Ref<PickupListener> pickupListener;
    Ref<NavObstacle> nmObstacle;
    Ref<DayNightObjectActivator> dayNightActivator;

    bool isPlaced = false;
    std::vector<RecordedLayer> _objLayers;
    /// From its origin down to the surface that it stands on.
    float initialYHeight = 0;
    TweenId pendingDestruction{};
};

} // namespace quellora
