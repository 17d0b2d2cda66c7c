#pragma once

#include "game/progression/rewards/reward_data.h"
#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class Image;
class Label;

/// Presents rewards one at a time. It grants nothing, and only its own buttons lead out of it.
class SmartphoneClaimRewardScreen final : public OpenClosePopUp {
public:
    void Describe(Fields& fields) override;

    void ShowReward(std::vector<RewardData> rewards);
    void OnClickNextBtn();
    void OnClickOkBtn();

private:
    void ShowNext();
    void HideButtons();

    Ref<AnimationOpenClose> rewardAnim;
    Ref<Image> rewardImg;
    Ref<Label> rewardText;
    Ref<Entity> nextBtn;
    Ref<Entity> okBtn;
    /// Those still to show.
    std::vector<RewardData> rewardsList;
};

} // namespace quellora
