#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The delivery service's lesson: from the unlock to the first order paid for, one quest a step.
class QuestTutorialDeliveryLaundry final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialDeliveryLaundry* AtStep(int step);

    void Describe(Fields& fields) override;

    void UnlockDeliveryQ1() { StartAndAutoCompleteQuest("tutorial-delivery-laundry-1"); }
    void AcceptCallQ2() { StartAndAutoCompleteQuest("tutorial-delivery-laundry-2"); }
    void AcceptOrderQ3() { StartAndAutoCompleteQuest("tutorial-delivery-laundry-3"); }
    void GiveOrderToStaffQ4();
    void StaffNanyaQ5();
    void JawabStaffNanyaQ6() { StartAndAutoCompleteQuest("tutorial-delivery-laundry-6"); }
    void StaffReturnToLaundryQ7() { StartAndAutoCompleteQuest("tutorial-delivery-laundry-7"); }
    void TakeAllBasketQ8() { StartAndAutoCompleteQuest("tutorial-delivery-laundry-8"); }
    void GiveAllBasketQ9() { StartAndAutoCompleteQuest("tutorial-delivery-laundry-9"); }
    void OrderFinishedQ10();
};

} // namespace quellora
