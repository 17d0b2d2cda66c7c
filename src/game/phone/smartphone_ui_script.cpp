/*
 * Keeps the list of the phone's apps and routes opening, closing and the back key to them. OnStart
 * gathers the screens from the children once, GetActiveScreen searches that list for an open one,
 * and PressBackBtn hands it the press and tells SmartphoneSystem whether there was one.
 */
#include "game/phone/smartphone_ui_script.h"

#include "game/phone/smartphone_chat_screen.h"
#include "game/phone/smartphone_claim_reward_screen.h"
#include "game/phone/smartphone_phone_screen.h"
#include "game/phone/smartphone_system.h"
#include "game/progression/challenges/challenge_app_smartphone_ui_screen.h"
#include "game/progression/codes/redeem_code_script.h"
#include "game/story/chapters/tutorial_ui_blocker_script.h"
#include "game/ui/screens/game_ui_screens_manager.h"

namespace quellora {

REGISTER_COMPONENT(SmartphoneUIScript);

// Goes through the phone system, so it is null either when there is no such system or when its
// smartphoneUi is unset.
SmartphoneUIScript* SmartphoneUIScript::Existing() {
    const SmartphoneSystem* phone = SmartphoneSystem::Existing();
    return phone ? phone->smartphoneUi.Get() : nullptr;
}

void SmartphoneUIScript::Describe(Fields& fields) {
    fields.Required("appChatPanel", appChatPanel);
    fields.Required("phonePanel", phonePanel);
    fields.Required("claimRewardScreen", claimRewardScreen);
    fields.Required("tutorialUIBlocker", tutorialUIBlocker);
    fields.Required("phoneCallRedNotification", phoneCallRedNotification);
    fields.Value("chatDeliveryRedNotification", chatDeliveryRedNotification);
    fields.Value("phoneDeliveryChatNotif", phoneDeliveryChatNotif);
    fields.Required("appChallengePanel", appChallengePanel);
    fields.Required("redeemCodePanel", redeemCodePanel);
    fields.Operation("OpenChatApp", &SmartphoneUIScript::OpenChatApp);
    fields.Operation("OpenChallengeApp", &SmartphoneUIScript::OpenChallengeApp);
    fields.Operation("OpenCallApp", &SmartphoneUIScript::OpenCallApp);
    fields.Operation("OpenPhoto", &SmartphoneUIScript::OpenPhoto);
}

void SmartphoneUIScript::OnStart() {
    for (Component* part : entity->GetAllInChildren<Component>(true)) {
        // A plain pop-up belongs to the app around it.
        if (part != this && dynamic_cast<IUIScreen*>(part) && typeid(*part) != typeid(OpenClosePopUp)) {
            // This component is a screen too; if it were listed, GetActiveScreen could return it
            // and the back key would never close the phone. The typeid test matches the exact
            // type, so screens derived from OpenClosePopUp, such as the call app, are still added.
            uiScreen.emplace_back(part);
        }
    }
}

void SmartphoneUIScript::OpenMenu() { appChallengePanel->CheckRedNotification(); }

void SmartphoneUIScript::CloseUI() {
    if (phonePanel->GetEntity()->IsActiveSelf()) phonePanel->CloseMenu();
}

IUIScreen* SmartphoneUIScript::GetActiveScreen() const {
    // Searches from the end: with A, B and C listed and A and B active, B is returned. Entries
    // whose component is gone are skipped.
    const auto last = std::find_if(uiScreen.rbegin(), uiScreen.rend(),
                                   [](const Component* app) { return app && app->GetEntity()->IsActive(); });
    return last == uiScreen.rend() ? nullptr : dynamic_cast<IUIScreen*>(last->Get());
}

bool SmartphoneUIScript::PressBackBtn() {
    IUIScreen* app = GetActiveScreen();
    // The answer is true even if the app ignores the press, as the call app does while dialling,
    // so the phone then stays up.
    if (app) app->BackBtnPressed();
    return app != nullptr;
}

void SmartphoneUIScript::OpenChatApp() { appChatPanel->OpenMenu(); }

void SmartphoneUIScript::OpenChallengeApp() { appChallengePanel->OpenMenu(); }

void SmartphoneUIScript::OpenCallApp() { phonePanel->OpenMenu(); }

void SmartphoneUIScript::OpenPhoto() { GameUIScreensManager::Instance()->OpenPhotoMode(); }

void SmartphoneUIScript::OpenClaimRewardScreen(std::vector<RewardData> rewards) {
    claimRewardScreen->OpenMenu();
    claimRewardScreen->ShowReward(std::move(rewards));
}

} // namespace quellora
