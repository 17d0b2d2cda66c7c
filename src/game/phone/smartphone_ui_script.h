#pragma once

#include "game/ui/screens/open_close_pop_up.h"

namespace quellora {

class ChallengeAppSmartphoneUiScreen;
class RedeemCodeScript;
class SmartphoneChatScreen;
class SmartphoneClaimRewardScreen;
class SmartphonePhoneScreen;
class TutorialUIBlockerScript;
struct RewardData;

/// The phone's home screen. Its apps are the screens below it, and the back key goes to the last one that is open.
class SmartphoneUIScript final : public Component, public IUIScreen {
public:
    /// Null in a scene without a phone.
    static SmartphoneUIScript* Existing();

    void Describe(Fields& fields) override;

    Entity* screenObject() const override { return entity; }
    void OpenMenu() override;
    void CloseMenu() override {}
    /// Closes the call app, which hangs up. The other apps stay as they are for the next time.
    void CloseUI();
    void BackBtnPressed() override { CloseUI(); }

    IUIScreen* GetActiveScreen() const;
    /// Answers whether an app was there to take it.
    bool PressBackBtn();

    void OpenChatApp();
    void OpenChallengeApp();
    void OpenCallApp();
    void OpenPhoto();
    /// Only shows them: the caller has granted them.
    void OpenClaimRewardScreen(std::vector<RewardData> rewards);

    Ref<SmartphoneChatScreen> appChatPanel;
    Ref<ChallengeAppSmartphoneUiScreen> appChallengePanel;
    Ref<RedeemCodeScript> redeemCodePanel;
    Ref<SmartphonePhoneScreen> phonePanel;
    Ref<SmartphoneClaimRewardScreen> claimRewardScreen;
    Ref<TutorialUIBlockerScript> tutorialUIBlocker;
    Ref<Entity> phoneCallRedNotification;
    /// The courier's badges on the chat app's icon and on the HUD's phone button, while a delivery is on the road.
    Ref<Entity> chatDeliveryRedNotification;
    Ref<Entity> phoneDeliveryChatNotif;

private:
    void OnStart() override;

    std::vector<Ref<Component>> uiScreen;
};

} // namespace quellora
