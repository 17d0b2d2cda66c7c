/*
 * Answers hover and interact requests by calling a named operation on its own entity or on the
 * entities of a list, with a cooldown between interactions but none between hovers.
 */
#include "game/player/controller/interact_receiver.h"

namespace quellora {

REGISTER_COMPONENT(InteractReceiver);

void InteractReceiver::Describe(Fields& fields) {
    fields.Value("funcInteractName", funcInteractName);
    fields.Value("funcHoverName", funcHoverName);
    fields.Value("self", self);
    fields.Value("interactiveObjects", interactiveObjects);
    fields.Operation("InteractRequest", &InteractReceiver::InteractRequest);
    fields.Operation("HoverRequest", &InteractReceiver::HoverRequest);
}

void InteractReceiver::InteractRequest() {
    if (!IsEnabled() || Time().Now() < nextInteractTime) return;
    // A request at 5.00 s closes the gate until 5.10, so one at 5.05 is dropped without extending
    // the wait.
    nextInteractTime = Time().Now() + interactDelay;
    Send(funcInteractName);
}

void InteractReceiver::HoverRequest() {
    if (IsEnabled()) Send(funcHoverName);
}

void InteractReceiver::Send(const std::string& operation) {
    if (self) {
        entity->Call(operation);
        return;
    }
    for (Entity* target : interactiveObjects) {
        if (target) target->Call(operation);
    }
}

} // namespace quellora
