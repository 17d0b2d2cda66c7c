/*
 * Turns a delivered item into a physical crate that the player opens once to release the content.
 * InitCrate must run first, as it stores the content and chooses the look, collider, trigger and
 * physics by size. Opening hides the crate, spawns the item with its saved properties and removes
 * the delivery record. The crate entity itself lingers for a while so that its effect can play.
 */
#include "game/phone/deliveries/delivery_crate.h"

#include "engine/physics/collider.h"
#include "engine/physics/layers.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/items/item_data.h"
#include "game/items/item_properties.h"
#include "game/items/world/pickables_script.h"
#include "game/items/world/placed_object_storage.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"

namespace quellora {

REGISTER_COMPONENT(DeliveryCrateItemCanvasManager);
REGISTER_COMPONENT(DeliveryCrate);

void DeliveryCrateItemCanvasManager::Describe(Fields& fields) { fields.Required("images", images); }

void DeliveryCrateItemCanvasManager::SetSprite(const Sprite& sprite) {
    for (Image* image : images) image->SetSprite(sprite);
}

void PhysicsConfiguration::Describe(Fields& fields) {
    fields.Value("mass", mass);
    fields.Value("drag", drag);
    fields.Value("angularDrag", angularDrag);
}

void PhysicsConfiguration::ApplyTo(Rigidbody& body) const {
    body.SetMass(mass);
    body.drag = drag;
    body.angularDrag = angularDrag;
}

void DeliveryCrate::Describe(Fields& fields) {
    fields.Required("crateRigid", crateRigid);
    fields.Value("crateCollider", crateCollider);
    fields.Required("crateVisualRoot", crateVisualRoot);
    fields.Value("itemSprites", itemSprites);
    fields.Value("interactTrigger", interactTrigger);
    fields.Required("interactParticle", interactParticle);
    fields.Value("isFixedSize", isFixedSize);
    fields.Value("cratePhysics", cratePhysics);
    fields.Value("smallSizeVisual", smallSizeVisual);
    fields.Value("mediumSizeVisual", mediumSizeVisual);
    fields.Value("largeSizeVisual", largeSizeVisual);
    fields.Value("smallSizePhysiscs", smallSizePhysiscs);
    fields.Value("mediumSizePhysiscs", mediumSizePhysiscs);
    fields.Value("largeSizePhysiscs", largeSizePhysiscs);
    fields.Operation("OnInteract", &DeliveryCrate::OnInteract);
}

// The item must not be null, since its size and name are read here without a check.
void DeliveryCrate::InitCrate(std::string id, BuildItem* item, std::string properties) {
    crateID = std::move(id);
    content = item;
    itemProperties = std::move(properties);
    if (itemSprites) {
        itemSprites->SetActive(true);
        itemSprites->SetSprite(item->ItemSprite());
    }
    if (isFixedSize) {
        // A fixed-size crate keeps the collider and trigger assigned in the scene.
        cratePhysics.ApplyTo(*crateRigid);
    } else {
        // All three looks are switched off first, so that just the matching one is visible
        // afterwards.
        SetAllActive({smallSizeVisual, mediumSizeVisual, largeSizeVisual}, false);
        if (item->deliveryCrateSize == CrateSizeCategory::Small) ShowSize(smallSizeVisual, smallSizePhysiscs);
        if (item->deliveryCrateSize == CrateSizeCategory::Medium) ShowSize(mediumSizeVisual, mediumSizePhysiscs);
        if (item->deliveryCrateSize == CrateSizeCategory::Large) ShowSize(largeSizeVisual, largeSizePhysiscs);
    }
    // Must follow the size choice, because ShowSize replaces the trigger with the one on the
    // chosen visual.
    if (interactTrigger) interactTrigger->ChangeInteractionNameStringID(item->ItemNameID());
}

void DeliveryCrate::ShowSize(Entity* visual, const PhysicsConfiguration& physics) {
    visual->SetActive(true);
    // Each size brings its own collider and trigger, which later calls such as Room and OnInteract
    // then use. Either may be null if the visual lacks it.
    crateCollider = visual->Get<Collider>();
    interactTrigger = visual->Get<TriggerEventBaseClass>();
    physics.ApplyTo(*crateRigid);
}

Bounds DeliveryCrate::Room() const {
    if (crateCollider) return crateCollider->WorldBounds();
    // Without a collider the room is estimated as a box centred half a unit above the origin.
    return Bounds::Around(Position() + kUp * 0.5f, Vec3(1.0f));
}

LayerMask DeliveryCrate::Ground() const {
    // The collider may sit on a child with its own layer, and that layer decides what the crate
    // touches.
    return Service<LayerTable>().Touching(crateCollider ? crateCollider->GetEntity()->Layer() : entity->Layer());
}

bool DeliveryCrate::IsAtRest() const { return crateRigid->IsSleeping(); }

void DeliveryCrate::StartAtRest() { crateRigid->StartAsleep(); }

void DeliveryCrate::OnInteract() {
    // Sets the flag and tests its old value in one step, so a second interaction cannot spawn the
    // content twice.
    if (std::exchange(isOpened, true)) return;
    // Without its collider the crate would take its effect through the ground.
    crateRigid->SetKinematic(true);
    if (crateCollider) crateCollider->SetEnabled(false);
    crateVisualRoot->SetActive(false);
    if (itemSprites) itemSprites->SetActive(false);
    // A crate that was never given an item opens without spawning anything.
    if (content) SpawnContent();
    DeliverySystem::Instance()->RemoveItemOnDelivery(crateID);

    interactParticle->Play();
    // Delayed, because destroying the entity at once would cut off the particle effect; the
    // visuals are already hidden.
    entity->DestroyAfter(_despawnTime);
    AudioManager::Instance()->PlaySFXAtPoint("Cardboard", Position());
    if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-2")) tutorial->OpenCrateProgressQ2();
}

void DeliveryCrate::SpawnContent() const {
    const Entity* original = content->TemplateObject();
    Vec3 position = Position() + kUp * _spawnPosOffset;
    if (const auto* pickable = original->Get<PickablesScript>()) {
        // Whatever reaches below its origin, as a hung item does, must not start inside the ground.
        const Bounds bounds = pickable->LocalBounds();
        // The lift equals the part below the origin. A bottom at -0.3 raises the item by 0.3,
        // while a bottom at 0.2 gives -0.2, which is clamped to 0. A ceiling item is turned over
        // below, so its top faces down and max.y counts instead.
        position.y += std::max(content->isCeilingObject ? bounds.max.y : -bounds.min.y, 0.0f);
    }
    // Follows the crate's visual, so the item takes over its orientation; ceiling items get an
    // extra half turn about X.
    const Quat rotation = crateVisualRoot->Rotation() * (content->isCeilingObject ? FromEuler({180, 0, 0}) : Quat());
    Entity* item = Instantiate(original, position, rotation, PlacedObjectStorage::Instance()->objectParent);
    // With no saved properties the item keeps the state of its template.
    if (!itemProperties.empty()) ApplyItemProperties(item, itemProperties);
    if (auto* pickable = item->Get<PickablesScript>()) pickable->SetIsPlaced(false);
}

} // namespace quellora
