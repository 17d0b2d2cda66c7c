/*
 * Lets objects in a scene appear once quests are claimed, be used once in a game, ask for room in
 * the bag or hand out quest items. Claims are read from the quest manager where there is one and
 * otherwise from the save, and checks made at the start first wait until the game or the save is
 * ready. Only the activator goes on listening for later claims; the checker looks at the start or
 * when asked. Used objects are remembered by id in the save slot, while the bag requirement of a
 * trigger lives only in its component.
 */
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/core/objects_to_activate_deactivate.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_items.h"
#include "game/story/quests/quest_manager.h"

// Components that tie objects to quests without a chapter. Only content uses them.
namespace quellora {
namespace {

/// The menu has no quest manager, and goes by the save.
bool IsClaimedHereOrInSave(const std::string& id) {
    if (QuestManager::HasInstance()) return QuestManager::IsClaimed(id);
    const Quest_Data* saved = FindBy(OfflineDataManager::Instance()->slot.questDataList, &Quest_Data::questID, id);
    // A quest without an entry in the save counts as unclaimed.
    return saved && saved->isClaimed;
}

bool AreAllClaimed(const std::vector<std::string>& ids) {
    // An empty list counts as all claimed.
    return std::all_of(ids.begin(), ids.end(), IsClaimedHereOrInSave);
}

/// Switches objects once a quest, any of several or all of them are claimed, and never back.
class QuestCompleteGameobjectActivator final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("checkMultipleQuests", checkMultipleQuests);
        fields.Value("questID", questID);
        fields.Value("checkMultipleUsingAnd", checkMultipleUsingAnd);
        fields.Value("multipleQuestID", multipleQuestID);
        fields.Value("objects", objects);
    }

private:
    // Evaluate may run well after the start, as it waits for the game or the save. Until then the
    // objects stay in the state set here.
    void OnCreate() override { objects.DeactivateAllObjects(); }

    void OnStart() override {
        // This return ends the method, so the routine below runs only where there is no game
        // manager, and waits for the save file instead.
        if (GameManager::HasInstance()) return GameManager::WaitUntilInitialize(this, [this] { Evaluate(); });
        StartRoutine([this]() -> Routine {
            co_await Until([] { return OfflineDataManager::Instance()->hasFinishedLoadSaveFile; });
            Evaluate();
        });
    }

    bool IsMet() const {
        if (!checkMultipleQuests) return IsClaimedHereOrInSave(questID);
        // With an empty list this is met at once, while the any_of below is never met.
        if (checkMultipleUsingAnd) return AreAllClaimed(multipleQuestID);
        return std::any_of(multipleQuestID.begin(), multipleQuestID.end(), IsClaimedHereOrInSave);
    }

    /// Only a claim of one of its own quests can switch the objects.
    bool IsOwnClaim(const std::string& id) const {
        return checkMultipleQuests ? Contains(multipleQuestID, id) : id == questID;
    }

    void Evaluate() {
        objects.ActivateDeactivateObjects(IsMet());
        // Listening is needed only while the switch is still to come, and without a manager there
        // is no event to listen to.
        if (IsMet() || !QuestManager::HasInstance()) return;
        QuestManager::Existing()->OnQuestClaimed.Add(this, [this](const std::string& id) {
            // If A and B are both needed and A is claimed first, A passes the first test but fails
            // the second, and the listener stays for B. IsMet reads the state afresh, so a claim
            // must be recorded before its event is raised.
            if (!IsOwnClaim(id) || !IsMet()) return;
            objects.ActivateDeactivateObjects(true);
            // The switch happens once, so the listener goes with it. Nothing here uses the
            // captured pointer after the removal.
            QuestManager::Existing()->OnQuestClaimed.Remove(this);
        });
    }

    bool checkMultipleQuests = false;
    std::string questID;
    bool checkMultipleUsingAnd = false;
    std::vector<std::string> multipleQuestID;
    ObjectsToActivateDeactivate objects;
};

/// Shows objects if all its quests are claimed, at the start or when asked.
class QuestDoneChecker final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Value("checkOnStart", checkOnStart);
        fields.Value("questToCheckIsCompleted", questToCheckIsCompleted);
        fields.Value("gameobjectsToActivate", gameobjectsToActivate);
        fields.Operation("CheckQuestsCompleted", &QuestDoneChecker::CheckQuestsCompleted);
    }

    // Sets the objects either way, so asking while one of the quests is unclaimed hides them. An
    // empty list shows them.
    void CheckQuestsCompleted() { SetAllActive(gameobjectsToActivate, AreAllClaimed(questToCheckIsCompleted)); }

private:
    void OnStart() override {
        // Without checkOnStart the objects keep the state that the scene gave them until the
        // operation is called.
        if (checkOnStart) GameManager::WaitUntilInitialize(this, [this] { CheckQuestsCompleted(); });
    }

    bool checkOnStart = false;
    std::vector<std::string> questToCheckIsCompleted;
    std::vector<Ref<Entity>> gameobjectsToActivate;
};

/// Objects that are there until they have been used once in this game.
class QuestUniqueInteractableChecker final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("interactableID", interactableID);
        fields.Value("objectsToActivate", objectsToActivate);
        fields.Operation("InteractAndDisableGameobjects",
                         &QuestUniqueInteractableChecker::InteractAndDisableGameobjects);
    }

    void InteractAndDisableGameobjects() {
        SetAllActive(objectsToActivate, false);
        // Components that share an id are used up together, but another one hides its objects only
        // when it is next enabled.
        AddOnce(Used(), interactableID);
    }

private:
    static std::vector<std::string>& Used() { return OfflineDataManager::Instance()->slot.uniqueQuestInteractableList; }

    // Checked at every enabling and not just at the start, so objects that were used up stay
    // hidden when the component is switched off and on.
    void OnEnable() override {
        GameManager::WaitUntilInitialize(
            this, [this] { SetAllActive(objectsToActivate, !Contains(Used(), interactableID)); });
    }

    std::string interactableID;
    std::vector<Ref<Entity>> objectsToActivate;
};

/// An interaction whose first use may need room in the bag.
class OnTriggerEnterEventQuest final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Value("genericEvent", genericEvent);
        fields.Value("needEmptyInventorySlot", needEmptyInventorySlot);
        fields.Operation("SetNeedEmptyInventorySlot", [this](int slot) { needEmptyInventorySlot = slot; });
    }

private:
    void OnExecute() override {
        if (!HasBagRoomOrTell(needEmptyInventorySlot)) return;
        // Room is asked only until one use has succeeded; a refused use leaves the need as it was.
        // The reset comes before the event, so that a listener can call SetNeedEmptyInventorySlot
        // for the next use without having its value wiped.
        needEmptyInventorySlot = 0;
        genericEvent.Invoke();
    }

    Event<> genericEvent;
    int needEmptyInventorySlot = 0;
};

/// Puts items into the quest bag, whatever the player holds.
class OnTriggerGetQuestItem final : public TriggerEventBaseClass {
public:
    void Describe(Fields& fields) override {
        TriggerEventBaseClass::Describe(fields);
        fields.Value("itemsToAdd", itemsToAdd);
        fields.Value("OnInteracted", OnInteracted);
    }

    void Execute() override {
        TriggerEventBaseClass::Execute();
        for (const ItemToAddRemove& item : itemsToAdd) item.AddTo(AddItemToEnum::QuestBag);
        // Raised after the items have been handed over, so that what content attaches here can
        // build on them.
        OnInteracted.Invoke();
    }

private:
    std::vector<ItemToAddRemove> itemsToAdd;
    Event<> OnInteracted;
};

} // namespace

REGISTER_COMPONENT(QuestCompleteGameobjectActivator);
REGISTER_COMPONENT(QuestDoneChecker);
REGISTER_COMPONENT(QuestUniqueInteractableChecker);
REGISTER_COMPONENT(OnTriggerEnterEventQuest);
REGISTER_COMPONENT(OnTriggerGetQuestItem);

} // namespace quellora
