/*
 * Runs the shop's first day as a chain of quests, Story0-1 to Story0-15, then starts the PC
 * chapter. Gameplay asks IfStepOpen for the chapter and calls the step's method, which hands the
 * quest in or counts towards it, and then opens a lesson or brings on a customer. Machines can be
 * placed before their step opens, so those are counted apart and replayed later, while the markers
 * follow whatever crate or machine is left. QuestManager holds the claims and the isInTutorial
 * flag that these tests read.
 */
#include "game/story/chapters/quest_tutorial_scene_instance.h"

#include "game/items/item_data.h"
#include "game/items/world/pickables_script.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/customers/laundry_customer.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/laundry/machines/basket_machine.h"
#include "game/phone/deliveries/delivery_crate.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/smartphone_system.h"
#include "game/player/hands/pickup_place_script.h"
#include "game/sdk/velkor_sdk_handler.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/story/quests/quest_markable_script.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {
namespace {

/// Seconds for a table's minigame to close before the next page of the lesson opens.
constexpr float kPopUpDelayAfterMinigame = 0.8f;
// Seconds between the last hand-over of laundry and the end of the shift.
constexpr float kShiftEndDelay = 0.5f;

/// Also when it was shown before.
void Teach(OneTimePopUpTypeEnum lesson) { ShowTutorial(lesson, {}, {}, true); }

/// Once one crate is open, the marker moves on to the one still closed, rather than staying over a machine.
void PointAtAClosedCrate() {
    const auto* stories = StoryReferenceManager::Existing();
    QuestMarkableScript* place = stories ? stories->GetMarkablePos(QuestMarkableIDEnum::ch0CrateArea) : nullptr;
    if (!place || !DeliverySystem::Existing()) return;
    for (const DeliveryOrder& order : DeliverySystem::Existing()->Orders()) {
        // An order whose crate has not been spawned, or is gone, is passed over like an opened
        // one. If no shut crate is found, the marker stays where it was.
        if (!order.spawnedCrate || order.spawnedCrate->IsOpened()) continue;
        const Vec3 crate = order.spawnedCrate->Position();
        // Only x and z follow the crate, and the height stays the marker's own: a crate at (3, 0,
        // 5) and a marker at height 2 give (3, 2, 5).
        place->GetEntity()->SetPosition({crate.x, place->Position().y, crate.z});
        return;
    }
}

// A machine in the state NotActive is taken to stand on the wrong floor. An item without a
// BasketMachine never counts as misplaced.
bool IsOnWrongFloor(const Entity& item) {
    const auto* machine = item.Get<BasketMachine>();
    return machine && machine->CurrState() == MachineStateEnum::NotActive;
}

/// A washer or dryer out of its crate that still has to be carried to its floor, the nearest to the player first.
const Entity* MachineLeftToCarry() {
    const auto* hands = PickupPlaceScript::Existing();
    // With something in the hands there is no machine to point at, which sends the marker back to
    // the floor where machines belong.
    if (!hands || hands->GetCurrHeldItem()) return nullptr;
    const Vec3 player = hands->GetEntity()->Position();
    const Entity* nearest = nullptr;
    for (const BasketMachine* machine : FindComponents<BasketMachine>()) {
        const Entity& item = *machine->GetEntity();
        const auto* pickable = item.Get<PickablesScript>();
        // Keeps machines that are not placed yet and those placed where they cannot work. One
        // without a PickablesScript cannot be carried and is left out.
        if (!pickable || (pickable->IsPlaced() && !IsOnWrongFloor(item))) continue;
        if (!nearest || glm::distance(item.Position(), player) < glm::distance(nearest->Position(), player))
            nearest = &item;
    }
    return nearest;
}

} // namespace

REGISTER_COMPONENT(QuestTutorialSceneInstance);
REGISTER_COMPONENT(QuestTutorialPcSceneInstance);

QuestTutorialSceneInstance* QuestTutorialSceneInstance::IfStepOpen(std::string_view questID) {
    if (!QuestManager::InTutorial() || QuestManager::IsClaimed(questID)) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialSceneInstance>();
}

bool QuestTutorialSceneInstance::KeepsInPlace(const Entity& placedItem) {
    return QuestManager::InTutorial() && !IsOnWrongFloor(placedItem);
}

void QuestTutorialSceneInstance::Describe(Fields& fields) {
    using Self = QuestTutorialSceneInstance;
    BaseStorySceneInstance::Describe(fields);
    fields.Value("Q2CrateItems", Q2CrateItems);
    fields.Required("indicatorWasherQ6", indicatorWasherQ6);
    fields.Required("indicatorDryerQ7", indicatorDryerQ7);
    fields.Required("indicatorCustQ12", indicatorCustQ12);
    fields.Operation("SetIsInTutorial", &Self::SetIsInTutorial);
    fields.Operation("Q1SpawnCrate", &Self::Q1SpawnCrate);
    fields.Operation("DoneQ15", &Self::DoneQ15);
}

void QuestTutorialSceneInstance::InitializeStory(std::string questID) {
    // A second call must not set the tutorial flag again, since it may have changed since the
    // first.
    if (IsInitialized()) return;
    // Its reward, noted apart, still tells when the quest list of a damaged save does not: otherwise that save would
    // go back into the tutorial, where nothing is saved.
    const bool isFinished =
        QuestManager::IsClaimed("Story0-15") || QuestManager::Instance()->IsRewardRedeemed("Story0-15");
    // The flag and the chapter's objects are settled before the base class starts the story, so
    // that whatever it starts finds them in their final state.
    SetIsInTutorial(!isFinished);
    ActivateObjectsAfterChapterComplete(isFinished);
    BaseStorySceneInstance::InitializeStory(std::move(questID));
}

void QuestTutorialSceneInstance::SetIsInTutorial(bool value) { QuestManager::Instance()->isInTutorial = value; }

void QuestTutorialSceneInstance::CompleteStep(const std::string& questID) {
    StartAndAutoCompleteQuest(questID);
    // The step that follows may be done already: a customer who has waited long enough comes back unasked.
    QuestManager::Instance()->MarkQuestChain("Story0");
}

void QuestTutorialSceneInstance::Q1SpawnCrate() {
    if (auto* deliveries = DeliverySystem::Existing()) {
        // Item i is delivered at fixed position i, so fixSpawnPosition needs at least as many
        // entries as Q2CrateItems.
        for (std::size_t i = 0; i < Q2CrateItems.size(); ++i)
            deliveries->AddItemOnDelivery(Q2CrateItems[i], 0, {}, deliveries->fixSpawnPosition.at(i));
    }

    if (VelkorSDKHandler::HasInstance()) VelkorSDKHandler::Existing()->TrackUserMetric("start_tutorial");
}

void QuestTutorialSceneInstance::OnUpdate() {
    if (IfStepOpen("Story0-2")) PointAtAClosedCrate();
}

void QuestTutorialSceneInstance::OpenCrateProgressQ2() {
    // Until the count is full, an opened crate only moves the marker on. What follows runs once,
    // with the crate that completes the step.
    if (!CountTowards("Story0-2")) return PointAtAClosedCrate();
    // Placed machines cannot be lifted in the tutorial, so those placed early must be able to finish the next step.
    QuestManager::Instance()->StartQuest("Story0-3");
    // Replays the early placements as progress: with 2 machines placed before, the step is counted
    // twice. The test for a claim stops the loop as soon as the step is done, so surplus machines
    // do not hand it in again.
    for (int i = 0; i < washerDryerPlacedBeforeQ3 && !QuestManager::IsClaimed("Story0-3"); ++i)
        PlaceWasherDryerProgressQ3();
    PointAtWhatIsLeftToCarry();
    Teach(OneTimePopUpTypeEnum::Ch0PopupPlaceItem);
}

void QuestTutorialSceneInstance::ItemPlaced(const Entity& item) {
    // Story0-2 decides where the machine counts: before its claim it is only remembered for the
    // replay in OpenCrateProgressQ2, after it the machine counts at once. A machine on the wrong
    // floor counts in neither way.
    if (item.Get<BasketMachine>() && !IsOnWrongFloor(item))
        QuestManager::IsClaimed("Story0-2") ? PlaceWasherDryerProgressQ3() : PlaceWasherDryerBeforeQ3();
    PointAtWhatIsLeftToCarry();
}

void QuestTutorialSceneInstance::PointAtWhatIsLeftToCarry() {
    const auto* stories = StoryReferenceManager::Existing();
    QuestMarkableScript* place = stories ? stories->GetMarkablePos(QuestMarkableIDEnum::ch0WasherDryerArea) : nullptr;
    if (!place) return;
    // Remembered before the marker is first moved. Read any later, the position could be that of a
    // machine, and the way back to the floor would be lost.
    if (!machineFloor) machineFloor = place->Position();
    // Once Story0-3 is claimed the search is skipped and the marker returns to machineFloor for
    // good.
    const Entity* machine = QuestManager::IsClaimed("Story0-3") ? nullptr : MachineLeftToCarry();
    const Vec3 spot = machine ? machine->Position() : *machineFloor;
    place->GetEntity()->SetPosition({spot.x, machineFloor->y, spot.z});
}

void QuestTutorialSceneInstance::PlaceWasherDryerProgressQ3() {
    // The indicators for washer and dryer are set only when the step is complete, as both machines
    // can still be missing before that.
    if (CountTowards("Story0-3")) SetPosIndicatorWasherDryerQ6Q7();
}

void QuestTutorialSceneInstance::SetPosIndicatorWasherDryerQ6Q7() {
    const LaundryManager* laundry = LaundryManager::Existing();
    if (!laundry) return;
    // A washer or dryer that is not placed leaves its indicator where it is.
    if (const Entity* washer = laundry->TutorialGetPlacedWasher()) indicatorWasherQ6->SetPosition(washer->Position());
    if (const Entity* dryer = laundry->TutorialGetPlacedDryer()) indicatorDryerQ7->SetPosition(dryer->Position());
}

void QuestTutorialSceneInstance::OpenLaundryProgressQ4() {
    CompleteStep("Story0-4");
    if (auto* spawner = CustomerSpawnerScript::Existing()) spawner->SpawnCustomerTutorial();
}

void QuestTutorialSceneInstance::CustPlaceDirtyLaundryProgressQ4_5() {
    CompleteStep("Story0-4.5");
    Teach(OneTimePopUpTypeEnum::Ch0PopupFlowLaundry);
}

void QuestTutorialSceneInstance::TakeDirtyLaundryProgressQ5() { CompleteStep("Story0-5"); }

void QuestTutorialSceneInstance::DoneWasherProgressQ6() {
    CompleteStep("Story0-6");
    Teach(OneTimePopUpTypeEnum::Ch0PopupFlowLaundry2);
}

void QuestTutorialSceneInstance::DoneDryerProgressQ7() {
    CompleteStep("Story0-7");
    Teach(OneTimePopUpTypeEnum::Ch0PopupFlowLaundry3);
}

void QuestTutorialSceneInstance::DoneIroningProgressQ8() {
    CompleteStep("Story0-8");
    After(kPopUpDelayAfterMinigame, [] { Teach(OneTimePopUpTypeEnum::Ch0PopupFlowLaundry4); });
}

void QuestTutorialSceneInstance::DoneFoldingProgressQ9() {
    CompleteStep("Story0-9");
    After(kPopUpDelayAfterMinigame, [] { Teach(OneTimePopUpTypeEnum::Ch0PopupFlowLaundry5); });
}

void QuestTutorialSceneInstance::PlaceShelfProgressQ10() {
    CompleteStep("Story0-10");
    // The return visit that Story0-11 waits for is called here, but a customer can also come back
    // before it, which GiveCustLaundryProgressQ12 allows for.
    if (auto* spawner = CustomerSpawnerScript::Existing()) spawner->CallCustomerDoneTutorial();
}

void QuestTutorialSceneInstance::CustArriveProgressQ11() {
    const auto customers = CustomerSpawnerScript::Instance()->CustomersOf(CustomerKind::Counter);
    // Moved before the step is handed in, so the indicator already stands at the customer when the
    // chain goes on to Story0-12. With nobody at the counter it keeps its place.
    if (indicatorCustQ12 && !customers.empty()) {
        const Vec3 feet = customers.front()->Position();
        indicatorCustQ12->SetPosition({feet.x, indicatorCustQ12->Position().y, feet.z});
    }
    CompleteStep("Story0-11");
}

void QuestTutorialSceneInstance::GiveCustLaundryProgressQ12() {
    // A customer who comes back unasked lets the player leave out the rack, and the banker would offer that step for
    // ever.
    for (std::string_view id : kQuestIDs) {
        // Relies on kQuestIDs being in story order. If Story0-10 was left out and the rest is
        // claimed, the loop claims just that one and stops here, leaving Story0-12 to
        // CompleteStep.
        if (id == "Story0-12") break;
        if (!QuestManager::IsClaimed(id)) QuestManager::Instance()->ClaimCompletedQuest(std::string(id));
    }
    CompleteStep("Story0-12");
    Teach(OneTimePopUpTypeEnum::LaundryTips);
    After(kShiftEndDelay, [] {
        // Looked up when the delay is over, not captured, because the scene may have lost its
        // LaundryManager by then.
        if (auto* laundry = LaundryManager::Existing()) laundry->ManualEndShift();
    });
}

void QuestTutorialSceneInstance::ReadReportProgressQ13() { CompleteStep("Story0-13"); }

void QuestTutorialSceneInstance::ClaimRewardProgressQ14() {
    CompleteStep("Story0-14");
    if (auto* phone = SmartphoneSystem::Existing()) phone->CloseSmartphone();
}

void QuestTutorialSceneInstance::DoneQ15() {
    Teach(OneTimePopUpTypeEnum::Ch0NextDay);
    // Joins the two chapters: the first PC quest starts here, and if the scene has no PC chapter
    // nothing is started.
    if (auto* pc = StoryReferenceManager::GetStoryInstance<QuestTutorialPcSceneInstance>()) {
        pc->StartQuestAndCutscene("tutorial-pc-1");
    }
    if (VelkorSDKHandler::HasInstance()) VelkorSDKHandler::Existing()->TrackUserMetric("complete_tutorial");
}

QuestTutorialPcSceneInstance* QuestTutorialPcSceneInstance::IfStepOpen(std::string_view questID) {
    // Does not ask for InTutorial, unlike the first chapter's test, because these steps come after
    // the first day.
    if (QuestManager::IsClaimed(questID)) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialPcSceneInstance>();
}

void QuestTutorialPcSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Operation("EnterTriggerPickUpArea", &QuestTutorialPcSceneInstance::EnterTriggerPickUpArea);
}

void QuestTutorialPcSceneInstance::EnterTriggerPickUpArea() {
    // The area can be entered any number of times, but only the entries before the claim hand the
    // quest in.
    if (!QuestManager::IsClaimed("tutorial-pc-3")) StartAndAutoCompleteQuest("tutorial-pc-3");
}

} // namespace quellora
