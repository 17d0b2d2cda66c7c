#pragma once

#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

/// Offers a button for each of its children's triggers. Switch a child's entity to add or remove its button.
class MultipleInteractionTriggerScript final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;
    /// It has no button, and so no name, of its own.
    void CheckContent() override {}

    std::vector<TriggerEventBaseClass*> GetActiveTriggers() const;
    std::vector<TriggerEventBaseClass*> GetAllTriggers() const;
    void ActiveTriggersChangedListener();

private:
    void OnStart() override;

    std::vector<Ref<TriggerEventBaseClass>> interactionTriggerList;
};

} // namespace quellora
