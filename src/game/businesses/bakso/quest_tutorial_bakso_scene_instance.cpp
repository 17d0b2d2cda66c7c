/*
 * Runs the bakso stall's tutorial as a chain of quests, tutorial-bakso-1 to tutorial-bakso-10,
 * where a step's method starts and completes its quest in one call. Progress is read from
 * QuestManager's claims; this class keeps no step counter. Most step methods check nothing
 * themselves, so the order of the lesson rests on asking AtStep first and calling the method on
 * what it returns.
 */
#include "game/businesses/bakso/quest_tutorial_bakso_scene_instance.h"

#include "game/businesses/bakso/bakso_system.h"
#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/customers/laundry_customer.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(QuestTutorialBaksoSceneInstance);

// With steps 1 to 6 claimed, AtStep(7) goes on to look up the instance, AtStep(6) gives null
// because it is done, and AtStep(8) gives null because 7 is still open. Events that come early or
// twice are dropped this way.
QuestTutorialBaksoSceneInstance* QuestTutorialBaksoSceneInstance::AtStep(int step) {
    if (QuestManager::IsClaimed(fmt::format("tutorial-bakso-{}", step))) return nullptr;
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-bakso-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialBaksoSceneInstance>();
}

void QuestTutorialBaksoSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Value("q6CustMarker", q6CustMarker);
    fields.Operation("UnlockBaksoQ1", &QuestTutorialBaksoSceneInstance::UnlockBaksoQ1);
    fields.Operation("CheckBaksoUnlocked", &QuestTutorialBaksoSceneInstance::CheckBaksoUnlocked);
    fields.Operation("SetQ6CustomerMarkerPos", &QuestTutorialBaksoSceneInstance::SetQ6CustomerMarkerPos);
    fields.Operation("PickupBaksoStockQ9", &QuestTutorialBaksoSceneInstance::PickupBaksoStockQ9);
}

void QuestTutorialBaksoSceneInstance::CheckBaksoUnlocked() {
    // Claimed already, the step would be claimed and counted once more on every load.
    if (BaksoSystem::IsUnlocked() && !QuestManager::IsClaimed("tutorial-bakso-1")) UnlockBaksoQ1();
}

void QuestTutorialBaksoSceneInstance::TakeBaksoQ5() {
    StartAndAutoCompleteQuest("tutorial-bakso-5");
    // The next step leads to the customer.
    SetQ6CustomerMarkerPos();
}

void QuestTutorialBaksoSceneInstance::SetQ6CustomerMarkerPos() {
    if (!q6CustMarker) return;
    // Without a spawner the list is empty, so a missing spawner and a shop with no bakso customer
    // are handled alike below.
    const auto customers = CustomerSpawnerScript::HasInstance()
                               ? CustomerSpawnerScript::Existing()->CustomersOf(CustomerKind::Bakso)
                               : std::vector<LaundryCustomer*>{};
    if (customers.empty()) return q6CustMarker->SetActive(false);
    const Vec3 over = customers.front()->Position();
    q6CustMarker->SetPosition({over.x, q6CustMarker->Position().y, over.z});
}

void QuestTutorialBaksoSceneInstance::CustBayarQ7() {
    StartAndAutoCompleteQuest("tutorial-bakso-7");
    // The pop-up is about step 8, so it follows as soon as paying has completed step 7.
    ShowTutorial(OneTimePopUpTypeEnum::TutorialBaksoQ8RestockBakso);
}

void QuestTutorialBaksoSceneInstance::PickupBaksoStockQ9() {
    // The same test as AtStep(9), made here because this is also registered as an operation and
    // can be called without that gate.
    if (!QuestManager::IsClaimed("tutorial-bakso-8") || QuestManager::IsClaimed("tutorial-bakso-9")) return;
    StartAndAutoCompleteQuest("tutorial-bakso-9");
}

} // namespace quellora
