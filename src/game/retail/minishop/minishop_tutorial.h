#pragma once

#include "game/story/chapters/base_story_scene_instance.h"

namespace quellora {

/// The mini shop's lesson: unlock, order stock, pick it up, fill a row, price it, a first customer at the till.
class QuestTutorialMinishopSceneInstance final : public BaseStorySceneInstance {
public:
    /// The lesson, when step `step` - 1 is claimed and `step` is not; step 1 only asks that it is not claimed.
    static QuestTutorialMinishopSceneInstance* AtStep(int step);

    void Describe(Fields& fields) override;

    void UnlockMinishopQ1() { StartAndAutoCompleteQuest("tutorial-minishop-1"); }
    void BuyStockQ2() { StartAndAutoCompleteQuest("tutorial-minishop-2"); }
    /// From the pick-up area of the delivered stock.
    void EnterTriggerPickUpAreaQ3();
    void StockUpQ4();
    void InteractPriceTagQ5() { StartAndAutoCompleteQuest("tutorial-minishop-5"); }
    void SetPriceQ6() { StartAndAutoCompleteQuest("tutorial-minishop-6"); }
    void CustomerBuyQ7() { StartAndAutoCompleteQuest("tutorial-minishop-7"); }
    void InteractCashierQ8() { StartAndAutoCompleteQuest("tutorial-minishop-8"); }
};

} // namespace quellora
