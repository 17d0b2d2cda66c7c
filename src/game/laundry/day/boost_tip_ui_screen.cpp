/*
 * Lets the player choose how to open the shop: with a boost from stock, with one earned by an
 * advert, or without. The stock is GameManager's boostTip, while the running boost is a flag in
 * LaundryManager. GrantBoost has to come before OpenShop, because StartShift looks at that flag to
 * decide whether to show its opening advert.
 */
#include "game/laundry/day/boost_tip_ui_screen.h"

#include "engine/ui/button.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/ui/localization/language_text.h"

namespace quellora {

REGISTER_COMPONENT(BoostTipUiScreen);

void BoostTipUiScreen::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("boostTipCounterText", boostTipCounterText);
    fields.Required("useBtn", useBtn);
    fields.Required("skipBtn", skipBtn);
    fields.Required("boostTipStatus", boostTipStatus);
    fields.Operation("OnClickClose", &BoostTipUiScreen::OnClickClose);
    fields.Operation("OnClickUseBtn", &BoostTipUiScreen::OnClickUseBtn);
    fields.Operation("OnClickAdsBtn", &BoostTipUiScreen::OnClickAdsBtn);
}

void BoostTipUiScreen::OpenMenu() {
    UIScreen::OpenMenu();
    // Read once per opening; a stock that changes while the screen is up shows only after the next
    // OpenMenu.
    const int stock = GameManager::Instance()->boostTip;
    boostTipCounterText->SetStringIDText("boost-tip-current-value", {{"{value}", std::to_string(stock)}});
    useBtn->SetInteractable(stock > 0);
    // The keys open the shop from here too, with the stored boost while there is one.
    (stock > 0 ? useBtn : skipBtn)->TakeFocus();
}

void BoostTipUiScreen::OnClickClose() {
    CloseUI();
    LaundryManager::Instance()->OpenShop();
}

void BoostTipUiScreen::OnClickUseBtn() {
    // The button can be clicked again while the screen animates away.
    if (LaundryManager::IsShopOpen()) return;
    CloseUI();
    // A reference, so the decrement reaches GameManager's own count. With nothing in stock the
    // shop still opens, without a boost.
    if (int& stock = GameManager::Instance()->boostTip; stock > 0) {
        --stock;
        GrantBoost();
    }
    LaundryManager::Instance()->OpenShop();
}

void BoostTipUiScreen::OnClickAdsBtn() {
    // Grant and opening both wait for the callback; until it is called the screen stays as it is.
    TovanelAdsManager::Instance()->ShowRewarded(this, [this] {
        GrantBoost();
        OnClickClose();
    });
}

void BoostTipUiScreen::GrantBoost() {
    // This comes back to SetVisualBoostTipOn for the mark on the HUD. The flag lasts until
    // ChangeDay clears it.
    LaundryManager::Instance()->SetBoostTipOn(true);
    AudioManager::Instance()->PlaySFX("Claim Achievement");
}

} // namespace quellora
