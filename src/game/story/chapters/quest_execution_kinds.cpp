/*
 * Carries out the small actions that quest content attaches to a step: giving and taking items,
 * choosing between lists, changing a hand-over, and walking or teleporting characters and objects.
 * Describe binds a class's fields to content and Execute acts on them. DayNightExecution and
 * HaventStartedOrOnGoingExecution hold further lists and pass the same params on, so executions
 * can nest. The give-item and pay-money kinds share the lookup and the switching of
 * InteractionChangeExecution. NPCMoveExecution goes on past its own Execute, since its callback
 * runs another list once the character arrives.
 */
#include "game/core/clock/day_night_manager.h"
#include "game/items/item_data.h"
#include "game/player/interaction/generic_triggers.h"
#include "game/player/interaction/on_trigger_give_item.h"
#include "game/story/chapters/quest_execution.h"
#include "game/story/givers/npc_controller_script.h"
#include "game/story/givers/npc_quest_script.h"
#include "game/story/givers/npc_quest_utility.h"
#include "game/story/quests/quest_items.h"
#include "game/story/quests/quest_manager.h"

// The kinds of execution that content can name. One that lacks its character or place does nothing.
namespace quellora {
namespace {

// Additions are handled before removals, so an item named in both lists is added and then removed.
// AddTo gets each entry's own addItemTo, so one list can send its items to different places. An
// empty list is skipped.
class AddRemoveItemExecution final : public BaseQuestExecution {
public:
    void Describe(Fields& fields) override {
        fields.Value("itemsToAdd", itemsToAdd);
        fields.Value("itemsToRemove", itemsToRemove);
    }

    void Execute(const QuestExecutionParams&) override {
        for (const ItemToAddRemove& item : itemsToAdd) item.AddTo(item.addItemTo);
        for (const ItemToAddRemove& item : itemsToRemove) item.Remove();
    }

private:
    std::vector<ItemToAddRemove> itemsToAdd;
    std::vector<ItemToAddRemove> itemsToRemove;
};

// The time is read when Execute runs, so the same execution can take another branch later.
// allOtherTimeExecution is a fallback, not an addition: at night it runs if nightExecution is
// empty, and is left out as soon as nightExecution holds something.
class DayNightExecution final : public BaseQuestExecution {
public:
    void Describe(Fields& fields) override {
        fields.Value("allOtherTimeExecution", allOtherTimeExecution);
        fields.Value("dayExecution", dayExecution);
        fields.Value("nightExecution", nightExecution);
    }

    void Execute(const QuestExecutionParams& params) override {
        const QuestExecutionList& own = DayNightManager::Instance()->IsNight() ? nightExecution : dayExecution;
        (own.IsEmpty() ? allOtherTimeExecution : own).Executes(params);
    }

private:
    QuestExecutionList allOtherTimeExecution;
    QuestExecutionList dayExecution;
    QuestExecutionList nightExecution;
};

// Branches on the quest in params.questID, not on one named in content, so the same set-up works
// for whichever quest runs it. There is no fallback here: if the chosen list is empty, the other
// one is not tried.
class HaventStartedOrOnGoingExecution final : public BaseQuestExecution {
public:
    void Describe(Fields& fields) override {
        fields.Value("haventStartedExecution", haventStartedExecution);
        fields.Value("onGoingExecution", onGoingExecution);
    }

    void Execute(const QuestExecutionParams& params) override {
        const bool isStarted = QuestManager::Instance()->IsQuestStarted(params.questID);
        (isStarted ? onGoingExecution : haventStartedExecution).Executes(params);
    }

private:
    QuestExecutionList haventStartedExecution;
    QuestExecutionList onGoingExecution;
};

/// What the two hand-overs share: each is a character's, or stands alone.
class InteractionChangeExecution : public BaseQuestExecution {
public:
    void Describe(Fields& fields) override {
        fields.Value("isSetActiveStateInteractable", isSetActiveStateInteractable);
        fields.Value("newActiveStateInteractableTo", newActiveStateInteractableTo);
    }

protected:
    // Takes a pointer to a member of NPCQuestUtility, so that one lookup serves both kinds of
    // interaction. The character's own interaction wins; the standalone one is returned when there
    // is no character, no questUtility, or an empty reference in it. Null comes back when neither
    // exists, and both Execute methods stop on it.
    template <class Interaction>
    Interaction* Find(Ref<Interaction> NPCQuestUtility::*own, Interaction* standalone) const {
        Interaction* found = npc && npc->questUtility ? (*npc->questUtility.*own).Get() : nullptr;
        return found ? found : standalone;
    }

    /// A character decides for itself, by the state of its quest.
    void Switch(Component& interaction, void (NPCQuestScript::*refresh)()) const {
        // With the flag off the active state stays as it was, while the caller can still change
        // what the interaction asks for.
        if (!isSetActiveStateInteractable) return;
        // newActiveStateInteractableTo counts only without a character. With one, its questScript
        // must be set, because the refresh is called on it without a test.
        if (npc) {
            (*npc->questScript.*refresh)();
        } else {
            interaction.SetActive(newActiveStateInteractableTo);
        }
    }

    // Protected because each derived kind describes it under a field name of its own,
    // npcWithGiveItemInteraction or npcWithPayMoneyInteraction.
    Ref<NPCControllerScript> npc;

private:
    bool isSetActiveStateInteractable = false;
    bool newActiveStateInteractableTo = false;
};

class GiveItemInteractionChangeExecution final : public InteractionChangeExecution {
public:
    void Describe(Fields& fields) override {
        InteractionChangeExecution::Describe(fields);
        fields.Value("npcWithGiveItemInteraction", npc);
        fields.Value("giveItemInteraction", giveItemInteraction);
        fields.Value("changeRequiredItems", changeRequiredItems);
        fields.Value("requiredItems", requiredItems);
        fields.Value("changeRequiredItemProperties", changeRequiredItemProperties);
        fields.Value("requiredItemProperties", requiredItemProperties);
    }

    void Execute(const QuestExecutionParams&) override {
        OnTriggerGiveItem* interaction = Find(&NPCQuestUtility::giveItemInteraction, giveItemInteraction.Get());
        if (!interaction) return;
        // Comes before the requirements are written, so the values below are set after whatever
        // the refresh does to the interaction.
        Switch(*interaction, &NPCQuestScript::RefreshCurrOngoingQuestGiveItem);
        // Replaces the whole list and merges nothing: with the flag on and an empty requiredItems,
        // the interaction ends up with no required items.
        if (changeRequiredItems) interaction->requiredItems = requiredItems;
        // Properties left by an earlier step are dropped even when changeRequiredItemProperties is
        // off, whereas the required items stay until their own flag is set.
        interaction->requiredItemProperties.clear();
        if (changeRequiredItemProperties) interaction->requiredItemProperties = requiredItemProperties;
    }

private:
    Ref<OnTriggerGiveItem> giveItemInteraction;
    bool changeRequiredItems = false;
    std::vector<Ref<BuildItem>> requiredItems;
    bool changeRequiredItemProperties = false;
    std::vector<std::string> requiredItemProperties;
};

class PayMoneyInteractionChangeExecution final : public InteractionChangeExecution {
public:
    void Describe(Fields& fields) override {
        InteractionChangeExecution::Describe(fields);
        fields.Value("npcWithPayMoneyInteraction", npc);
        fields.Value("payMoneyInteraction", payMoneyInteraction);
        fields.Value("changeMoneyValue", changeMoneyValue);
        fields.Value("type", type);
        fields.Value("valueNeeded", valueNeeded);
        fields.Value("usePercentage", usePercentage);
        fields.Value("valuePercentage", valuePercentage);
    }

    void Execute(const QuestExecutionParams&) override {
        OnTriggerPayMoney* interaction = Find(&NPCQuestUtility::payMoneyInteraction, payMoneyInteraction.Get());
        if (!interaction) return;
        Switch(*interaction, &NPCQuestScript::RefreshCurrOngoingQuestPayMoney);
        // The four values below change together or not at all. With the flag on, a field that
        // content leaves out is written with its default: valueNeeded 500 alone gives payNeeded
        // 500, isPercentage false and payPercentage 0.
        if (!changeMoneyValue) return;
        interaction->type = type;
        interaction->payNeeded = valueNeeded;
        interaction->isPercentage = usePercentage;
        interaction->payPercentage = valuePercentage;
    }

private:
    Ref<OnTriggerPayMoney> payMoneyInteraction;
    bool changeMoneyValue = false;
    MoneyType type = MoneyType::Lp;
    float valueNeeded = 0;
    bool usePercentage = false;
    float valuePercentage = 0;
};

class NPCMoveExecution final : public BaseQuestExecution {
public:
    void Describe(Fields& fields) override {
        fields.Value("npc", npc);
        fields.Value("moveToTrans", moveToTrans);
        fields.Value("reactivateInteractionTrigger", reactivate.interactionTrigger);
        fields.Value("reactivateGiveItemInteraction", reactivate.giveItemInteraction);
        fields.Value("reactivatePayMoneyInteraction", reactivate.payMoneyInteraction);
        fields.Value("reactivateLookAtPlayerDetector", reactivate.lookAtPlayerDetector);
        fields.Value("onNPCArrived", onNPCArrived);
        fields.Value("onNPCArrivedExecution", onNPCArrivedExecution);
    }

    void Execute(const QuestExecutionParams& params) override {
        if (!npc || !moveToTrans) return;
        npc->SetActive(true);
        // The arrival can come after Execute has returned, so params is captured by value, and the
        // execution itself through a Ref that is tested first. If the execution is gone by then,
        // neither the event nor the list runs.
        npc->MoveToTarget(*moveToTrans, reactivate, [self = Ref<NPCMoveExecution>(this), params] {
            if (!self) return;
            self->onNPCArrived.Invoke();
            self->onNPCArrivedExecution.Executes(params);
        });
    }

private:
    Ref<NPCControllerScript> npc;
    Ref<Entity> moveToTrans;
    NPCActivation reactivate;
    Event<> onNPCArrived;
    QuestExecutionList onNPCArrivedExecution;
};

/// Does not move the player: the chapter's TeleportPlayer does.
class TeleportGameObjectExecution final : public BaseQuestExecution {
public:
    void Describe(Fields& fields) override {
        fields.Value("objectTeleported", objectTeleported);
        fields.Value("teleportTo", teleportTo);
        fields.Value("activateQuestInteraction", activate.interactionTrigger);
        fields.Value("activateGiveItemInteraction", activate.giveItemInteraction);
        fields.Value("activatePayMoneyInteraction", activate.payMoneyInteraction);
        fields.Value("activateLookAtPlayerDetector", activate.lookAtPlayerDetector);
    }

    void Execute(const QuestExecutionParams&) override {
        if (!objectTeleported || !teleportTo) return;
        objectTeleported->SetActive(true);
        // A character is moved by TeleportNPC, which also takes the activation flags; for a plain
        // object those flags have no effect. An object tagged Player that is no character has been
        // activated above but keeps its pose.
        if (auto* character = objectTeleported->Get<NPCControllerScript>()) {
            character->TeleportNPC(*teleportTo, activate);
        } else if (!objectTeleported->HasTag("Player")) {
            objectTeleported->SetPose(teleportTo->Position(), teleportTo->Rotation());
        }
    }

private:
    Ref<Entity> objectTeleported;
    Ref<Entity> teleportTo;
    NPCActivation activate;
};

} // namespace

// InteractionChangeExecution has no line here, being only the base of two kinds. A new kind needs
// a line as well as its class.
REGISTER_TYPE(AddRemoveItemExecution);
REGISTER_TYPE(DayNightExecution);
REGISTER_TYPE(HaventStartedOrOnGoingExecution);
REGISTER_TYPE(GiveItemInteractionChangeExecution);
REGISTER_TYPE(PayMoneyInteractionChangeExecution);
REGISTER_TYPE(NPCMoveExecution);
REGISTER_TYPE(TeleportGameObjectExecution);

} // namespace quellora
