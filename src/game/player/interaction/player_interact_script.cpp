/*
 * Casts a ray from the camera and offers the triggers of what it hits, each with a button, an
 * outline and, if it has a price, the wallet display. LookAt compares the hit with the last object
 * and ends the old offer before it starts a new one. The list of offered triggers is shared with
 * the collider script, which feeds the same enter and exit. Clearing the remembered object makes
 * the next look judge it afresh.
 */
#include "game/player/interaction/player_interact_script.h"

#include "engine/physics/queries.h"
#include "game/core/collections.h"
#include "game/core/game_input_manager.h"
#include "game/player/interaction/hoverable.h"
#include "game/player/interaction/multiple_interaction_trigger_script.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/player/player_script.h"
#include "game/ui/hud/interaction_button_manager.h"
#include "game/ui/hud/money_hud_display_script.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {
namespace {

/// The triggers that would get a button, were the object looked at.
std::vector<TriggerEventBaseClass*> ActiveTriggersOf(const Entity& obj) {
    // A multiple trigger is never listed itself; its active children stand in for it.
    auto* first = obj.Get<TriggerEventBaseClass>();
    if (!first) return {};
    if (const auto* several = dynamic_cast<MultipleInteractionTriggerScript*>(first))
        return several->GetActiveTriggers();
    return {first};
}

/// Null for a trigger that costs nothing.
MoneyHUDDisplayScript* WalletDisplayFor(const TriggerEventBaseClass& trigger) {
    const GameUIScreensManager* screens = GameUIScreensManager::Existing();
    return screens && trigger.ShownPrice() ? screens->moneyDisplayHUD.Get() : nullptr;
}

void ShowOffer(TriggerEventBaseClass& trigger) {
    if (auto* buttons = InteractionButtonManager::Existing()) buttons->SetInterationButton(&trigger);
    if (MoneyHUDDisplayScript* wallet = WalletDisplayFor(trigger)) wallet->AnimOpen({trigger.ShownPrice()->moneyType});
    trigger.SetOutline(true);
}

void HideOffer(TriggerEventBaseClass& trigger) {
    if (auto* buttons = InteractionButtonManager::Existing()) buttons->RemoveInterationButton(&trigger);
    if (MoneyHUDDisplayScript* wallet = WalletDisplayFor(trigger)) wallet->AnimClose();
    trigger.SetOutline(false);
}

} // namespace

REGISTER_COMPONENT(PlayerInteractScript);
REGISTER_COMPONENT(PlayerInteractColliderScript);

PlayerInteractScript* PlayerInteractScript::Existing() {
    const PlayerScript* player = PlayerScript::Existing();
    return player ? player->playerInteractScript.Get() : nullptr;
}

void PlayerInteractScript::Describe(Fields& fields) {
    fields.Required("playerCamera", playerCamera);
    fields.Required("raycastLayerMask", raycastLayerMask);
    fields.Required("interactLayers", interactLayers);
    fields.Value("raycastDist", raycastDist);
    fields.Value("interactCooldown", interactCooldown);
    fields.Operation("ClearAllTriggerEvents", &PlayerInteractScript::ClearAllTriggerEvents);
}

void PlayerInteractScript::OnUpdate() {
    RunCooldown();
    const GameInputManager* context = GameInputManager::Existing();
    // The last look and its offers stay as they are meanwhile, though the cooldown keeps running.
    if (context && context->IsWorldOutOfReach()) return;
    const auto hit = Raycast(playerCamera->Position(), playerCamera->Forward(), raycastDist, raycastLayerMask);
    LookAt(hit ? hit->GetEntity() : nullptr);
}

void PlayerInteractScript::RunCooldown() {
    // With a cooldown of 0.5 seconds and frames of 0.2, it ends on the third frame, and the timer
    // restarts from zero.
    if (!interactOnCooldown) return;
    interactCooldownTimer += Time().Delta();
    if (interactCooldownTimer < interactCooldown) return;
    interactCooldownTimer = 0;
    interactOnCooldown = false;
}

void PlayerInteractScript::LookAt(Entity* obj) {
    // An unchanged object costs nothing more. A null goes on, so that looking away ends the old
    // offer.
    if (obj && obj == prevLookedAtObj) return;
    if (Entity* previous = std::exchange(prevLookedAtObj, nullptr)) {
        TriggerExit(*previous);
        Unhovered(*previous);
    } else if (obj || isOfferStale) {
        // Offers may be left from a look that was cleared, so they go before new ones come. With
        // no hit and nothing stale this is skipped, which spares offers made by the collider
        // script.
        ClearAllTriggerEvents();
    }
    if (!obj) return;

    // Objects on other layers can still be hovered, but their triggers are not asked.
    const bool isInteractive = interactLayers.Has(obj->Layer());
    const bool hasTrigger = isInteractive && TriggerEnter(*obj);
    // One that has nothing yet is asked again in the next frame.
    if (Hovered(*obj) || hasTrigger || !isInteractive) prevLookedAtObj = obj;
}

bool PlayerInteractScript::IsOffered(const TriggerEventBaseClass& trigger) const {
    return Contains(triggerEventsList, &trigger);
}

// Tells whether the object was taken up, not whether a button appeared. An item receiver that does
// not want the held item still gives true, so LookAt remembers it and ClearGiveItemInteraction has
// to bring it up again.
bool PlayerInteractScript::TriggerEnter(Entity& obj) {
    const auto* first = obj.Get<TriggerEventBaseClass>();
    if (!first || !first->IsEnabled() || !first->IsAvailable() || IsOffered(*first)) return false;
    for (TriggerEventBaseClass* trigger : ActiveTriggersOf(obj)) AddTriggerToList(*trigger);
    return true;
}

void PlayerInteractScript::TriggerExit(Entity& obj) {
    auto* first = obj.Get<TriggerEventBaseClass>();
    if (!first) return;
    // Every child, also one whose object was switched off while it was offered.
    if (const auto* several = dynamic_cast<MultipleInteractionTriggerScript*>(first)) {
        for (TriggerEventBaseClass* trigger : several->GetAllTriggers()) RemoveTriggerFromList(*trigger);
    } else {
        RemoveTriggerFromList(*first);
    }
}

void PlayerInteractScript::AddTriggerToList(TriggerEventBaseClass& trigger) {
    const auto* giveItem = dynamic_cast<OnTriggerGiveItem*>(&trigger);
    // Each child is tested on its own here, as TriggerEnter has tested only the entity's first
    // trigger.
    if (!trigger.IsEnabled() || !trigger.IsAvailable() || (giveItem && !giveItem->CheckItem())) return;
    // The ray and the collider may both report a trigger, so its offer is shown only when it is
    // new to the list.
    if (AddOnce(triggerEventsList, &trigger)) ShowOffer(trigger);
}

void PlayerInteractScript::RemoveTriggerFromList(TriggerEventBaseClass& trigger) {
    if (std::erase(triggerEventsList, &trigger) > 0) HideOffer(trigger);
}

// Keeps the remembered object, so the trigger is not offered again while the same look goes on.
void PlayerInteractScript::ClearTriggerEvent(TriggerEventBaseClass& eventToClear) {
    if (!IsOffered(eventToClear)) return;
    RemoveTriggerFromList(eventToClear);
    OnTriggerEventChange.Invoke();
}

void PlayerInteractScript::ClearAllTriggerEvents() {
    prevLookedAtObj = nullptr;
    isOfferStale = false;
    if (triggerEventsList.empty()) return;
    // The list is emptied before anything is hidden, so a call back into this script finds no
    // offers.
    for (TriggerEventBaseClass* trigger : std::exchange(triggerEventsList, {})) {
        if (trigger) HideOffer(*trigger);
    }
    // Raised once for the whole list, and not at all if nothing was offered.
    OnTriggerEventChange.Invoke();
}

void PlayerInteractScript::ClearLookedAtInteraction(const Entity* obj) {
    if (!obj || obj != prevLookedAtObj) return;
    // The buttons stay up until the next LookAt. The stale flag lets even a look at nothing clear
    // them there.
    prevLookedAtObj = nullptr;
    isOfferStale = true;
}

// Judges the looked-at object afresh where its offer may depend on the held item.
void PlayerInteractScript::ClearGiveItemInteraction() {
    if (!prevLookedAtObj) return;
    const std::vector<TriggerEventBaseClass*> triggers = ActiveTriggersOf(*prevLookedAtObj);
    for (TriggerEventBaseClass* trigger : triggers) {
        // One item receiver among the triggers is enough, whether or not it is offered now.
        if (dynamic_cast<OnTriggerGiveItem*>(trigger)) return ClearLookedAtInteraction(prevLookedAtObj);
    }
    // A click took its offer away, most likely refused for what was in the hand: with another thing in hand, or
    // none, it is offered again without looking away and back.
    const bool isWithdrawn = std::ranges::none_of(
        triggers, [this](const TriggerEventBaseClass* trigger) { return trigger && IsOffered(*trigger); });
    // An object without active triggers has no offer to bring back.
    if (!triggers.empty() && isWithdrawn) ClearLookedAtInteraction(prevLookedAtObj);
}

// LookAt calls this first in its condition; placed after the other tests, it would be skipped
// whenever one of them held.
bool PlayerInteractScript::Hovered(Entity& obj) {
    auto* hoverable = obj.Get<IHoverableObject>();
    if (hoverable) hoverable->Hovered();
    return hoverable;
}

void PlayerInteractScript::Unhovered(Entity& obj) {
    if (auto* hoverable = obj.Get<IHoverableObject>()) hoverable->Unhovered();
}

void PlayerInteractColliderScript::Describe(Fields& fields) {
    fields.Required("playerInteractScript", playerInteractScript);
}

// Goes past LookAt, so the object is neither remembered nor hovered.
void PlayerInteractColliderScript::OnTriggerEnter(Collider& other) {
    playerInteractScript->TriggerEnter(*other.GetEntity());
}

void PlayerInteractColliderScript::OnTriggerExit(Collider& other) {
    playerInteractScript->TriggerExit(*other.GetEntity());
}

} // namespace quellora
