/*
 * Forwards physics contacts to events that content can wire. The collision relays pass each
 * contact on as it comes, while the trigger relays first ask a filter in their shared base.
 * Entering and staying use the stricter filter and leaving only the tag test, so a listener told
 * of an entry still hears of the exit if isPremanWild turns true in between.
 */
#include "game/core/relays/contact_relays.h"

#include "engine/physics/collider.h"
#include "game/core/game_manager.h"

namespace quellora {

REGISTER_COMPONENT(CollisionEnterRelay);
REGISTER_COMPONENT(CollisionStayRelay);
REGISTER_COMPONENT(CollisionExitRelay);
REGISTER_COMPONENT(TriggerEnterRelay);
REGISTER_COMPONENT(TriggerStayRelay);
REGISTER_COMPONENT(TriggerExitRelay);

void CollisionEnterRelay::Describe(Fields& fields) { fields.Value("collisionEntered", collisionEntered); }

void CollisionEnterRelay::OnCollisionEnter(const Collision& collision) { collisionEntered.Invoke(collision); }

void CollisionStayRelay::Describe(Fields& fields) { fields.Value("collisionStaying", collisionStaying); }

void CollisionStayRelay::OnCollisionStay(const Collision& collision) { collisionStaying.Invoke(collision); }

void CollisionExitRelay::Describe(Fields& fields) { fields.Value("collisionExited", collisionExited); }

void CollisionExitRelay::OnCollisionExit(const Collision& collision) { collisionExited.Invoke(collision); }

void TriggerRelay::Describe(Fields& fields) { fields.Value("isTriggeredPlayerOnly", isTriggeredPlayerOnly); }

bool TriggerRelay::PassesTag(const Collider& other) const { return !isTriggeredPlayerOnly || other.HasTag("Player"); }

// isPremanWild matters only for relays limited to the player. With isTriggeredPlayerOnly and
// isPremanWild both true, a collider tagged Player passes the tag test but is still refused.
// Without a GameManager the tag test alone decides.
bool TriggerRelay::PassesTagAndRampage(const Collider& other) const {
    const GameManager* game = GameManager::Existing();
    return PassesTag(other) && !(isTriggeredPlayerOnly && game && game->isPremanWild);
}

void TriggerEnterRelay::Describe(Fields& fields) {
    TriggerRelay::Describe(fields);
    fields.Value("triggerEntered", triggerEntered);
}

void TriggerEnterRelay::OnTriggerEnter(Collider& other) {
    if (PassesTagAndRampage(other)) triggerEntered.Invoke(other);
}

void TriggerStayRelay::Describe(Fields& fields) {
    TriggerRelay::Describe(fields);
    fields.Value("triggerStaying", triggerStaying);
}

void TriggerStayRelay::OnTriggerStay(Collider& other) {
    if (PassesTagAndRampage(other)) triggerStaying.Invoke(other);
}

void TriggerExitRelay::Describe(Fields& fields) {
    TriggerRelay::Describe(fields);
    fields.Value("triggerExited", triggerExited);
}

// A player who came in while isPremanWild was true raises this event with no entry before it, so
// listeners must accept an unpaired exit.
void TriggerExitRelay::OnTriggerExit(Collider& other) {
    if (PassesTag(other)) triggerExited.Invoke(other);
}

} // namespace quellora
