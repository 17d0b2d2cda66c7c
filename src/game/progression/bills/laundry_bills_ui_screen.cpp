/*
 * Shows unpaid water and electricity bills as rows and the loan as a slider, and passes payments
 * on to the bill and loan systems. A fixed pool of rows is made once, and each refresh lays the
 * current bill lists over it by position. Row i therefore stands for bill i, and its pay event
 * sends that same index back. After a successful payment the rows are drawn again, because the
 * remaining bills may have moved to other positions. The loan panel refreshes itself separately,
 * on opening and after a loan payment.
 */
#include "game/progression/bills/laundry_bills_ui_screen.h"

#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/progression/adverts/tovanel_ads_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/ui/notices/notices.h"

namespace quellora {
namespace {

// Compared inclusively, so a bill with exactly 2 days left already gets the near-due colours.
constexpr int kNearDueDays = 2;

/// The loan moves in whole amounts, and is written without cents.
std::string WholeMoney(float amount) {
    return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, amount, true, true);
}

// Rows beyond the end of the bill list are hidden, not destroyed, so they can return when new
// bills arrive. With 5 rows and 2 bills, rows 0 and 1 are filled and rows 2 to 4 are switched off.
// Bills beyond the last row would not be shown.
void ShowBills(const std::vector<Ref<LaundryBillsUiGrid>>& rows, const LaundryBillsSystem::Bills& bills) {
    for (std::size_t i = 0; i < rows.size(); ++i) {
        rows[i]->SetActive(i < bills.size());
        if (i < bills.size()) rows[i]->RefreshUI(bills[i], LaundryStatTrackingSystem::Instance()->CurrentDay());
    }
}

} // namespace

REGISTER_COMPONENT(LaundryBillsUiGrid);
REGISTER_COMPONENT(LaundryLoanUi);
REGISTER_COMPONENT(LaundryBillsUiScreen);

void LaundryBillsUiGrid::Describe(Fields& fields) {
    fields.Required("background", background);
    fields.Required("billDateText", billDateText);
    fields.Required("dueDateText", dueDateText);
    fields.Required("daysLeftText", daysLeftText);
    fields.Required("costText", costText);
    fields.Required("billGridBgNormalColor", billGridBgNormalColor);
    fields.Required("billGridTextNormalColor", billGridTextNormalColor);
    fields.Required("billGridBgNearDueColor", billGridBgNearDueColor);
    fields.Required("billGridTextNearDueColor", billGridTextNearDueColor);
    // The button only raises onPay. The row does not know its bill's index; the screen bound it
    // when it created the row.
    fields.Operation("Pay", [this] { onPay.Invoke(); });
}

void LaundryBillsUiGrid::RefreshUI(const LaundryBillClass& bill, int currDay) {
    const int dueDay = bill.dayRegistered + LaundryBillsSystem::DUE_DAY_LIMIT;
    // For a due day of 12 on day 10 this gives 2, which is near due. Past the due day it turns
    // negative, which still counts as near due and is shown as it is.
    const int daysLeft = dueDay - currDay;
    const bool nearDue = daysLeft <= kNearDueDays;
    background->SetColor(nearDue ? billGridBgNearDueColor : billGridBgNormalColor);
    daysLeftText->SetColor(nearDue ? billGridTextNearDueColor : billGridTextNormalColor);
    billDateText->SetStringIDText("day-text", {{"{value}", std::to_string(bill.dayRegistered)}});
    dueDateText->SetStringIDText("day-text", {{"{value}", std::to_string(dueDay)}});
    daysLeftText->SetStringIDText("bill-days-left", {{"{value}", std::to_string(daysLeft)}});
    costText->SetText(GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, bill.billCost));
}

void LaundryLoanUi::Describe(Fields& fields) {
    fields.Required("loanPaidPanel", loanPaidPanel);
    fields.Required("loanPanel", loanPanel);
    fields.Required("currentLoanAmtText", currentLoanAmtText);
    fields.Required("currentSelectedPayAmtText", currentSelectedPayAmtText);
    fields.Required("paySlider", paySlider);
    fields.Required("noMoneyPopup", noMoneyPopup);
    fields.Operation("OnSliderChanged", &LaundryLoanUi::OnSliderChanged);
    fields.Operation("OnPlusMinusBtnClicked", &LaundryLoanUi::OnPlusMinusBtnClicked);
    fields.Operation("OnClickPay", &LaundryLoanUi::OnClickPay);
}

void LaundryLoanUi::RefreshUi() {
    const LaundryLoanSystem& loan = *LaundryLoanSystem::Instance();
    loanPaidPanel->SetActive(loan.IsLoanPaid());
    loanPanel->SetActive(!loan.IsLoanPaid());
    // Leaves before the slider is touched, since a paid loan has no amount to choose from.
    if (loan.IsLoanPaid()) return;

    const float left = loan.GetLoanLeft();
    currentLoanAmtText->SetText(WholeMoney(left));
    paySlider->SetRange(1, left);
    // Preselects half the loan, rounded up to a whole amount: 501 left gives 250.5, so the slider
    // starts at 251.
    paySlider->SetValue(std::ceil(left / 2));
    OnSliderChanged();
}

void LaundryLoanUi::OnSliderChanged() { currentSelectedPayAmtText->SetText(WholeMoney(paySlider->Value())); }

void LaundryLoanUi::OnPlusMinusBtnClicked(bool plus) {
    // The step is rounded up so that it stays whole and is at least 1 for a small loan: a maximum
    // of 255 gives 25.5 and so 26, and a maximum of 4 gives 1.
    const float step = std::ceil(paySlider->MaxValue() * 10 / 100);
    paySlider->SetValue(paySlider->Value() + (plus ? step : -step));
}

void LaundryLoanUi::OnClickPay() {
    if (GameManager::Instance()->GetCurrency(MoneyType::Lp) <= paySlider->Value()) {
        AudioManager::Instance()->PlaySFX("Duck Fail");
        return noMoneyPopup->OpenMenu();
    }
    LaundryLoanSystem::Instance()->PayLoan(FloorToInt(paySlider->Value()));
    // The debt has shrunk, so the slider's range and preselected amount must be worked out again,
    // or the panel must change to the paid one.
    RefreshUi();
}

void LaundryBillsUiScreen::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    tabs.Describe(fields);
    fields.Required("billGridTemplate", billGridTemplate);
    fields.Required("waterBillParent", waterBillParent);
    fields.Required("elecBillParent", elecBillParent);
    fields.Value("redIndicator", redIndicator);
    fields.Required("btnAdRemoveBills", btnAdRemoveBills);
    fields.Required("noBillsInfo", noBillsInfo);
    fields.Required("loanUi", loanUi);
    fields.Operation("SwitchTab", &LaundryBillsUiScreen::SwitchTab);
    fields.Operation("NextPrevTab", &LaundryBillsUiScreen::NextPrevTab);
    fields.Operation("OnClickAdPayBills", &LaundryBillsUiScreen::OnClickAdPayBills);
}

void LaundryBillsUiScreen::Initialize() {
    // The exchange sets the flag and returns its old value, so rows are built on the first call
    // only. This method also runs through RefreshBillsUI, and without the flag each run would add
    // another set of rows and pay handlers.
    if (!std::exchange(hasInit, true)) {
        waterBillGridList = CreateRows(waterBillParent, &LaundryBillsUiScreen::PayWaterBill);
        elecBillGridList = CreateRows(elecBillParent, &LaundryBillsUiScreen::PayElecBill);
        // Goes to the tab strip directly instead of through SwitchTab, so opening the app plays no
        // click sound.
        tabs.Switch(0);
    }
    RefreshUI();
    loanUi->RefreshUi();
}

// Both bill kinds share this loop, and the member pointer decides which payment a row makes. The
// handler captures idx by value, so each row keeps its own position after the loop has ended.
LaundryBillsUiScreen::Rows LaundryBillsUiScreen::CreateRows(Entity* parent, void (LaundryBillsUiScreen::*pay)(int)) {
    Rows rows;
    for (int idx = 0; idx < LaundryBillsSystem::DUE_DAY_LIMIT; ++idx) {
        rows.emplace_back(Instantiate(billGridTemplate, parent))->onPay.Add(this, [this, pay, idx] {
            (this->*pay)(idx);
        });
    }
    return rows;
}

void LaundryBillsUiScreen::RefreshUI() {
    const LaundryBillsSystem& bills = *LaundryBillsSystem::Instance();
    ShowBills(waterBillGridList, bills.waterBillList);
    ShowBills(elecBillGridList, bills.electricityBillList);
    btnAdRemoveBills->SetActive(bills.IsBillAvailable());
    noBillsInfo->SetActive(!bills.IsBillAvailable());
    for (Entity* dot : redIndicator) dot->SetActive(bills.IsBillAvailable());
}

void LaundryBillsUiScreen::OnUpdate() {
    // A step of 0 means that no tab key was pressed. Input is ignored while a popup is open, so
    // tabs do not change behind it.
    if (const int step = TabStrip::PressedStep(); step && !IsPopupOpen()) NextPrevTab(step > 0);
}

void LaundryBillsUiScreen::SwitchTab(int index) {
    if (tabs.Switch(index)) AudioManager::Instance()->PlaySFX("Click Select");
}

void LaundryBillsUiScreen::PayWaterBill(int idx) { AfterPayment(LaundryBillsSystem::Instance()->PayWaterBill(idx)); }

void LaundryBillsUiScreen::PayElecBill(int idx) {
    AfterPayment(LaundryBillsSystem::Instance()->PayElectricityBill(idx));
}

// Any false result from the bill systems is reported to the player as a lack of money, and the
// rows are left as they were.
void LaundryBillsUiScreen::AfterPayment(bool paid) {
    if (paid) return RefreshUI();
    ShowForcedNotice("popup-no-money");
}

void LaundryBillsUiScreen::OnClickAdPayBills() {
    // Stops before the advert when there is nothing to pay off. The bills are settled in the
    // callback, not by the click itself.
    if (!LaundryBillsSystem::Instance()->IsBillAvailable()) return;
    TovanelAdsManager::Instance()->ShowRewarded(this, [this] {
        LaundryBillsSystem::Instance()->PayAllBillFree();
        AudioManager::Instance()->PlaySFX("Buy");
        RefreshUI();
    });
}

} // namespace quellora
