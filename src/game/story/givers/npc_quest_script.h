#pragma once

#include "game/player/interaction/trigger_event_base_class.h"

namespace quellora {

class NPCQuestUtility;
struct QuestData;
struct QuestNPC;

/// Hands out one chain of quests. With a story id it also sets that chapter going, so it must be active at load.
class NPCQuestScript final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Starts the current quest, hands it in, or offers what it asks for.
    void InteractQuestNPC();
    // Wired to the success of the two hand-overs. An item counts one, and a payment completes the quest.
    void ProgressQuestGiveItem();
    void ProgressQuestPayMoney();

    // Each finds the current quest anew, which is needed after something else has claimed one.
    void RefreshCurrQuest();
    void RefreshCurrOngoingQuestGiveItem() { RefreshHandOver(true); }
    void RefreshCurrOngoingQuestPayMoney() { RefreshHandOver(false); }
    /// Sets the canvas and the map icon to the state of the chain's current quest.
    void RefreshMarkers();

    bool IsQuestStarted() const;
    /// Empty when the chain is finished.
    std::string GetCurrQuestID() const;

private:
    void OnCreate() override;
    void Initialize();
    /// False, with the character switched off, when the chain is finished.
    bool FindCurrentQuest();
    void StartCurrentQuest();
    void HandInCurrentQuest();
    void RefreshHandOver(bool isItem);
    void QuestCompleteListener(std::string qID);

    std::string storyID;
    std::string startingQuestID;
    Ref<NPCQuestUtility> questUtility;
    /// The whole chain was found claimed at the start.
    Event<> onFinishQuest;

    const QuestNPC* _currentQuest = nullptr;
};

/// Talking to a quest giver.
class OnTriggerEnterNPCQuest final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override;
    void Execute() override;

    /// Free bag slots that the next talk needs.
    int needEmptyInventorySlot = 0;
    /// A listener that code adds hears one talk.
    Event<> OnInteracted;

private:
    Ref<NPCQuestScript> questScript;
};

} // namespace quellora
