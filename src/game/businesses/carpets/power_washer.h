#pragma once

#include "engine/render/bitmap.h"
#include "engine/render/texture.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/items/tools/held_tools.h"
#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

class BuildItem;
class CarpetStaff;
class Collider;
class ParticleSystem;
class Rope;
class Shake;

/// The power washer in the hand: switched on, it sprays, and every tenth of a second it stamps its brush into the
/// dirt of the carpet that the player looks at.
class PowerWasherPickableScript final : public InteractablePickableWithRaycastBaseClass {
public:
    static constexpr float kStampSeconds = 0.1f;
    /// The brush is used at this many times its own size, before its multiplier.
    static constexpr float kBrushScale = 3;

    void Describe(Fields& fields) override;

    /// A tap switches it on or off; held, it sprays until the button is let go.
    static constexpr float kTapSeconds = 0.3f;

    /// On or off.
    void Interact() override;
    /// Lets go of the button: after a hold the jet stops, after a tap it keeps on.
    void ReleaseInteract() override;
    bool CanInteract() const override { return InteractablePickableWithRaycastBaseClass::CanInteract(); }
    /// One stamp on the carpet under the look ray.
    void CheckRaycastAndInteract() override;
    /// Shows the jet in a staff member's hands, which never stamps.
    void StaffStartUsing();

    bool IsOn() const { return isOn; }
    const Bitmap& ResizedBrush() const { return resizedBrush; }
    Entity* RopeEndPoint() const { return ropeEndPoint; }

private:
    void OnStart() override;
    void OnUpdate() override;
    void SwitchOff();
    void SetJet(bool isSpraying);
    Routine StartStaffJet();

    TexturePtr brushTex;
    float brushSizeMultiplier = 1;
    ObjectsToActivateDeactivate objectsWhenSpraying;
    Ref<Entity> ropeEndPoint;
    Ref<Shake> shake;
    Ref<Entity> splashParticle;

    Bitmap resizedBrush;
    std::vector<Ref<ParticleSystem>> particleList;
    bool isOn = false;
    float timer = 0;
    /// Real seconds since the press that switched it on; below zero once let go.
    float heldSeconds = -1;
};

/// Where the power washer hangs, its hose fastened to it. The player or the carpet staff takes the washer from here
/// and brings it back.
class PowerWasherInteractableScript final : public TriggerEventBaseClass {
public:
    static constexpr float kColliderPauseSeconds = 0.1f;

    void Describe(Fields& fields) override;

    void Execute() override;
    void StaffPickup(CarpetStaff& staff);
    void StaffPlace();

    bool IsPickedUp() const { return isPickedUp; }
    /// Where the hose's free end is now.
    Entity* HoseEnd() const;
    /// The hose's free end follows this point from now on.
    void AttachHoseTo(Entity* point);

    Ref<BuildItem> powerWasherBuildItem;

private:
    void OnStart() override;
    void PauseCollider();

    Ref<Entity> ropeEndPoint;
    Ref<Rope> ropeScript;
    ObjectsToActivateDeactivate objectsWhenPowerWasherIsPlaced;
    ObjectsToActivateDeactivate objectsWhenPowerWasherIsPlacedByPlayer;
    bool isPickedUp = false;
    Ref<Collider> coll;
};

} // namespace quellora
