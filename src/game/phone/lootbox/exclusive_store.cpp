/*
 * Runs the store screens: tabs with their panels, a grid of entries with a detail panel, and items
 * bought with in-game currency. A purchase is checked, paid, entered in the save slot's unlock
 * list where it applies, and saved; the same list later decides which of those items show as sold
 * out. Opening and closing the exclusive store also switches the advert banner, the gacha lesson's
 * spotlight and a nested screen, so the order of calls there matters. Both screens share the tab
 * switching.
 */
#include "game/phone/lootbox/exclusive_store.h"

#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/audio/button_with_sound.h"
#include "game/core/collections.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/phone/lootbox/lootbox_controller.h"
#include "game/phone/lootbox/lootbox_store.h"
#include "game/phone/lootbox/quest_tutorial_gacha_scene_instance.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/progression/level/rating_manager.h"
#include "game/progression/rewards/reward_data.h"
#include "game/save/offline_data_manager.h"
#include "game/sdk/velkor_sdk_handler.h"
#include "game/story/chapters/tutorial_ui_blocker_script.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/localization/text_format.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/widgets/ui_tab_button.h"

namespace quellora {
namespace {

void SaveWithoutCloud() { OfflineDataManager::Instance()->SaveAllData({.getAllData = true}); }

} // namespace

void TabbedPanels::Describe(Fields& fields) {
    fields.Required("tabButtons", tabButtons);
    fields.Value("TabSelected", TabSelected);
    fields.Required("rightPanel", rightPanel);
}

// Buttons and panels are checked separately, as their lists may differ in length: a tab without a
// panel still switches its button. An index outside the buttons changes nothing.
void TabbedPanels::SwitchTab(int index) {
    const auto isTab = [this](int tab) { return tab >= 0 && tab < std::ssize(tabButtons); };
    const auto isPanel = [this](int panel) { return panel >= 0 && panel < std::ssize(rightPanel); };
    if (!isTab(index)) return;
    if (isTab(TabSelected)) tabButtons[TabSelected]->TabUnSelected();
    const int previous = std::exchange(TabSelected, index);
    // Choosing the current tab again must leave the panels alone; without this test its panel
    // would be switched on and then straight off.
    if (previous != index) {
        if (isPanel(index)) rightPanel[index]->SetActive(true);
        if (isPanel(previous)) rightPanel[previous]->SetActive(false);
    }
    tabButtons[index]->TabSelected();
}

REGISTER_COMPONENT(UIShopScript);

void UIShopScript::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    tabs.Describe(fields);
    fields.Operation("SwitchTab", &UIShopScript::SwitchTab);
}

void UIShopScript::OpenMenu() {
    // Remembered as 1, so that the switch to the first tab always runs.
    if (tabs.TabSelected == 0) tabs.TabSelected = 1;
    tabs.SwitchTab(0);
    UIScreen::OpenMenu();
}

void UIShopScript::CloseMenu() {
    UIScreen::CloseMenu();
    SaveWithoutCloud();
}

REGISTER_COMPONENT(ExclusiveStoreDetailScript);

void ExclusiveStoreDetailScript::Describe(Fields& fields) {
    fields.Required("btn", btn);
    fields.Required("selectedBorder", selectedBorder);
    fields.Required("name", name);
    fields.Required("image", image);
    fields.Required("nameID", nameID);
    fields.Required("infoID", infoID);
    fields.Value("spriteItem", spriteItem);
}

void ExclusiveStoreDetailScript::OnStart() {
    name->SetStringID(nameID);
    image->SetSprite(spriteItem);
}

void ExclusiveStoreDetailScript::SetSelected(bool selected) { selectedBorder->SetActive(selected); }

REGISTER_COMPONENT(ExclusiveUnlockUIScript);

void ExclusiveUnlockUIScript::Describe(Fields& fields) {
    fields.Required("priceImage", priceImage);
    fields.Required("priceText", priceText);
    fields.Value("templateButton", templateButton);
    fields.Required("soldOutBG", soldOutBG);
    fields.Value("isEnum", isEnum);
    fields.Value("nameProduct", nameProduct);
    fields.Value("data", data);
    fields.Value("img", img);
    fields.Value("textName", textName);
    fields.Value("itemPrices", itemPrices);
    fields.Value("isIncreaseRating", isIncreaseRating);
    fields.Value("increaseValue", increaseValue);
    fields.Operation("BuyUnlockabkle", &ExclusiveUnlockUIScript::BuyUnlockabkle);
}

void ExclusiveUnlockUIScript::OnStart() {
    if (!templateButton) templateButton = Get<ButtonWithSound>();
    GameManager::WaitUntilInitialize(this, [this] {
        // isEnum wins when both it and data are set: such an item keeps the price from its own
        // fields, and the save decides whether it is sold out. Otherwise the data's price, picture
        // and name replace what the fields gave. The price display below uses whichever price is
        // left in itemPrices.
        if (isEnum) {
            ApplySave();
        } else if (data) {
            itemPrices = data->Price();
            if (img) img->SetSprite(data->ItemSprite());
            if (textName) textName->SetStringID(data->ItemNameID());
        }
        priceImage->SetSprite(GameManager::Instance()->GetSpriteCurrency(itemPrices.moneyType));
        priceText->SetText(TextFormat::CurrencyDigit(itemPrices.BuyPrice(), false));
    });
}

void ExclusiveUnlockUIScript::ApplySave() {
    // ApplyOwnedUnlocks calls this independently of OnStart, so the button is looked up here as
    // well. SetLocked needs it both to disable it and to add the click handler.
    if (!templateButton) templateButton = Get<ButtonWithSound>();
    if (isEnum) SetLocked(Contains(OfflineDataManager::Instance()->slot.buyableUnlockedList, UnlockName()));
}

void ExclusiveUnlockUIScript::SetLocked(bool state) {
    soldOutBG->SetActive(state);
    if (templateButton) templateButton->SetInteractable(!state);
    // The flag keeps the handler from being added on each unlocked call, which would run the
    // purchase several times per click. Locking does not remove the handler; it only makes the
    // button non-interactable.
    if (!state && templateButton && !isBuyListening) {
        templateButton->onClick.Add(this, &ExclusiveUnlockUIScript::BuyUnlockabkle);
        isBuyListening = true;
    }
    if (state && isIncreaseRating) {
        // Reached on each call with a locked state, so a bought item is reported to the rating
        // both at the purchase and whenever the save is applied. The rating manager may not exist
        // yet, hence the test.
        if (auto* rating = RatingManager::Existing()) rating->AddXPIncrease(UnlockName(), 0, increaseValue);
    }
}

void ExclusiveUnlockUIScript::BuyUnlockabkle() {
    GameManager& game = *GameManager::Instance();
    const int level = LevelXPManager::Instance()->currPlayerLevel;
    // The balance goes first and the player's level second. Nothing has changed at this point, so
    // a refusal leaves the currency, the unlock list and the button as they were.
    if (itemPrices.CheckPurchase({game.GetCurrency(itemPrices.moneyType), static_cast<float>(level)}) !=
        PurchaseCode::Allowed) {
        return ShowForcedRefusal("popup-no-money");
    }
    SetLocked(true);
    game.ReduceCurrency(itemPrices.moneyType, itemPrices.BuyPrice(), false, false);
    std::vector<std::string>& bought = OfflineDataManager::Instance()->slot.buyableUnlockedList;
    // Only items with isEnum are entered, since ApplySave reads the list for them alone, and the
    // test keeps a name from being listed twice. Payment and entry both come before the save; a
    // save between them could hold the payment without the item.
    if (isEnum && !Contains(bought, UnlockName())) bought.push_back(UnlockName());
    SaveWithoutCloud();
    AudioManager::Instance()->PlaySFX("Buy");
    // The item data comes first, then the label and image linked to this component; with neither,
    // the reward screen gets an empty name or picture.
    const std::string nameID = data ? data->ItemNameID() : textName ? textName->StringID() : std::string();
    const Sprite picture = data ? data->ItemSprite() : img ? img->GetSprite() : Sprite();
    GameUIScreensManager::Instance()->OpenRewardScreen({RewardData(RewardTypeEnum::Other, picture, nameID)});
    // Raised last, so that listeners run after the payment and the save.
    game.onUnlockPurchased.Invoke(UnlockName());
}

REGISTER_COMPONENT(ExclusiveStoreUIScript);

void ExclusiveStoreUIScript::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    tabs.Describe(fields);
    fields.Required("lootboxScreen", lootboxScreen);
    fields.Required("detailImage", detailImage);
    fields.Required("detailName", detailName);
    fields.Required("detailInfo", detailInfo);
    fields.Required("gridList", gridList);
    fields.Operation("SwitchTab", &ExclusiveStoreUIScript::SwitchTab);
    fields.Operation("OpenLootboxScreen", &ExclusiveStoreUIScript::OpenLootboxScreen);
    fields.Operation("CloseCurrOpenedScreen", &ExclusiveStoreUIScript::CloseCurrOpenedScreen);
    fields.Operation("ShowVelkorUserCenter", &ExclusiveStoreUIScript::ShowVelkorUserCenter);
}

void ExclusiveStoreUIScript::OnStart() {
    for (const Ref<ExclusiveStoreDetailScript>& entry : gridList) {
        // Each handler holds its own reference to its entry and tests it on the click, since the
        // entry may be gone by then.
        entry->btn->onClick.Add(this, [this, target = entry] {
            if (target) SelectGrid(target.Get());
        });
    }
    // Fills the detail panel before the first click. An empty grid leaves the panel as it is.
    if (!gridList.empty()) SelectGrid(gridList.front().Get());
}

void ExclusiveStoreUIScript::OpenMenu() {
    // Refusing before the base class opens the screen leaves the banner showing, so there is
    // nothing to undo.
    if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
    UIScreen::OpenMenu();
    TovanelAdsManager::Instance()->HideBanner();
    // Once tutorial-pc-3 is claimed the lesson is resumed if it stands at step 1, and until
    // tutorial-gacha-2 is claimed the spotlight goes up on each opening. The lesson and the
    // blocker can each be absent, so both are tested.
    if (QuestManager::IsClaimed("tutorial-pc-3")) {
        if (auto* lesson = QuestTutorialGachaSceneInstance::AtStep(1)) lesson->OpenGachaUIQ1();
        if (!QuestManager::IsClaimed("tutorial-gacha-2")) {
            if (auto* blocker = TutorialUIBlockerScript::Holding(TutorialUIBlockerIDEnum::GachaTutorialLootboxBtn))
                blocker->ActivateBlocker(TutorialUIBlockerIDEnum::GachaTutorialLootboxBtn);
        }
    }
}

void ExclusiveStoreUIScript::CloseMenu() {
    CloseCurrOpenedScreen();
    // The lesson's spotlight belongs to the store: left up, it would cover every other screen. Opening the store again
    // puts it back where the lesson stands.
    if (auto* blocker = TutorialUIBlockerScript::Holding(TutorialUIBlockerIDEnum::GachaTutorialLootboxBtn))
        blocker->DeactivateBlocker();
    UIScreen::CloseMenu();
    SaveWithoutCloud();
    TovanelAdsManager::Instance()->ShowBanner();
}

// Unlike CloseMenu, this does not itself close the nested screen or save; it brings back the
// banner that OpenMenu hid and hands over to the base class.
void ExclusiveStoreUIScript::CloseUI() {
    TovanelAdsManager::Instance()->ShowBanner();
    UIScreen::CloseUI();
}

// Clears the border of every entry before setting one, so no earlier choice stays marked. The
// entry is dereferenced and must not be null.
void ExclusiveStoreUIScript::SelectGrid(ExclusiveStoreDetailScript* entry) {
    currSelected = entry;
    for (const Ref<ExclusiveStoreDetailScript>& shown : gridList) shown->SetSelected(false);
    entry->SetSelected(true);
    RefreshDetailPanel(*entry);
}

void ExclusiveStoreUIScript::RefreshDetailPanel(const ExclusiveStoreDetailScript& entry) {
    detailName->SetStringID(entry.nameID);
    detailInfo->SetStringID(entry.infoID);
    detailImage->SetSprite(entry.spriteItem);
}

void ExclusiveStoreUIScript::OpenScreen(IUIScreen* screen) {
    screen->OpenMenu();
    // A cast across to the other base class, because the reference holds a Component while callers
    // pass an IUIScreen. Only the screen opened last is remembered, so that is the one
    // CloseCurrOpenedScreen closes.
    currOpenScreen = dynamic_cast<Component*>(screen);
}

void ExclusiveStoreUIScript::CloseCurrOpenedScreen() {
    // With nothing open the cast yields null and the call is skipped, so CloseMenu can call this
    // at any time. Clearing the reference afterwards keeps a second call from closing the same
    // screen again.
    if (auto* screen = dynamic_cast<IUIScreen*>(currOpenScreen.Get())) screen->CloseMenu();
    currOpenScreen = nullptr;
}

void ExclusiveStoreUIScript::OpenLootboxScreen(int) {
    OpenScreen(lootboxScreen.Get());
    lootboxScreen->OpenShop(nullptr);
    if (Gachora::LootboxController::IsInTutorialWindow()) {
        if (auto* blocker = TutorialUIBlockerScript::Holding(TutorialUIBlockerIDEnum::GachaTutorialSpinBtn))
            blocker->ActivateBlocker(TutorialUIBlockerIDEnum::GachaTutorialSpinBtn);
    }
}

void ExclusiveStoreUIScript::ShowVelkorUserCenter() {
    if (VelkorSDKHandler::HasInstance()) VelkorSDKHandler::Existing()->ShowUserCenter();
}

// Brings the items below the store into line with the unlock list. ApplySave passes over items
// without isEnum, so their locked state stays as it was.
void ExclusiveStoreUIScript::ApplyOwnedUnlocks() {
    for (ExclusiveUnlockUIScript* special : GetEntity()->GetAllInChildren<ExclusiveUnlockUIScript>(true)) {
        special->ApplySave();
    }
}

Routine ExclusiveStoreUIScript::FixScreen() {
    Canvas* canvas = Get<Canvas>();
    if (!canvas) co_return;
    canvas->SetEnabled(false);
    // The wait gives the switch its effect: without it the canvas would go off and on again with
    // no end of frame in between.
    co_await EndOfFrame();
    canvas->SetEnabled(true);
}

} // namespace quellora
