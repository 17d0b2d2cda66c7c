/*
 * Turns physics trigger callbacks into events that carry the visitor's entity, with `Report`
 * dropping visitors of the wrong kind.
 */
#pragma once

#include "engine/scene/component.h"

namespace quellora {

/// A trigger volume that tells a door who comes and goes.
class OnAutomaticDoor final : public Component {
public:
    enum class DoorTriggerType { All, PlayerOnly, NpcOnly };

    void Describe(Fields& fields) override;

    Event<Entity*> TriggerEnterEvent;
    // Repeats for as long as a collider remains inside, unlike the other two, so its listeners
    // must cope with many calls per visit.
    Event<Entity*> TriggerStayEvent;
    Event<Entity*> TriggerExitEvent;

private:
    void OnTriggerEnter(Collider& other) override { Report(TriggerEnterEvent, other); }
    void OnTriggerStay(Collider& other) override { Report(TriggerStayEvent, other); }
    void OnTriggerExit(Collider& other) override { Report(TriggerExitEvent, other); }
    void Report(const Event<Entity*>& event, const Collider& other) const;

    DoorTriggerType triggerType = DoorTriggerType::All;
};

} // namespace quellora
