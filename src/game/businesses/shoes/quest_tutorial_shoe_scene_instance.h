#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The shoe corner's lesson: one quest for each thing that the player does with a pair, in order.
class QuestTutorialShoeSceneInstance final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialShoeSceneInstance* AtStep(int step);

    void Describe(Fields& fields) override;

    void UnlockShoeQ1() { StartAndAutoCompleteQuest("tutorial-shoe-1"); }
    void CustArrivedQ2();
    void TakeShoeCustQ3();
    void SetShoeMachineColorQ4() { StartAndAutoCompleteQuest("tutorial-shoe-4"); }
    void PutShoeBuffQ5() { StartAndAutoCompleteQuest("tutorial-shoe-5"); }
    void PullLeverQ6() { StartAndAutoCompleteQuest("tutorial-shoe-6"); }
    void BuffDoneQ7() { StartAndAutoCompleteQuest("tutorial-shoe-7"); }
    void PutShoeWasherQ8() { StartAndAutoCompleteQuest("tutorial-shoe-8"); }
    void WasherDoneQ9() { StartAndAutoCompleteQuest("tutorial-shoe-9"); }
    void GiveCustQ10() { StartAndAutoCompleteQuest("tutorial-shoe-10"); }
    /// Over the first shoe customer, at the marker's own height.
    void SetCustMarkerPos();

private:
    Ref<Entity> custQuestMarker;
};

} // namespace quellora
