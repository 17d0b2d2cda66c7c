#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The vending machines' lesson: unlock, order stock, pick it up, fill a row, a first sale, the coins.
class QuestTutorialVendingSceneInstance final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialVendingSceneInstance* AtStep(int step);

    void Describe(Fields& fields) override;

    void UnlockVendingQ1() { StartAndAutoCompleteQuest("tutorial-vending-1"); }
    void BuyStockQ2() { StartAndAutoCompleteQuest("tutorial-vending-2"); }
    /// From the pick-up area of the delivered stock.
    void EnterTriggerPickUpAreaQ3();
    void StockUpQ4() { StartAndAutoCompleteQuest("tutorial-vending-4"); }
    void CustomerBuyQ5() { StartAndAutoCompleteQuest("tutorial-vending-5"); }
    void InteractClaimMoneyQ6() { StartAndAutoCompleteQuest("tutorial-vending-6"); }
};

} // namespace quellora
