#pragma once

#include "engine/scene/component.h"

namespace quellora {

class TriggerEventBaseClass;

/// Casts the look ray, and offers the triggers of what it meets as buttons.
class PlayerInteractScript final : public Component {
public:
    /// The player's, or null in a scene without one.
    static PlayerInteractScript* Existing();

    void Describe(Fields& fields) override;

    /// Offers the object's triggers. False when it has none, or they are offered already.
    bool TriggerEnter(Entity& obj);
    void TriggerExit(Entity& obj);
    void AddTriggerToList(TriggerEventBaseClass& trigger);
    void RemoveTriggerFromList(TriggerEventBaseClass& trigger);
    /// Withdraws it until the player has looked away and back.
    void ClearTriggerEvent(TriggerEventBaseClass& eventToClear);
    /// Withdraws everything; what is still looked at is offered again in the next frame.
    void ClearAllTriggerEvents();
    /// Has the object's triggers offered anew, if it is the one looked at.
    void ClearLookedAtInteraction(const Entity* obj);
    /// The same when what is offered depends on the held item.
    void ClearGiveItemInteraction();

    bool IsOffered(const TriggerEventBaseClass& trigger) const;
    const std::vector<Ref<TriggerEventBaseClass>>& OfferedTriggers() const { return triggerEventsList; }

    /// Set after each click of a button; it clears itself.
    bool interactOnCooldown = false;
    /// Raised when one trigger or all of them were cleared.
    Event<> OnTriggerEventChange;

private:
    void OnUpdate() override;
    void RunCooldown();
    void LookAt(Entity* obj);
    /// False when the object does not care.
    static bool Hovered(Entity& obj);
    static void Unhovered(Entity& obj);

    Ref<Entity> playerCamera;
    LayerMask raycastLayerMask;
    LayerMask interactLayers;
    float raycastDist = 4;
    float interactCooldown = 0.25f;

    std::vector<Ref<TriggerEventBaseClass>> triggerEventsList;
    float interactCooldownTimer = 0;
    Ref<Entity> prevLookedAtObj;
    /// The looked-at object was forgotten with its triggers still offered.
    bool isOfferStale = false;
};

/// A volume on the player that offers the triggers which it touches.
class PlayerInteractColliderScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

private:
    Ref<PlayerInteractScript> playerInteractScript;
};

} // namespace quellora
