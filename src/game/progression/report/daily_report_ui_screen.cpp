/*
 * Shows the day's figures by business with a total profit, and after closing time offers a bonus
 * for watching an advert and the way to the next day. The amounts come from the daily counters
 * through Today, and RefreshStatText redraws the rows and the profit together. PayBonus pays a
 * share of the income, adds it to the same counters and redraws, so the raised figures appear. The
 * saved flag behind HasWatchedAd limits the bonus to one a day: PayBonus sets it, and
 * OnClickNextDayBtn clears it once the day has changed.
 */
#include "engine/base/strings.h"
#include "engine/ui/widget.h"
#include "game/core/game_manager.h"
#include "game/laundry/day/laundry_manager.h"
#include "game/player/interaction/trigger_event_base_class.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/save/offline_data_manager.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/notices/notices.h"
#include "game/ui/screens/game_ui_screens_manager.h"
#include "game/ui/screens/ui_screen.h"

#include <span>

namespace quellora {
namespace {

using Stat = LaundryStatTypeEnum;

/// Everything that the shop earns, in the order in which the bonus is paid.
constexpr std::array kBonusIncome = {Stat::TipGained,
                                     Stat::MoneyGained,
                                     Stat::AutoMoneyGained,
                                     Stat::MinishopTipGained,
                                     Stat::MinishopMoneyGained,
                                     Stat::ShirtPrintingTipGained,
                                     Stat::ShirtPrintingMoneyGained,
                                     Stat::DeliveryMoneyGained,
                                     Stat::DeliveryTipGained,
                                     Stat::BaksoTipGained,
                                     Stat::BaksoMoneyGained,
                                     Stat::VendingMoneyGained,
                                     Stat::ShoeMoneyGained,
                                     Stat::ShoeTipGained,
                                     Stat::CarpetMoneyGained,
                                     Stat::CarpetTipGained};
/// What the day's profit adds up. The vending machines and the shoe cleaning have their lines but stay out of it.
constexpr std::array kProfit = {Stat::TipGained,
                                Stat::MoneyGained,
                                Stat::AutoMoneyGained,
                                Stat::MinishopMoneyGained,
                                Stat::MinishopTipGained,
                                Stat::ShirtPrintingMoneyGained,
                                Stat::ShirtPrintingTipGained,
                                Stat::DeliveryMoneyGained,
                                Stat::DeliveryTipGained,
                                Stat::BaksoMoneyGained,
                                Stat::BaksoTipGained,
                                Stat::CarpetMoneyGained,
                                Stat::CarpetTipGained};
/// The bonus as a share of the day's income, for ranks 1 to 7. Any other rank doubles the income.
constexpr std::array kIncreaseRevenueByRank = {0.1f, 0.12f, 0.14f, 0.16f, 0.18f, 0.2f, 0.225f};

// Already rounded to hundredths; for CurrentDay it gives the day's number from the lifetime list.
float Today(Stat stat) { return LaundryStatTrackingSystem::Instance()->GetDailyStatValue(stat); }

float Today(std::span<const Stat> stats) {
    float sum = 0;
    for (const Stat stat : stats) sum += Today(stat);
    return sum;
}

void ShowMoney(Label& text, float amount, Color color) {
    text.SetText(GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, amount));
    text.SetColor(color);
}

// Returns a reference into the save slot, so an assignment changes the slot itself and the value
// outlasts the screen.
bool& HasWatchedAd() { return OfflineDataManager::Instance()->slot.hasWatchedAdDailyReport; }

} // namespace

/// One business's line of the report.
class DailyReportRow final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("served", served);
        fields.Required("money", money);
        fields.Value("tip", tip);
        fields.Value("features", features);
        fields.Required("servedText", servedText);
        fields.Required("moneyText", moneyText);
        fields.Required("tipText", tipText);
    }

    void Refresh(Color incomeColor) {
        const auto isUnlocked = [](auto id) { return LaundryUpgradeManager::Instance()->IsFeatureUnlocked(id); };
        // A row without features is always listed. Otherwise one unlocked feature is enough, and
        // so is money earned today, so income is not hidden while its feature is locked.
        SetActive(features.empty() || std::ranges::any_of(features, isUnlocked) || Today(money) != 0);
        servedText->SetText(FloatText(Today(served)));
        ShowMoney(*moneyText, Today(money), incomeColor);
        // A business without tip statistics leaves its tip label untouched.
        if (!tip.empty()) ShowMoney(*tipText, Today(tip), incomeColor);
    }

private:
    // Each figure is the sum of its statistics.
    std::vector<Stat> served;
    std::vector<Stat> money;
    std::vector<Stat> tip;
    /// A side business is listed once the shop has one of these.
    std::vector<LaundryFeatureIDEnum> features;
    Ref<Label> servedText;
    Ref<Label> moneyText;
    Ref<Label> tipText;
};

/// The day's figures so far. After closing time it also offers the bonus advert and the next day.
class DailyReportUiScreen final : public UIScreen {
public:
    void Describe(Fields& fields) override;
    void OpenMenu() override;
    void CloseUI() override;

    void OnClickAdIncreaseRevenue();
    void OnClickNextDayBtn();

private:
    static float GetAdsMultiplierBasedOnRank();

    void RefreshStatText(Color incomeColor);
    void PayBonus();

    Ref<Label> dayText;
    Ref<Label> profitGainedText;
    Ref<Entity> nextDayBtnText;
    Ref<Entity> btnAdRevenue;
    Ref<LanguageText> btnAdText;
    Color incomeNormalTextColor;
    Color incomeAdIncreasedTextColor;
};

/// The ledger on the office's desk.
class TriggerInteractionDailyReport final : public TriggerEventBaseClass {
public:
    void Execute() override {
        // Refuses only while step Story0-12 is open. At Story0-13 reading the report is itself the
        // progress, which OnExecute passes on after opening the screen.
        if (QuestTutorialSceneInstance::IfStepOpen("Story0-12")) return ShowRefusal("finish-tutorial-first");
        TriggerEventBaseClass::Execute();
    }

private:
    void OnExecute() override {
        GameUIScreensManager::Instance()->OpenDailyReportScreen();
        if (auto* tutorial = QuestTutorialSceneInstance::IfStepOpen("Story0-13")) tutorial->ReadReportProgressQ13();
    }
};

REGISTER_COMPONENT(DailyReportRow);
REGISTER_COMPONENT(DailyReportUiScreen);
REGISTER_COMPONENT(TriggerInteractionDailyReport);

void DailyReportUiScreen::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Required("dayText", dayText);
    fields.Required("profitGainedText", profitGainedText);
    fields.Required("nextDayBtnText", nextDayBtnText);
    fields.Required("btnAdRevenue", btnAdRevenue);
    fields.Required("btnAdText", btnAdText);
    fields.Required("incomeNormalTextColor", incomeNormalTextColor);
    fields.Required("incomeAdIncreasedTextColor", incomeAdIncreasedTextColor);
    fields.Operation("OnClickAdIncreaseRevenue", &DailyReportUiScreen::OnClickAdIncreaseRevenue);
    fields.Operation("OnClickNextDayBtn", &DailyReportUiScreen::OnClickNextDayBtn);
}

void DailyReportUiScreen::OpenMenu() {
    UIScreen::OpenMenu();
    // Starts in the normal color each time, so a report reopened after the bonus shows the raised
    // figures without the special color.
    RefreshStatText(incomeNormalTextColor);
    // Read once and captured by value, so the next-day button and the advert button agree even if
    // the callback runs later.
    const bool isFinished = LaundryManager::Instance()->ShiftState() == LaundryShiftStateEnum::Finished;
    nextDayBtnText->SetActive(isFinished);
    // The flag sits in the save slot and the rank in another manager, so this part waits for the
    // game to be initialized, while the figures are drawn at once.
    GameManager::WaitUntilInitialize(this, [this, isFinished] {
        btnAdRevenue->SetActive(isFinished && !HasWatchedAd());
        btnAdText->SetListSubText({{"{val1}", std::to_string(LaundryTierSystem::Instance()->CurrRank())},
                                   {"{val2}", FloatText(GetAdsMultiplierBasedOnRank())}});
        // The evening's report leads on to the next day: the keys and the pad start there, not on the advert.
        if (auto* nextDay = nextDayBtnText->Get<Widget>(); nextDay && isFinished) nextDay->TakeFocus();
    });
}

void DailyReportUiScreen::CloseUI() {
    TovanelAdsManager::Instance()->ShowBanner();
    UIScreen::CloseUI();
}

void DailyReportUiScreen::RefreshStatText(Color incomeColor) {
    dayText->SetText(FloatText(Today(Stat::CurrentDay)));
    for (DailyReportRow* row : entity->GetAllInChildren<DailyReportRow>(true)) row->Refresh(incomeColor);
    ShowMoney(*profitGainedText, Today(kProfit), incomeColor);
}

float DailyReportUiScreen::GetAdsMultiplierBasedOnRank() {
    const int rank = LaundryTierSystem::Instance()->CurrRank();
    // Rank 3 reads index 2 and gives 0.14. Rank 0 or 8 lies outside the table and gives 1, a bonus
    // as large as the income. The test has to come before the index, which is not range-checked.
    return rank >= 1 && rank <= std::ssize(kIncreaseRevenueByRank) ? kIncreaseRevenueByRank[rank - 1] : 1;
}

void DailyReportUiScreen::OnClickAdIncreaseRevenue() {
    // PayBonus is handed over as a callback and not called here. The flag is checked first, so a
    // day whose bonus was paid starts no further advert.
    if (!HasWatchedAd()) TovanelAdsManager::Instance()->ShowRewarded(this, [this] { PayBonus(); });
}

void DailyReportUiScreen::PayBonus() {
    const float factor = GetAdsMultiplierBasedOnRank();
    // Every figure is read before the first bonus is counted.
    std::array<float, kBonusIncome.size()> bonuses{};
    // At rank 3 a daily MoneyGained of 1000 gives a bonus of 140, and the counter later reads
    // 1140.
    std::ranges::transform(kBonusIncome, bonuses.begin(), [factor](Stat stat) { return factor * Today(stat); });
    // Vending and shoe income earns a bonus too, so the money paid can exceed the rise in the
    // shown profit.
    for (const float bonus : bonuses) GameManager::Instance()->AddCurrency(MoneyType::Lp, bonus, false);
    // Counted, so that the report shows it.
    for (size_t i = 0; i < bonuses.size(); ++i) {
        // The array keeps the order of kBonusIncome, so one index pairs each amount with its
        // source. The lifetime totals grow too.
        LaundryStatTrackingSystem::Instance()->AddTotalAndDailyStat(kBonusIncome[i], bonuses[i]);
    }
    // Has to follow the counting, as it reads the counters again.
    RefreshStatText(incomeAdIncreasedTextColor);
    // Set before the save, so that the saved slot already records the bonus as taken; otherwise a
    // reload could offer it again.
    HasWatchedAd() = true;
    btnAdRevenue->SetActive(false);
    OfflineDataManager::Instance()->SaveAllData({.saveToCloud = true});
}

void DailyReportUiScreen::OnClickNextDayBtn() {
    // Calls the base version directly, so this class's CloseUI and its banner are passed over.
    UIScreen::CloseUI();
    // When the day stays, so does the flag: else the bonus could be taken again on the raised figures.
    if (!LaundryManager::Instance()->GoToNextDay()) return;
    // The exchange reads the flag and clears it in one step. It stands on the left because &&
    // would otherwise skip it during the tutorial, and the flag would carry over into the new day.
    // The interstitial comes only when no bonus advert was watched that day.
    if (!std::exchange(HasWatchedAd(), false) && !QuestManager::InTutorial()) {
        TovanelAdsManager::Instance()->ShowInterstitial(AdType::InterstitialNextDay);
    }
    // Undoes the hiding in PayBonus; the next OpenMenu sets the button again from the shift state
    // and the flag.
    btnAdRevenue->SetActive(true);
}

} // namespace quellora
