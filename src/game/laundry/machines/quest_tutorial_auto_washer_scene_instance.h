#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The coin laundry's lesson: from the room's opening to the first coins taken out of a machine, one quest a step.
class QuestTutorialAutoWasherSceneInstance final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialAutoWasherSceneInstance* AtStep(int step);

    void Describe(Fields& fields) override;

    void UnlockAutoWasherRoomQ1() { StartAndAutoCompleteQuest("tutorial-auto-washer-1"); }
    void BuyAutoWasherQ2() { StartAndAutoCompleteQuest("tutorial-auto-washer-2"); }
    /// The crates' pick-up area: once the washer is ordered.
    void EnterTriggerPickUpAreaQ3();
    void PlaceMachineQ4();
    void ClaimCoinQ5() { StartAndAutoCompleteQuest("tutorial-auto-washer-5"); }
};

} // namespace quellora
