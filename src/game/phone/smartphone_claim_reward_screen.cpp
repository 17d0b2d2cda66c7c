/*
 * Shows a list of rewards card by card. ShowNext fills the card from the front of rewardsList,
 * removes that reward and plays the opening; the button appears when the animation ends and leads
 * to the next card or out.
 */
#include "game/phone/smartphone_claim_reward_screen.h"

#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/widget.h"
#include "game/ui/animation/animation_open_close.h"

namespace quellora {

REGISTER_COMPONENT(SmartphoneClaimRewardScreen);

void SmartphoneClaimRewardScreen::Describe(Fields& fields) {
    OpenClosePopUp::Describe(fields);
    fields.Required("rewardAnim", rewardAnim);
    fields.Required("rewardImg", rewardImg);
    fields.Required("rewardText", rewardText);
    fields.Required("nextBtn", nextBtn);
    fields.Required("okBtn", okBtn);
    fields.Operation("OnClickNextBtn", &SmartphoneClaimRewardScreen::OnClickNextBtn);
    fields.Operation("OnClickOkBtn", &SmartphoneClaimRewardScreen::OnClickOkBtn);
}

void SmartphoneClaimRewardScreen::ShowReward(std::vector<RewardData> rewards) {
    HideButtons();
    rewardsList = std::move(rewards);
    ShowNext();
}

void SmartphoneClaimRewardScreen::OnClickNextBtn() {
    // Hidden at once, so a second press during the closing animation cannot skip a reward.
    HideButtons();
    rewardAnim->AnimationClose({}, {}, [this] { ShowNext(); });
}

void SmartphoneClaimRewardScreen::OnClickOkBtn() {
    HideButtons();
    CloseMenu();
}

void SmartphoneClaimRewardScreen::ShowNext() {
    // An empty list closes the screen without showing a card.
    if (rewardsList.empty()) return CloseMenu();
    rewardImg->SetSprite(rewardsList.front().spriteImg());
    rewardText->SetText(rewardsList.front().nameFinal());
    // Removed before the animation ends, so an empty list there means the last card: of two
    // rewards, the first gets nextBtn and the second okBtn.
    rewardsList.erase(rewardsList.begin());
    rewardAnim->AnimationOpen({}, {}, [this] {
        Entity& button = *(rewardsList.empty() ? okBtn : nextBtn);
        button.SetActive(true);
        // As on every other card, the confirm key presses it.
        button.Get<Widget>()->TakeFocus();
    });
}

void SmartphoneClaimRewardScreen::HideButtons() {
    nextBtn->SetActive(false);
    okBtn->SetActive(false);
}

} // namespace quellora
