#pragma once

#include "engine/scene/component.h"
#include "game/core/money_type.h"

namespace quellora {

class Outline;

/// What a trigger's button says that it costs.
struct InteractionPrice {
    /// No price is shown for 0.
    float price = 0;
    MoneyType moneyType = MoneyType::Lp;
    float priceReductionPercent = 0;
};

/// Base of every interaction in the world. It is offered as a button while the player looks at its entity.
/// A subclass that overrides Describe or a hook calls this one's.
class TriggerEventBaseClass : public Component {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// What choosing the button does. The base refuses a full hand or plays the sound, and goes on with OnExecute.
    /// Override this only to put a refusal of one's own in front.
    virtual void Execute();
    bool IsLevelRequirementMet() const;
    /// Whether it refuses because the player holds something.
    bool DisableInteractEmptyHand() const;
    /// A trigger that costs money gives its price; the wallet is then shown for as long as it is offered.
    virtual std::optional<InteractionPrice> ShownPrice() const { return std::nullopt; }
    /// False while choosing it could only be refused: it is then not offered, and asked again in the next frame.
    virtual bool IsAvailable() const { return true; }
    void SetOutline(bool active);
    void ChangeInteractionNameStringID(std::string stringID) { interactionNameStringID = std::move(stringID); }

    /// The text id of the button's name.
    std::string interactionNameStringID;
    /// A text with "{name}", into which the name goes: a verb for a name that code sets, such as a crate's content.
    std::string interactionNameFrameStringID;
    std::string sfxIdToPlayOnInteract;
    bool clearInteractionOnInteract = true;
    /// Below 1 means none.
    int levelRequirement = 0;
    /// Shown on the button, but not enforced.
    int businessRankRequirement = 0;
    bool needEmptyHandToInteract = false;
    std::string needEmptyHandPopUpStringID = "popup-need-empty-hand";

    Event<> OnEnabled;
    Event<> OnDisabled;

protected:
    /// The trigger's own work. Not reached when the base refuses.
    virtual void OnExecute() {}

    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;

    Ref<Outline> outline;

private:
    bool autoSetOutlineColor = true;
};

/// A trigger that does whatever content or code connects to it.
class GenericInteractEventScript : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;

    Event<> onInteract;

protected:
    void OnExecute() override { onInteract.Invoke(); }
};

} // namespace quellora
