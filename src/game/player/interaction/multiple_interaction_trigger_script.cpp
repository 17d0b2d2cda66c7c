/*
 * Groups several triggers under one entity and reports when one of them is switched on or off. The
 * player's interaction script then forgets its look at the entity and collects the active triggers
 * afresh.
 */
#include "game/player/interaction/multiple_interaction_trigger_script.h"

#include "game/player/interaction/player_interact_script.h"

namespace quellora {

REGISTER_COMPONENT(MultipleInteractionTriggerScript);

void MultipleInteractionTriggerScript::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Required("interactionTriggerList", interactionTriggerList);
}

void MultipleInteractionTriggerScript::OnStart() {
    TriggerEventBaseClass::OnStart();
    // Inactive triggers are listened to as well, since they may be switched on later.
    for (TriggerEventBaseClass* trigger : GetAllTriggers()) {
        trigger->OnEnabled.Add(this, &MultipleInteractionTriggerScript::ActiveTriggersChangedListener);
        trigger->OnDisabled.Add(this, &MultipleInteractionTriggerScript::ActiveTriggersChangedListener);
    }
}

std::vector<TriggerEventBaseClass*> MultipleInteractionTriggerScript::GetAllTriggers() const {
    std::vector<TriggerEventBaseClass*> triggers(interactionTriggerList.begin(), interactionTriggerList.end());
    std::erase(triggers, nullptr);
    return triggers;
}

// Tests the entity only; whether the component is enabled is tested when the trigger is offered.
std::vector<TriggerEventBaseClass*> MultipleInteractionTriggerScript::GetActiveTriggers() const {
    std::vector<TriggerEventBaseClass*> triggers = GetAllTriggers();
    std::erase_if(triggers, [](const TriggerEventBaseClass* trigger) { return !trigger->GetEntity()->IsActive(); });
    return triggers;
}

// Has no effect unless this entity is the one being looked at.
void MultipleInteractionTriggerScript::ActiveTriggersChangedListener() {
    if (auto* look = PlayerInteractScript::Existing()) look->ClearLookedAtInteraction(entity);
}

} // namespace quellora
