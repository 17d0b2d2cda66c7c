/*
 * Adds a hand-worked button to the automatic door. The button's `OnExecute` calls the door's
 * `OnInteract`, and the door keeps the button's sign in step with `IsOpen`.
 */
#include "game/items/doors/interact_and_automatic_door.h"

#include "game/ui/notices/notices.h"

namespace quellora {

REGISTER_COMPONENT(InteractAndAutomaticDoor);
REGISTER_COMPONENT(OnTriggerInteractDoor);

void InteractAndAutomaticDoor::Describe(Fields& fields) {
    DoorScript::Describe(fields);
    fields.Required("interactDoor", interactDoor);
    fields.Value("isAutomatic", isAutomatic);
    fields.Value("canInteract", canInteract);
    fields.Value("refusalStringID", refusalStringID);
    fields.Value("lockedStringID", lockedStringID);
}

void InteractAndAutomaticDoor::Init() {
    // The base goes first because it resets the door to closed, which is the state the button's
    // first sign shows.
    DoorScript::Init();
    interactDoor->Init(*this);
}

void InteractAndAutomaticDoor::TriggerEnter(Entity* person) {
    // Without `isAutomatic` nobody is put on the people list, so `OnInteract` can close the door
    // even with someone in the doorway.
    if (isAutomatic) DoorScript::TriggerEnter(person);
    interactDoor->ChangeSign(IsOpen());
}

void InteractAndAutomaticDoor::TriggerExit(Entity* person) {
    if (isAutomatic) DoorScript::TriggerExit(person);
    interactDoor->ChangeSign(IsOpen());
}

void InteractAndAutomaticDoor::OnInteract() {
    // This refusal comes before the locked one when both apply.
    if (!canInteract) return ShowRefusal(refusalStringID);
    if (IsLocked()) return ShowRefusal(lockedStringID);
    if (!IsOpen()) {
        OpenDoor();
    } else if (!IsSomeoneInside()) {
        CloseDoor();
    } else {
        // Someone is in the doorway: the door stays open, with no sound or notice.
        return;
    }
    interactDoor->ChangeSign(IsOpen());
    PlaySFX();
}

void OnTriggerInteractDoor::Describe(Fields& fields) {
    TriggerEventBaseClass::Describe(fields);
    fields.Required("openStringID", openStringID);
    fields.Required("closeStringID", closeStringID);
}

void OnTriggerInteractDoor::Init(InteractAndAutomaticDoor& owner) {
    door = &owner;
    ChangeSign(false);
}

void OnTriggerInteractDoor::OnExecute() {
    // The button does nothing until the door's `Init` has introduced itself.
    if (door) door->OnInteract();
}

} // namespace quellora
