/*
 * Runs a daily delivery duty: bags are dropped in an area, washed bags are handed to mailboxes by
 * colour, and the last delivery ends the duty for the day. The mailbox checks a bag and reports it
 * to the system, which lowers the spawner's count and, once the story is far enough, has the
 * spawner put out a stack of money. The stack pays the player, reports back and removes itself.
 * Flags in the save slot's daily list let a reload tell a finished duty from an open one. At the
 * day change the system judges the day that ends before it clears its own state.
 */
#include "game/story/money/money_laundry_system.h"

#include "engine/base/random.h"
#include "engine/render/effects/particle_system.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/core/utility/generic_area_boundary_script.h"
#include "game/items/item_data.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/side/quest_money_laundering_scene_instance.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

using Story = QuestMoneyLaunderingSceneInstance;

OfflineDataManager& Store() { return *OfflineDataManager::Instance(); }
// A reference into the slot, so a flag added through it is in the slot's data at once, without a
// gathering step.
std::vector<std::string>& DailyFlags() { return Store().slot.dailyStringList; }

/// The store refuses it in the tutorial and while the shop is open.
void RequestSave(bool gatherFirst) { Store().SaveAllData({.getAllData = gatherFirst}); }

} // namespace

REGISTER_COMPONENT(MoneyBagSawpner);
REGISTER_COMPONENT(MoneyLaundrySystem);
REGISTER_COMPONENT(MoneyBagMailbox);
REGISTER_COMPONENT(MoneyStack);

void MoneyBagSawpner::Describe(Fields& fields) {
    using Self = MoneyBagSawpner;
    fields.Required("moneyBag", moneyBag);
    fields.Required("moneyStackPrefab", moneyStackPrefab);
    fields.Value("minMoneySpawn", minMoneySpawn);
    fields.Value("maxMoneySpawn", maxMoneySpawn);
    fields.Required("spawnArea", spawnArea);
    fields.Required("moneyStackSpawnPos", moneyStackSpawnPos);
    fields.Operation("OnDayChange", &Self::OnDayChange);
    fields.Operation("CleanAllSpawnedMoney", &Self::CleanAllSpawnedMoney);
    fields.Operation("SpawnMoneyStack", &Self::SpawnMoneyStack);
    fields.Operation("RemoveMoneyBag", &Self::RemoveMoneyBag);
    fields.Operation("RemoveMoneyStack", &Self::RemoveMoneyStack);
}

// Leaves nothing of the previous day behind, even when the new drop cannot be made because the
// bag's template or the area is missing.
void MoneyBagSawpner::OnDayChange() {
    if (!_spawnedMoneyBag.empty()) CleanAllSpawnedMoney();
    if (_spawnedMoneyStack) _spawnedMoneyStack->GetEntity()->Destroy();
    _spawnedMoneyStack = nullptr;

    const Entity* original = moneyBag ? moneyBag->TemplateObject() : nullptr;
    if (!original || !spawnArea) return;
    // The upper bound is left out of the draw, so the + 1 lets maxMoneySpawn itself come up: 2 and
    // 4 give 2, 3 or 4 bags.
    const int count = Random().Range(minMoneySpawn, maxMoneySpawn + 1);
    for (int i = 0; i < count; ++i) {
        Entity* copy = Instantiate(original, spawnArea->GetRandomPosWithinBoundary(), Quat(1, 0, 0, 0), entity);
        auto* bag = copy->Get<MoneyBag>();
        // A template without a MoneyBag would fail for each further copy too, so the drop ends
        // here. Bags already made stay listed and counted.
        if (!bag) {
            copy->Destroy();
            return;
        }
        // The draw stops below ColorCodeCount, so the enumerator that only counts the colours is
        // not passed on.
        bag->SpawnMoney(Random().Range(0, int(MailboxColorCode::ColorCodeCount)));
        _spawnedMoneyBag.push_back(bag);
        // Set within the loop so that an early return still leaves the count equal to the list.
        // Later the two part: a delivery lowers the count but does not shorten the list.
        _spawnedMoneyCount = static_cast<int>(_spawnedMoneyBag.size());
    }
}

void MoneyBagSawpner::CleanAllSpawnedMoney() {
    for (const Ref<MoneyBag>& bag : _spawnedMoneyBag) {
        // The list keeps its references to delivered bags, whose entities may be gone already, so
        // each one is tested first.
        if (bag) bag->GetEntity()->Destroy();
    }
    _spawnedMoneyBag.clear();
    _spawnedMoneyCount = 0;
}

void MoneyBagSawpner::SpawnMoneyStack() {
    if (!moneyStackPrefab || !moneyStackSpawnPos) return;
    Entity* stack = Instantiate(moneyStackPrefab.Get(), moneyStackSpawnPos->Position(), Quat(1, 0, 0, 0), entity);
    // Remembered so that the next day change can remove a stack that was not taken.
    _spawnedMoneyStack = stack->Get<MoneyStack>();
}

void MachinePenalty::Describe(Fields& fields) {
    fields.Value("x", x);
    fields.Value("y", y);
}

void MoneyLaundrySystem::Describe(Fields& fields) {
    using Self = MoneyLaundrySystem;
    fields.Required("moneyBagSpawner", moneyBagSpawner);
    fields.Value("randomQuestPenalty", randomQuestPenalty);
    fields.Value("randomDefaultPenalty", randomDefaultPenalty);
    fields.Operation("OnDayChange", &Self::OnDayChange);
    fields.Operation("MoneyStackTaken", &Self::MoneyStackTaken);
}

void MoneyLaundrySystem::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] { Initialize(); });
}

// Picks the day up again from the saved flags. A finished duty brings back at most the stack, and
// an unfinished one gets a new set of bags once step 10 is claimed.
void MoneyLaundrySystem::Initialize() {
    // Never saved reads as -1, so the first counted day brings the counter to 0.
    _moneyLaunderingFinishCounter = static_cast<int>(Store().LoadGenericFloatWithId(kFinishCounterKey));
    IsFinsihLaundering = Contains(DailyFlags(), HAS_DONE_MONEY_LAUNDERING_TODAY);
    if (IsFinsihLaundering) {
        if (CanSpawnMoneyStack()) moneyBagSpawner->SpawnMoneyStack();
    } else if (Story::IsStepClaimed(10)) {
        // This is the spawner's day change, not the system's own, so loading a game neither counts
        // a day nor breaks machines.
        moneyBagSpawner->OnDayChange();
    }
}

// Called by the mailbox once for each bag it accepts. A single wrong bag marks the whole day, and
// later correct ones do not undo it.
void MoneyLaundrySystem::MoneyDelivered(MoneyBag*, bool isCorrect) {
    if (!isCorrect) HasWrongDelivery = true;
    // Read before the count is lowered. With three bags the calls see 3, 2 and 1, and only the
    // third goes on to finish the duty.
    const bool wasLast = moneyBagSpawner->SpawnedMoneyBag() == 1;
    moneyBagSpawner->RemoveMoneyBag();
    if (!wasLast) return;
    IsFinsihLaundering = true;
    AddOnce(DailyFlags(), std::string(HAS_DONE_MONEY_LAUNDERING_TODAY));
    if (CanSpawnMoneyStack()) moneyBagSpawner->SpawnMoneyStack();
    RequestSave(false);
    if (auto* story = Story::IfBetween(9)) story->DeliverMoneyBagQ10();
}

bool MoneyLaundrySystem::CanSpawnMoneyStack() const {
    return Story::IsStepClaimed(12) && !Contains(DailyFlags(), HAS_TAKE_MONEY_STACK_TODAY);
}

void MoneyLaundrySystem::MoneyStackTaken() {
    // The stack destroys itself after its delay, so the spawner must let go of it and not destroy
    // it at a day change in between.
    moneyBagSpawner->RemoveMoneyStack();
    AddOnce(DailyFlags(), std::string(HAS_TAKE_MONEY_STACK_TODAY));
    // Gathered, so that the stack's money is stored with the flag that keeps it from coming back.
    RequestSave(true);
}

// The default {1, 3} breaks one or two machines and {1, 2} exactly one. Without a laundry in the
// scene nothing happens.
void MoneyLaundrySystem::BreakMachines(const MachinePenalty& penalty) {
    if (auto* laundry = LaundryManager::Existing()) laundry->DestroyMachineInLaundry(penalty.x, penalty.y);
}

// Does nothing until step 10 is claimed. From then until step 11 is claimed the days are counted
// and a skipped duty is punished; afterwards only a wrong delivery is.
void MoneyLaundrySystem::OnDayChange() {
    if (!Story::IsStepClaimed(10)) return;
    if (!Story::IsStepClaimed(11)) {
        ++_moneyLaunderingFinishCounter;
        Store().SaveGenericFloatWithId(kFinishCounterKey, static_cast<float>(_moneyLaunderingFinishCounter));
        // Starting from -1, the seventh counted day reaches 6. The test is >=, so the story is
        // told again on each later day until step 11 is claimed.
        if (_moneyLaunderingFinishCounter >= kDaysToFinishDuty) {
            if (auto* story = StoryReferenceManager::GetStoryInstance<Story>()) story->WaitForSixDayQ11();
        }
    }
    moneyBagSpawner->OnDayChange();
    if (IsFinsihLaundering) {
        if (HasWrongDelivery) {
            ShowNotice("top-popup-wrong-delivery-money-bag");
            BreakMachines(Story::IsStepClaimed(11) ? randomDefaultPenalty : randomQuestPenalty);
        }
    } else if (!Story::IsStepClaimed(11)) {
        ShowNotice("top-popup-not-doing-money-laundering");
        BreakMachines(randomQuestPenalty);
    }
    // Cleared last, because the checks above still need the results of the day that ends.
    IsFinsihLaundering = false;
    HasWrongDelivery = false;
}

void MoneyBagMailbox::Describe(Fields& fields) {
    fields.Value("colorCode", colorCode);
    fields.Operation("OnMoneyGiven", &MoneyBagMailbox::OnMoneyGiven);
}

// Refused bags stay with the player. The state is tested before the colour, so an unwashed bag
// gets its own notice whichever mailbox it is offered to.
void MoneyBagMailbox::OnMoneyGiven(Entity* given) {
    MoneyBag* bag = given ? given->Get<MoneyBag>() : nullptr;
    if (!bag) return;
    if (bag->State() != MoneyBagState::Washed) return ShowNotice("top-popup-cant-put-dirty-money-bag");
    const bool isRightColour = bag->ColorCode() == colorCode;
    // Between steps 9 and 10 a wrong colour is turned away with a hint. Outside that stretch it is
    // accepted and reported as a wrong delivery, to be paid for at the day change.
    if (!Story::IsStepClaimed(10) && Story::IsStepClaimed(9) && !isRightColour) {
        return ShowNotice("popup-wrong-mail-box-target");
    }
    // Reported while the bag still exists; only then is it destroyed in the player's hand, and
    // only if the hand still holds this very item.
    if (auto* system = MoneyLaundrySystem::Existing()) system->MoneyDelivered(bag, isRightColour);
    if (auto* hand = PickupPlaceScript::Existing(); hand && hand->GetCurrHeldItem() == given)
        hand->DestroyCurrHeldItem();
}

void MoneyStack::Describe(Fields& fields) {
    using Self = MoneyStack;
    fields.Value("moneyType", moneyType);
    fields.Value("useFixedValue", useFixedValue);
    fields.Value("moneyValue", moneyValue);
    fields.Value("minMoneyValue", minMoneyValue);
    fields.Value("maxMoneyValue", maxMoneyValue);
    fields.Value("interactFX", interactFX);
    fields.Required("visual", visual);
    fields.Value("_despawnDelay", _despawnDelay);
    fields.Operation("OnInteract", &Self::OnInteract);
}

// The money is added before the system is told, because MoneyStackTaken saves at once and the save
// must include it.
void MoneyStack::OnInteract() {
    const float amount = useFixedValue ? moneyValue : Random().Range(minMoneyValue, maxMoneyValue);
    GameManager::Instance()->AddCurrency(moneyType, amount);
    // Only the visual goes now. The entity lives on for _despawnDelay so that the effect has time
    // to play.
    visual->SetActive(false);
    if (auto* system = MoneyLaundrySystem::Existing()) system->MoneyStackTaken();
    DespawnMoneyStack();
}

void MoneyStack::DespawnMoneyStack() {
    if (interactFX) interactFX->Play();
    After(_despawnDelay, [this] { entity->Destroy(); });
}

} // namespace quellora
