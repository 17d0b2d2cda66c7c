#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The printing room's lesson: buying ink, loading it, and printing for the first customer.
class QuestTutorialShirtPrintingSceneInstance final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialShirtPrintingSceneInstance* AtStep(int step);

    void Describe(Fields& fields) override;

    void UnlockPrintingRoomQ1() { StartAndAutoCompleteQuest("tutorial-printing-1"); }
    void BuyCartridgeQ2() { StartAndAutoCompleteQuest("tutorial-printing-2"); }
    /// From the pick-up area's trigger, once the order is on its way.
    void EnterTriggerPickUpAreaQ3();
    void InsertCartridgeQ4() { StartAndAutoCompleteQuest("tutorial-printing-4"); }
    void CustArrivedQ5();
    void PrintShirtQ6() { StartAndAutoCompleteQuest("tutorial-printing-6"); }
    void GiveCustQ7() { StartAndAutoCompleteQuest("tutorial-printing-7"); }
};

} // namespace quellora
