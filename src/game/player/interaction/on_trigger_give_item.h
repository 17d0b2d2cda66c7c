#pragma once

#include "game/player/interaction/trigger_event_base_class.h"

#include <functional>

namespace quellora {

class BuildItem;

/// Takes the held item. It is offered only while the player holds one that it wants.
class OnTriggerGiveItem : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// Whether the held item is wanted.
    bool CheckItem() const;
    bool IsAvailable() const override { return !isWelcome || isWelcome(); }
    void CheckAndGiveItem();

    std::vector<Ref<BuildItem>> requiredItems;
    /// Unless empty, the item's property text must equal one of these.
    std::vector<std::string> requiredItemProperties;
    std::string notTheRequiredItemStringID = "not-the-required-item";
    /// Turn this off where the receiver may refuse, and have it call DestroyCurrHeldItem itself.
    bool immediateDestroyGivenItem = true;

    /// Set by a receiver that would only refuse it for now, as a table that the tutorial has not come to yet.
    std::function<bool()> isWelcome;

    Event<BuildItem*> OnItemGiven;
    Event<Entity*> OnObjectGiven;
    Event<> OnNotEnoughItems;

protected:
    void OnExecute() override { CheckAndGiveItem(); }
};

} // namespace quellora
