/*
 * Pays money for a watched advert, with a sum that rises with a level kept in the save slot.
 * ShowRewardedMoney asks for the advert, and Pay runs once it has been earned: it gives the
 * reward, moves the level on, redraws the screen and saves. The sum, the level step and the slider
 * all read the same slot, so the order of the steps in Pay matters.
 */
#include "engine/ui/image.h"
#include "game/core/game_manager.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/progression/rewards/reward_data.h"
#include "game/save/offline_data_manager.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/text_format.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

/// Pays for watching an advert, and a little more after every sixth.
class AdsUIScreen final : public UIScreen {
public:
    void Describe(Fields& fields) override;

    /// For the entry button. The refusal is here, since the screen manager takes any screen that it opens for open.
    void Open();
    void OpenMenu() override;
    /// Closes the day's protection when it lies open over this, or else this.
    void BackBtnPressed() override;
    void ShowRewardedMoney();

private:
    static constexpr float BASE_REWARD = 156;
    static constexpr float INCREASE_REWARD = 4;
    static constexpr float kMostMoney = 1000;
    static constexpr int MAX_LEVEL = 100;
    static constexpr int MAX_PROGRESS = 6;

    static PlayerData_Storage_Per_Slot& Slot() { return OfflineDataManager::Instance()->slot; }
    static float GetRewardedMoney();
    static void CalculateAdLevel();

    void Pay();
    void VisualSlider();

    Ref<Label> _textMoneyRewardAds;
    Ref<Image> _sliderAd;
    Ref<Label> _textSlider;
    /// Offered from here. It is a child of this screen, so it goes with it.
    Ref<OpenClosePopUp> protectionScreen;
};

REGISTER_COMPONENT(AdsUIScreen);

void AdsUIScreen::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("_textMoneyRewardAds", _textMoneyRewardAds);
    fields.Required("_sliderAd", _sliderAd);
    fields.Required("_textSlider", _textSlider);
    // Not required, unlike the fields above, hence the null checks before it is used.
    fields.Value("protectionScreen", protectionScreen);
    fields.Operation("Open", &AdsUIScreen::Open);
    fields.Operation("ShowRewardedMoney", &AdsUIScreen::ShowRewardedMoney);
}

void AdsUIScreen::Open() {
    if (QuestManager::InTutorial()) return ShowRefusal("finish-tutorial-first");
    GameUIScreensManager* screens = GameUIScreensManager::Instance();
    // A press while another screen is open does nothing.
    if (!screens->CurrOpenScreen()) screens->OpenScreen(this);
}

void AdsUIScreen::OpenMenu() {
    UIScreen::OpenMenu();
    // As a child of this screen, a popup left active at the last closing would otherwise come back
    // with it.
    if (protectionScreen) protectionScreen->SetActive(false);
    Slot().adLevel = std::max(Slot().adLevel, 0);
    VisualSlider();
}

void AdsUIScreen::BackBtnPressed() {
    if (protectionScreen && protectionScreen->IsOpen()) return protectionScreen->BackBtnPressed();
    CloseUI();
}

void AdsUIScreen::ShowRewardedMoney() {
    TovanelAdsManager::Instance()->ShowRewarded(this, [this] { Pay(); });
}

void AdsUIScreen::Pay() {
    // The sum is read before the level moves, so the advert that completes a step still pays at
    // the old level.
    const RewardData reward(RewardTypeEnum::Lp, GetRewardedMoney());
    reward.ReceiveReward();
    GameUIScreensManager::Instance()->OpenRewardScreen({reward});
    CalculateAdLevel();
    VisualSlider();
    // Comes after the level step, so that the slot is saved with the new level and progress.
    OfflineDataManager::Instance()->SaveAllData({.getAllData = false});
}

float AdsUIScreen::GetRewardedMoney() {
    // Level 1 pays 156, level 2 pays 160 and level 100 pays 156 + 4 * 99 = 552.
    return std::min(kMostMoney, BASE_REWARD + INCREASE_REWARD * static_cast<float>(Slot().adLevel - 1));
}

void AdsUIScreen::CalculateAdLevel() {
    PlayerData_Storage_Per_Slot& slot = Slot();
    // At the top level the first test ends the call, so the progress stops counting. Below it, the
    // sixth advert takes the progress from 5 to 6, which raises the level and starts again from 0.
    if (slot.adLevel >= MAX_LEVEL || ++slot.adProgress < MAX_PROGRESS) return;
    ++slot.adLevel;
    slot.adProgress = 0;
}

void AdsUIScreen::VisualSlider() {
    const bool isMax = Slot().adLevel >= MAX_LEVEL;
    // Between steps the progress runs from 0 to 5, so it is divided by 5: 3 gives 0.6, and the bar
    // is full when the next advert will raise the level.
    _sliderAd->SetFillAmount(isMax ? 1 : static_cast<float>(Slot().adProgress) / (MAX_PROGRESS - 1));
    _textSlider->SetText(isMax ? "MAX" : std::to_string(Slot().adLevel));
    _textMoneyRewardAds->SetText(TextFormat::CurrencyMoney(GetRewardedMoney()));
}

} // namespace quellora
