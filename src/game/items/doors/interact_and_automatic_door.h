#pragma once

#include "game/items/doors/door_script.h"
#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

class OnTriggerInteractDoor;

/// A door that is worked by hand, and perhaps by itself as well. A quest's lock does not stop the hand.
class InteractAndAutomaticDoor final : public DoorScript {
public:
    void Describe(Fields& fields) override;
    void OnInteract();

private:
    void Init() override;
    void TriggerEnter(Entity* person) override;
    void TriggerExit(Entity* person) override;

    Ref<OnTriggerInteractDoor> interactDoor;
    bool isAutomatic = false;
    bool canInteract = true;
    std::string refusalStringID;
    /// Said when the handle is tried while the door is locked.
    std::string lockedStringID;
};

/// The button of such a door.
class OnTriggerInteractDoor final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;
    void Init(InteractAndAutomaticDoor& owner);
    void ChangeSign(bool open) { interactionNameStringID = open ? closeStringID : openStringID; }

private:
    void OnExecute() override;

    std::string openStringID;
    std::string closeStringID;
    Ref<InteractAndAutomaticDoor> door;
};

} // namespace quellora
