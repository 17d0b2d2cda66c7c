/*
 * Counts laundry customers and asks the manager to start the event once enough have come; starting
 * it resets the count.
 */
#include "game/events/incidents/event_obstacle_furry_clothes.h"

#include "engine/base/fields.h"
#include "game/events/incidents/event_manager.h"

namespace quellora::events {

REGISTER_COMPONENT(EventObstacleFurryClothes);

void EventObstacleFurryClothes::Describe(Fields& fields) {
    EventBaseClass::Describe(fields);
    fields.Value("requiredCustomerSpawn", requiredCustomerSpawn);
}

void EventObstacleFurryClothes::AddCustomerCount() {
    auto* manager = EventManager::Existing();
    if (manager && (manager->PeacefulMode || manager->IsDisableForTheDay)) return;
    ++_customerSpawned;
    // With 3 required, the third call asks the manager; if the event does not start then, the
    // count stays and the fourth asks again.
    if (CanExecuteEvent() && manager) manager->TryToExecuteEvent(this);
}

void EventObstacleFurryClothes::InitializeEvent() {
    EventBaseClass::InitializeEvent();
    _customerSpawned = 0;
}

void EventObstacleFurryClothes::EventComplete() {
    EventBaseClass::EventComplete();
    FinishInManager(eventID);
}

} // namespace quellora::events
