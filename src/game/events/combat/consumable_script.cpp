/*
 * Eating starts in Interact with a sound and the base class's interaction, and takes effect when
 * the clip ends, so the health is not added at the first click.
 */
#include "game/events/combat/consumable_script.h"

#include "game/core/audio/audio_manager.h"
#include "game/player/health/player_health_system.h"

namespace quellora {

REGISTER_COMPONENT(ConsumableScript);

void ConsumableScript::Describe(Fields& fields) {
    InteractablePickableWithAnimBaseClass::Describe(fields);
    fields.Value("consumableHealth", consumableHealth);
    fields.Value("OnConsumed", OnConsumed);
}

void ConsumableScript::Interact() {
    AudioManager::Instance()->PlaySFX("Eat");
    InteractablePickableWithAnimBaseClass::Interact();
}

void ConsumableScript::AnimEventDoneInteract() {
    // Never above the maximum: the health system keeps to it.
    if (auto* health = PlayerHealthSystem::Existing()) health->AddHealth(static_cast<float>(consumableHealth));
    // Listeners run after the health was added and before the base class finishes the interaction.
    OnConsumed.Invoke();
    InteractablePickableWithAnimBaseClass::AnimEventDoneInteract();
}

} // namespace quellora
