#pragma once

#include "game/events/incidents/event_base_class.h"

namespace quellora::events {

/// After enough laundry customers, the next one brings a basket full of fur. The customers ask for it; it has no
/// character of its own, and the customer who takes the fur finishes it.
class EventObstacleFurryClothes final : public EventBaseClass {
public:
    static constexpr std::string_view kEventID = "event-obstacle-furry-clothes";

    void Describe(Fields& fields) override;

    /// Every laundry customer that comes counts.
    void AddCustomerCount();
    bool CanExecuteEvent() override { return _customerSpawned >= requiredCustomerSpawn; }
    void InitializeEvent() override;
    void EventComplete() override;

    int CustomersCounted() const { return _customerSpawned; }

    int requiredCustomerSpawn = 0;

private:
    int _customerSpawned = 0;
};

} // namespace quellora::events
