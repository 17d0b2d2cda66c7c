/*
 * Shows a ghost of the chosen item where the player looks, and puts the held object down in its
 * place. SetObjectToPlace must come before Toggle(true), which builds the ghost; from then on each
 * late update moves it, until PlaceGhostObject takes its pose for the held object. Placing depends
 * on isOnSurface, set by the move, and on isGhostColliding, set by the detector on the ghost.
 */
#include "game/items/placement/object_placer.h"

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/items/item_data.h"
#include "game/items/placement/ghost.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/player/hands/pickup_place_script.h"

namespace quellora {
namespace {

// A ghost with nowhere to stand is parked here and not destroyed, so it can come back in the next
// frame.
constexpr Vec3 kOutOfSight{0, -100, 0};

/// Whether any part of the ghost comes within reach of the near plane's corners, where the view would be drawn from
/// inside it: the screen would fill with its colour. Each part is measured by its own box, turned with it.
bool ReachesIntoTheView(const Entity& ghost, const Camera& camera) {
    const float halfHeight = camera.nearClip * std::tan(glm::radians(camera.fieldOfView) / 2);
    // The distance from the eye to a corner of the near plane. A near plane at 0.1 with a field of
    // view of 60 degrees and an aspect of 16:9 gives about 0.15.
    const float reach = glm::length(Vec3(camera.nearClip, halfHeight, halfHeight * camera.Aspect()));
    const Vec3 eye = camera.Position();
    for (const MeshRenderer* renderer : ghost.GetAllInChildren<MeshRenderer>()) {
        const MeshPtr mesh = renderer->SharedMesh();
        if (!renderer->IsEnabled() || !mesh) continue;
        const Entity& part = *renderer->GetEntity();
        // The point goes back into world space before it is measured, since the reach is in world
        // units and the part may be scaled.
        const Vec3 nearest = part.TransformPoint(mesh->bounds.ClosestPoint(part.InverseTransformPoint(eye)));
        if (glm::distance(nearest, eye) < reach) return true;
    }
    return false;
}

} // namespace

REGISTER_COMPONENT(ObjectPlacerSurfaceGrid);
REGISTER_COMPONENT(ObjectPlacer);

void ObjectPlacerSurfaceGrid::Describe(Fields& fields) {
    fields.Value("forceRotationSameAsGridPos", forceRotationSameAsGridPos);
    fields.Value("gridPos", gridPos);
}

Entity* ObjectPlacerSurfaceGrid::NearestPoint(Vec3 position) const {
    const auto nearest = std::min_element(gridPos.begin(), gridPos.end(), [&](const auto& a, const auto& b) {
        return glm::distance(a->Position(), position) < glm::distance(b->Position(), position);
    });
    // An empty grid gives null, and the caller then uses the point that the ray hit.
    return nearest == gridPos.end() ? nullptr : nearest->Get();
}

void ObjectPlacer::Describe(Fields& fields) {
    fields.Value("cam", cam);
    fields.Required("placeableLayer", placeableLayer);
    fields.Required("raycastLayers", raycastLayers);
    fields.Value("maxPlaceDistance", maxPlaceDistance);
    fields.Value("placeInScreenCenter", placeInScreenCenter);
    fields.Value("faceMeOnPickupUntilManualRotate", faceMeOnPickupUntilManualRotate);
    fields.Value("faceMeOnlyOnPickup", faceMeOnlyOnPickup);
    fields.Value("faceMe", faceMe);
    fields.Value("facingOffset", facingOffset);
    fields.Value("resetRotationAfterPlace", resetRotationAfterPlace);
    fields.Value("useContinuousRotation", useContinuousRotation);
    fields.Value("continuousRotationSpeed", continuousRotationSpeed);
    fields.Required("placeableMat", placeableMat);
    fields.Required("unplaceableMat", unplaceableMat);
}

void ObjectPlacer::OnStart() {
    if (!cam) cam = Camera::Main();
    if (!cam) LogError("Missing cam, please assign it!");
    // Facing sets the angle anew in each move, which would wipe out what TryAddRotation adds.
    if (faceMe && useContinuousRotation) {
        LogError("Settings conflict, faceMe mode can't be enabled in continuous rotation");
        faceMe = false;
    }
    _pickupScript = Get<PickupPlaceScript>();
}

void ObjectPlacer::OnLateUpdate() {
    if (canPlace && ghostObjInstance) MoveGhostObject();
}

void ObjectPlacer::Toggle(bool val) {
    canPlace = val;
    val ? CreateGhostObject() : DestroyGhostObject();
}

void ObjectPlacer::SetObjectToPlace(BuildItem* item, Entity* obj) {
    // A refused item leaves the earlier item and held object in place.
    if (!item || !item->IsValid()) return LogError("Invalid item!");
    objectToPlace = item;
    heldObj = obj;
}

void ObjectPlacer::DestroyGhostObject() {
    // The pointer is cleared first, so listeners of the event find no ghost, and a second call
    // does nothing and raises no event.
    Entity* old = std::exchange(ghostObjInstance, nullptr);
    if (!old) return;
    isOnSurface = false;
    old->SetActive(false);
    old->Destroy();
    OnGhostObjectDestroy.Invoke();
}

void ObjectPlacer::CreateGhostObject() {
    DestroyGhostObject();
    if (!objectToPlace) return LogError("No item to instantiate! Aborting ghost creation.");

    ghost = CreateGhost(*objectToPlace, heldObj ? *heldObj : *objectToPlace->TemplateObject(), *this);
    // A new likeness wears the placeable material, and it is repainted only when a flag changes,
    // so both flags must start as false.
    isGhostColliding = false;
    isOnWrongFloor = false;
    if (resetRotationAfterPlace) objectSnapCurrentRotaion = 0;
    // This is the pivot, or the ghost itself if it needed none. Moves go to the instance, while
    // `ghost` gives the pose and scale for the held object.
    ghostObjInstance = CreateBasePivot(*ghost, objectToPlace->isWallObject);
    OnGhostObjectCreation.Invoke();

    // Each new ghost faces the player again, even if the last one was turned by hand.
    if (faceMeOnPickupUntilManualRotate) faceMe = !objectToPlace->isWallObject;
    if (faceMeOnlyOnPickup && !objectToPlace->isWallObject) objectSnapCurrentRotaion = FacingAngle();
    MoveGhostObject();
}

float ObjectPlacer::FacingAngle() const { return Repeat(entity->Euler().y + facingOffset, 360); }

void ObjectPlacer::MoveGhostObject() {
    // A ceiling item hangs with its up axis pointing down, which reverses the sense of a turn, so
    // the angle is negated.
    if (faceMe) objectSnapCurrentRotaion = objectToPlace->isCeilingObject ? -FacingAngle() : FacingAngle();

    const Ray ray = placeInScreenCenter ? Ray{cam->Position(), cam->GetEntity()->Forward()}
                                        : cam->ScreenPointToRay(Service<Input>().PointerPosition());
    const auto hit = Raycast(ray, maxPlaceDistance, raycastLayers);
    isOnSurface = hit && Accepts(*hit->GetEntity());
    if (!isOnSurface) return ghostObjInstance->SetPosition(kOutOfSight);

    const auto* surfaceGrid = hit->collider->Get<ObjectPlacerSurfaceGrid>();
    const Entity* point = surfaceGrid ? surfaceGrid->NearestPoint(hit->point) : nullptr;
    // The grid point's angle replaces the stored one, so it stays after the ghost leaves the grid
    // unless faceMe sets it again.
    if (point && surfaceGrid->forceRotationSameAsGridPos) objectSnapCurrentRotaion = point->Euler().y;
    ghostObjInstance->SetPosition(point ? point->Position() : hit->point);
    AlignGhostToSurface(hit->normal);
    // Looked at from so near, there is no ghost to be seen and nothing to be put down; one step back shows it.
    if (ReachesIntoTheView(*ghostObjInstance, *cam)) {
        isOnSurface = false;
        return ghostObjInstance->SetPosition(kOutOfSight);
    }
    // The floor rule needs the final position and rotation, so it is asked last.
    ShowFloorFit();
}

void ObjectPlacer::ShowFloorFit() {
    const auto* rule = heldObj ? heldObj->Get<IWorksOnItsFloor>() : nullptr;
    const bool isWrong = rule && !rule->WorksAt(ghostObjInstance->Position(), ghostObjInstance->Rotation());
    // This changes only the colour: PlaceGhostObject does not look at isOnWrongFloor.
    if (std::exchange(isOnWrongFloor, isWrong) != isWrong) PaintGhost(*ghost, *this);
}

bool ObjectPlacer::Accepts(const Entity& surface) const {
    if (!placeableLayer.Has(surface.Layer())) return false;
    // The table tag is tested before the wall and ceiling rules, so on a table only
    // notPlaceableOnTable counts.
    if (surface.HasTag("PlaceableTableGround")) return !objectToPlace->notPlaceableOnTable;
    if (objectToPlace->isWallObject) return surface.HasTag("PlaceableWall");
    return surface.HasTag(objectToPlace->isCeilingObject ? "PlaceableCeiling" : "PlaceableGround");
}

void ObjectPlacer::AlignGhostToSurface(Vec3 normal) {
    const bool isOnWall = objectToPlace->isWallObject;
    const Quat alignment = isOnWall ? LookRotation(normal) : FromToRotation(kUp, normal);
    // The right-hand turn applies first: the item spins about its own axis and is then tilted onto
    // the surface. On a wall that axis is forward, which points out along the normal.
    ghostObjInstance->SetRotation(alignment * AngleAxis(objectSnapCurrentRotaion, isOnWall ? kForward : kUp));
}

void ObjectPlacer::SnapRotate() {
    if (faceMeOnPickupUntilManualRotate) faceMe = false;
    // Brought into a turn only once, so that a full turn, or an angle still below it, stays where it is.
    float angle = objectSnapCurrentRotaion;
    if (angle < 0) {
        angle += 360;
    } else if (angle > 360) {
        angle -= 360;
    }
    // Goes to the next quarter above, even from an exact one: 100 gives 180, 90 gives 180, and 270
    // or more gives 0.
    if (angle >= 0 && angle < 360) angle = angle < 270 ? (std::floor(angle / 90) + 1) * 90 : 0;
    objectSnapCurrentRotaion = angle;
}

void ObjectPlacer::TryAddRotation(bool isPositive) {
    if (faceMeOnPickupUntilManualRotate) faceMe = false;
    const float sign = isPositive != objectToPlace->isCeilingObject ? 1 : -1;
    // The speed is in degrees per second: 90 over a frame of 0.02 seconds adds 1.8. The sum is not
    // wrapped here.
    objectSnapCurrentRotaion += continuousRotationSpeed * Time().Delta() * sign;
}

void ObjectPlacer::PlaceGhostObject() {
    if (!ghostObjInstance || !isOnSurface || isGhostColliding) return;
    // The flag dates from the last physics step, while the ghost may have moved since, so the
    // overlap is tested again where it stands now.
    if (ghost->Get<PlaceObjCollisionDetector>()->OverlapsAnythingNow()) return;

    const PlacedObjectStorage* storage = PlacedObjectStorage::Existing();
    // The parent is set before the pose and scale, because the local scale counts from the parent.
    // Without a storage the object has no parent.
    heldObj->SetParent(storage ? storage->objectParent.Get() : nullptr);
    heldObj->SetPose(ghost->Position(), ghost->Rotation());
    heldObj->SetLocalScale(ghost->LocalScale());
    // Only after the pose and scale have been copied may the ghost go.
    DestroyGhostObject();
    OnGhostObjectPlace.Invoke();
    // Placing goes on with a ghost of its own, which letting go of the item then takes away again.
    CreateGhostObject();
    _pickupScript->PlaceObject(*heldObj, objectToPlace->IsKinematicOnPlace());
}

} // namespace quellora
