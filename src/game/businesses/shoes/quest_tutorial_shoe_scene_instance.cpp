/*
 * Moves the shoe lesson forward when the shoe corner reports an event. Callers ask AtStep for the
 * lesson and get it only while their step is the current one, so an event that comes too early or
 * is repeated has no effect.
 */
#include "game/businesses/shoes/quest_tutorial_shoe_scene_instance.h"

#include "game/laundry/customers/customer_spawner_script.h"
#include "game/laundry/customers/laundry_customer.h"
#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(QuestTutorialShoeSceneInstance);

// AtStep(3) needs tutorial-shoe-2 claimed and tutorial-shoe-3 unclaimed. Callers must test the
// result, which is null at any other step.
QuestTutorialShoeSceneInstance* QuestTutorialShoeSceneInstance::AtStep(int step) {
    if (QuestManager::IsClaimed(fmt::format("tutorial-shoe-{}", step))) return nullptr;
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-shoe-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialShoeSceneInstance>();
}

void QuestTutorialShoeSceneInstance::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Value("custQuestMarker", custQuestMarker);
    fields.Operation("UnlockShoeQ1", &QuestTutorialShoeSceneInstance::UnlockShoeQ1);
    fields.Operation("SetCustMarkerPos", &QuestTutorialShoeSceneInstance::SetCustMarkerPos);
}

void QuestTutorialShoeSceneInstance::CustArrivedQ2() {
    SetCustMarkerPos();
    StartAndAutoCompleteQuest("tutorial-shoe-2");
}

void QuestTutorialShoeSceneInstance::TakeShoeCustQ3() {
    StartAndAutoCompleteQuest("tutorial-shoe-3");
    ShowTutorial(OneTimePopUpTypeEnum::TutorialShoeQ3);
}

// Does nothing without a marker, a spawner or a shoe customer. The position is copied once, so the
// marker does not follow a customer who moves on.
void QuestTutorialShoeSceneInstance::SetCustMarkerPos() {
    if (!custQuestMarker || !CustomerSpawnerScript::HasInstance()) return;
    const auto customers = CustomerSpawnerScript::Existing()->CustomersOf(CustomerKind::Shoes);
    if (customers.empty()) return;
    const Vec3 over = customers.front()->Position();
    custQuestMarker->SetPosition({over.x, custQuestMarker->Position().y, over.z});
}

} // namespace quellora
