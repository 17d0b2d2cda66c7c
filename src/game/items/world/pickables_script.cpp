/*
 * Carries an item through being placed, picked up, thrown and destroyed, and keeps its outline,
 * navigation obstacle, rating bonus and layers in step. While the item rests, DetectSurroundings
 * measures its height above the surface below; when its support goes, ObjBelowPickedUp uses that
 * height to set it down on the next surface. Throwing can start a delayed destruction, which
 * picking the item up cancels. Layers are recorded before carrying and restored afterwards.
 */
#include "game/items/world/pickables_script.h"

#include "engine/navigation/nav_obstacle.h"
#include "engine/physics/queries.h"
#include "engine/render/outline.h"
#include "game/core/clock/day_night_object_activator.h"
#include "game/core/game_manager.h"
#include "game/core/hierarchy.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/items/item_data.h"
#include "game/items/placement/object_placer.h"
#include "game/items/world/object_shake.h"
#include "game/items/world/pickup_listeners.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/player/interaction/highlight.h"
#include "game/progression/level/rating_manager.h"

namespace quellora {
namespace {

constexpr float kSurfaceProbeLength = 10;
/// A ray that starts on a surface would miss it.
constexpr float kSurfaceProbeLift = 0.02f;
constexpr float kGroundEffectHeight = 0.1f;

} // namespace

REGISTER_COMPONENT(PickablesScript);

void PickablesScript::Describe(Fields& fields) {
    fields.Value("itemToPlace", itemToPlace);
    fields.Value("positionOnCam", positionOnCam);
    fields.Value("rotationOnCam", rotationOnCam);
    fields.Value("globalScaleOnCam", globalScaleOnCam);
    fields.Value("isHeldOnHandModel", isHeldOnHandModel);
    fields.Value("trashedEffect", trashedEffect);
    fields.Value("isNotDestroyable", isNotDestroyable);
    fields.Value("isNotSellable", isNotSellable);
    fields.Value("destroyOnSpecificSpot", destroyOnSpecificSpot);
    fields.Value("deactivateWhenPlacedOnPickable", deactivateWhenPlacedOnPickable);
    fields.Value("onItemPickedUp", onItemPickedUp);
    fields.Value("OnPlaced", OnPlaced);
    fields.Value("OnThrown", OnThrown);
    fields.Value("OnLoadedAsPlacedItem", OnLoadedAsPlacedItem);
    fields.Value("OnLoadedAsHandItem", OnLoadedAsHandItem);
    fields.Value("OnDestroyed", OnDestroyed);
    fields.Value("OnHovered", OnHovered);
    fields.Value("OnUnhovered", OnUnhovered);
    fields.Value("onThrowDestroy", onThrowDestroy);
    fields.Value("destroyOnThrowDelay", destroyOnThrowDelay);
    fields.Value("outline", outline);
    fields.Value("shakeScript", shakeScript);
    fields.Value("nmObstacle", nmObstacle);
    fields.Value("dayNightActivator", dayNightActivator);
    fields.Operation("SetPickable", &PickablesScript::SetPickable);
    fields.Operation("SetShake", &PickablesScript::SetShake);
    fields.Operation("SpawnDestroyParticle", [this] { SpawnDestroyParticle(); });
}

// References set in the fields win over components found on the entity. The pickup listener is
// looked up here and stays off until SetIsPlaced(true).
void PickablesScript::OnCreate() {
    if (!outline) outline = Get<Outline>();
    if (!shakeScript) shakeScript = Get<ObjectShake>();
    if (!nmObstacle) nmObstacle = Get<NavObstacle>();
    pickupListener = Get<PickupListener>();
    if (pickupListener) pickupListener->SetEnabled(false);
}

void PickablesScript::OnStart() {
    const GameManager* game = GameManager::Existing();
    if (!outline || !game) return;
    outline->color = game->pickableOutlineColor;
    outline->width = game->pickableOutlineWidth;
}

// The listener and the navigation obstacle are active just while the item is placed. On leaving
// that state the listener also gets its own Disable call, besides being switched off.
void PickablesScript::SetIsPlaced(bool value) {
    isPlaced = value;
    if (pickupListener) {
        pickupListener->SetEnabled(value);
        if (!value) pickupListener->Disable();
    }
    if (nmObstacle) nmObstacle->SetEnabled(value);
}

void PickablesScript::OnItemPickedUp() {
    // Or it would vanish from the hand, and leave its record behind.
    Cancel(pendingDestruction);
    onItemPickedUp.Invoke();
    // The same test and the same pair of item ID and entity ID as in AddRatingIncrease, so that
    // what is removed is this copy's bonus and not that of another copy.
    if (auto* rating = RatingManager::Existing(); rating && itemToPlace->ratingIncrease > 0)
        rating->RemoveXPIncrease(itemToPlace->ItemID(), entity->Id());
    SetIsPlaced(false);
}

void PickablesScript::AddRatingIncrease() {
    if (auto* rating = RatingManager::Existing(); rating && itemToPlace->ratingIncrease > 0)
        rating->AddXPIncrease(itemToPlace->ItemID(), entity->Id(), itemToPlace->ratingIncrease);
}

void PickablesScript::Hovered() {
    OnHovered.Invoke();
    SetOutline(true);
}

void PickablesScript::Unhovered() {
    OnUnhovered.Invoke();
    SetOutline(false);
}

void PickablesScript::SetOutline(bool active) { SetHighlight(outline, this, active); }

void PickablesScript::SetShake(bool active) {
    if (shakeScript) active ? shakeScript->StartShake() : shakeScript->StopShake();
}

// Replaces an earlier record. Called while the item is already on the held layer, it would record
// that layer as the one to restore.
void PickablesScript::SetListLayers() {
    _objLayers = {{entity, entity->Layer()}};
    GetAllTransformChildrenAction(*entity, [this](Entity& part) { _objLayers.push_back({&part, part.Layer()}); });
}

void PickablesScript::RestoreListLayers() {
    // Without a record nothing is touched, so a second call in a row has no effect.
    if (_objLayers.empty()) return;
    // A part that was added in the hand has no record.
    GetAllTransformChildrenAction(*entity, [](Entity& part) {
        // Runs before the records are applied: the other way round, a part whose recorded layer is
        // the held layer would end on layer 0.
        if (part.Layer() == kHeldLayer) part.SetLayer(0);
    });
    for (const RecordedLayer& record : std::exchange(_objLayers, {})) {
        // A recorded part may have been destroyed in the meantime, which leaves its reference
        // null.
        if (record.part) record.part->SetLayer(record.layer);
    }
}

Bounds PickablesScript::LocalBounds() const {
    std::optional<Bounds> total;
    for (const BoxCollider* box : entity->GetAll<BoxCollider>()) {
        // Triggers reach beyond the solid shape and would inflate the bounds.
        if (box->IsTrigger()) continue;
        const Bounds bounds = Bounds::Around(box->Center(), box->Size());
        total ? total->Include(bounds) : void(total = bounds);
    }
    if (total) return *total;
    const Collider* other = Get<Collider>();
    // World bounds are aligned to the world axes, so for a rotated item this fallback can be
    // larger than the collider. Without a collider the result is a default Bounds.
    return other ? other->WorldBounds().Transformed(glm::inverse(entity->WorldMatrix())) : Bounds{};
}

// With kNever the event is all that happens. Otherwise a new throw restarts the countdown: thrown
// at 0 s and again at 0.5 s with a delay of 1, the item goes at 1.5 s.
void PickablesScript::Thrown() {
    OnThrown.Invoke();
    if (destroyOnThrowDelay == kNever) return;
    Cancel(pendingDestruction);
    pendingDestruction = After(destroyOnThrowDelay, [this] {
        // Raises OnDestroyed first, then onThrowDestroy follows; listeners of both run while the
        // entity still exists.
        SpawnDestroyParticle();
        onThrowDestroy.Invoke();
        entity->Destroy();
    });
}

// The effect keeps its own rotation, not the item's. OnDestroyed depends on callOnDestroyedEvent
// alone and is raised even when there is no effect.
void PickablesScript::SpawnDestroyParticle(bool onGround, bool callOnDestroyedEvent) {
    if (trashedEffect) {
        const Vec3 at = onGround ? Flat(Position()) + kUp * kGroundEffectHeight : Position();
        Instantiate(trashedEffect, at, trashedEffect->Rotation());
    }
    if (callOnDestroyedEvent) OnDestroyed.Invoke();
}

// Looks from 0.02 above the origin to 9.98 below it, on the layers that the player's placer
// accepts, and passes over hits on the item's own parts. Without a hand script those layers are
// unknown and nothing is found.
std::optional<RaycastHit> PickablesScript::FindSurfaceBelow() const {
    const PickupPlaceScript* hand = PickupPlaceScript::Existing();
    if (!hand) return std::nullopt;
    const LayerMask surfaces = hand->objPlacerScript->placeableLayer;
    for (const RaycastHit& hit :
         RaycastAll(Position() + kUp * kSurfaceProbeLift, -kUp, kSurfaceProbeLength, surfaces)) {
        if (!hit.GetEntity()->IsChildOf(entity)) return hit;
    }
    return std::nullopt;
}

void PickablesScript::DetectSurroundings() {
    GetInitialYHeight();
    DetectIsPlacedOnOtherPickable();
    SetDayNightActivator();
}

// An origin at 1.25 above a surface at 1 gives 0.25. It must be measured while the item rests in
// place; with no surface found, the former value stays.
void PickablesScript::GetInitialYHeight() {
    if (const auto surface = FindSurfaceBelow()) initialYHeight = glm::distance(Position(), surface->point);
}

// The surface may be a child of another item, hence the search through its parents. With no
// surface found, the objects keep their state.
void PickablesScript::DetectIsPlacedOnOtherPickable() {
    if (const auto surface = FindSurfaceBelow())
        SetObjectsWhenPlacedOnPickable(!surface->GetEntity()->GetInParent<PickablesScript>());
}

void PickablesScript::SetObjectsWhenPlacedOnPickable(bool isActive) {
    SetAllActive(deactivateWhenPlacedOnPickable, isActive);
}

void PickablesScript::SetDayNightActivator() {
    if (!dayNightActivator) dayNightActivator = Get<DayNightObjectActivator>();
    if (dayNightActivator) dayNightActivator->DetectLightSwitchArea();
}

// True says that settling has started, not that a surface was found. On false the item will not
// move by itself, and RigidbodyKinematicerScript lets physics take it instead.
bool PickablesScript::ObjBelowPickedUp() {
    if (!PickupPlaceScript::Existing()) return false;
    StartRoutine(Settle());
    return true;
}

Routine PickablesScript::Settle() {
    // Settling waits for the end of two frames, so that the probe sees the scene after the support
    // has been taken away.
    co_await EndOfFrame();
    co_await EndOfFrame();
    const auto surface = FindSurfaceBelow();
    // The item may itself have been picked up during the wait, and must not be pulled out of the
    // hand.
    if (!surface || entity->Layer() == kHeldLayer) co_return;
    // With a recorded height of 0.25 and the next surface at 0, the origin comes to rest at 0.25.
    entity->SetPosition(surface->point + kUp * initialYHeight);
    DetectIsPlacedOnOtherPickable();
    // Comes after the move, since the floor part has to follow the item's new position.
    if (auto* floorPart = Get<IHasFloorObj>()) floorPart->SetFloorObjPos();
}

} // namespace quellora
