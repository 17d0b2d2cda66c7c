#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The bakso stall's lesson: from the stall's opening through the first bowl served and paid for to the first restock.
class QuestTutorialBaksoSceneInstance final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialBaksoSceneInstance* AtStep(int step);

    void Describe(Fields& fields) override;

    void UnlockBaksoQ1() { StartAndAutoCompleteQuest("tutorial-bakso-1"); }
    /// For a save whose stall was opened before the lesson came; nothing once its first step is claimed.
    void CheckBaksoUnlocked();
    void CustArrivedQ2() { StartAndAutoCompleteQuest("tutorial-bakso-2"); }
    void InteractServeBaksoQ3() { StartAndAutoCompleteQuest("tutorial-bakso-3"); }
    void CompleteMinigameBaksoQ4() { StartAndAutoCompleteQuest("tutorial-bakso-4"); }
    void TakeBaksoQ5();
    /// Over the first bakso customer, at the marker's own height; hidden without one.
    void SetQ6CustomerMarkerPos();
    void ServeCustQ6() { StartAndAutoCompleteQuest("tutorial-bakso-6"); }
    void CustBayarQ7();
    void BuyBaksoStockQ8() { StartAndAutoCompleteQuest("tutorial-bakso-8"); }
    /// The pick-up area's: once the stock has been ordered.
    void PickupBaksoStockQ9();
    void RestockBaksoQ10() { StartAndAutoCompleteQuest("tutorial-bakso-10"); }

private:
    Ref<Entity> q6CustMarker;
};

} // namespace quellora
