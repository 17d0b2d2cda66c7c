#pragma once

#include "engine/scene/component.h"

namespace quellora {

class NPCQuestCanvasScript;
class NPCQuestMapIconScript;
class NPCRigSystem;
class OnTriggerGiveItem;
class OnTriggerPayMoney;

/// Holds a quest character's interactions and markers. Each switch passes over a part that the character lacks.
class NPCQuestUtility final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetInteractionTrigger(bool isActive);
    void SetActiveGiveItemInteraction(bool isActive);
    void SetActivePayMoneyInteraction(bool isActive);
    /// For the next talk.
    void SetEmptyInventorySlotRequired(int required);

    void SetQuestCanvas(bool isActive);
    /// On, it shows a quest on offer.
    void SetMapIcon(bool isActive);
    /// The talk trigger, the canvas and the map icon.
    void SetApproachable(bool isActive);
    // These two set the canvas and the map icon, and switch only the icon on.
    void MarkAvailable();
    void MarkInProgress(const std::string& questID);

    Ref<Entity> interactionTrigger;
    Ref<NPCQuestCanvasScript> canvas;
    Ref<OnTriggerGiveItem> giveItemInteraction;
    Ref<OnTriggerPayMoney> payMoneyInteraction;
    Ref<NPCQuestMapIconScript> mapIcon;
    Ref<NPCRigSystem> npcLookRigScript;
};

} // namespace quellora
