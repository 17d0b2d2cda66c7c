#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The carpet room's lesson: from its opening to the first carpet paid for, one quest a step.
class QuestTutorialCarpetCleaningSceneInstance final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialCarpetCleaningSceneInstance* AtStep(int step);

    void Describe(Fields& fields) override;

    void UnlockCarpetQ1() { StartAndAutoCompleteQuest("tutorial-carpet-1"); }
    void CustArrivedQ2() { StartAndAutoCompleteQuest("tutorial-carpet-2"); }
    void InteractCustQ3();
    void TakePowerWasherQ4() { StartAndAutoCompleteQuest("tutorial-carpet-4"); }
    void CleanCarpetQ5() { StartAndAutoCompleteQuest("tutorial-carpet-5"); }
    void ReturnPowerWasherQ6() { StartAndAutoCompleteQuest("tutorial-carpet-6"); }
    void InteractCustQ7() { StartAndAutoCompleteQuest("tutorial-carpet-7"); }
};

} // namespace quellora
