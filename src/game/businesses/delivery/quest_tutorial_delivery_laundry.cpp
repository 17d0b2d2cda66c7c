/*
 * Completes the lesson's quests as their steps happen and opens a pop-up for the steps that have
 * one. AtStep tells from the claimed quests whether a step is due, so progress is kept in those
 * claims and not in a counter here.
 */
#include "game/businesses/delivery/quest_tutorial_delivery_laundry.h"

#include "game/story/chapters/story_reference_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {

REGISTER_COMPONENT(QuestTutorialDeliveryLaundry);

QuestTutorialDeliveryLaundry* QuestTutorialDeliveryLaundry::AtStep(int step) {
    if (QuestManager::IsClaimed(fmt::format("tutorial-delivery-laundry-{}", step))) return nullptr;
    // Step 4 needs quest 3 claimed and quest 4 unclaimed; step 1 has no quest before it, so this
    // check is skipped. Callers must expect null when the step is not due.
    if (step > 1 && !QuestManager::IsClaimed(fmt::format("tutorial-delivery-laundry-{}", step - 1))) return nullptr;
    return StoryReferenceManager::GetStoryInstance<QuestTutorialDeliveryLaundry>();
}

void QuestTutorialDeliveryLaundry::Describe(Fields& fields) {
    BaseStorySceneInstance::Describe(fields);
    fields.Operation("UnlockDeliveryQ1", &QuestTutorialDeliveryLaundry::UnlockDeliveryQ1);
}

void QuestTutorialDeliveryLaundry::GiveOrderToStaffQ4() {
    StartAndAutoCompleteQuest("tutorial-delivery-laundry-4");
    ShowTutorial(OneTimePopUpTypeEnum::TutDelivQ4PerjalananDeliv);
}

void QuestTutorialDeliveryLaundry::StaffNanyaQ5() {
    StartAndAutoCompleteQuest("tutorial-delivery-laundry-5");
    ShowTutorial(OneTimePopUpTypeEnum::TutDelivQ6StaffNanyaArah);
}

void QuestTutorialDeliveryLaundry::OrderFinishedQ10() {
    StartAndAutoCompleteQuest("tutorial-delivery-laundry-10");
    ShowTutorial(OneTimePopUpTypeEnum::TutDelivQ10Akhir);
}

} // namespace quellora
