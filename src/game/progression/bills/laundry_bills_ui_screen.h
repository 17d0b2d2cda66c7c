#pragma once

#include "game/progression/bills/laundry_bills_system.h"
#include "game/ui/screens/pc_app_screen.h"
#include "game/ui/widgets/tab_strip.h"

namespace quellora {

class Image;
class Slider;

/// One unpaid bill.
class LaundryBillsUiGrid final : public Component {
public:
    void Describe(Fields& fields) override;
    void RefreshUI(const LaundryBillClass& bill, int currDay);

    Event<> onPay;

private:
    Ref<Image> background;
    Ref<LanguageText> billDateText;
    Ref<LanguageText> dueDateText;
    Ref<LanguageText> daysLeftText;
    Ref<Label> costText;
    Color billGridBgNormalColor;
    Color billGridTextNormalColor;
    Color billGridBgNearDueColor;
    Color billGridTextNearDueColor;
};

/// The bills app's loan tab.
class LaundryLoanUi final : public Component {
public:
    void Describe(Fields& fields) override;

    void RefreshUi();
    void OnSliderChanged();
    /// Moves the slider by a tenth of what is left.
    void OnPlusMinusBtnClicked(bool plus);
    void OnClickPay();

private:
    Ref<Entity> loanPaidPanel;
    Ref<Entity> loanPanel;
    Ref<Label> currentLoanAmtText;
    Ref<Label> currentSelectedPayAmtText;
    Ref<Slider> paySlider;
    Ref<OpenClosePopUp> noMoneyPopup;
};

/// The PC's app for paying the bills and the loan.
class LaundryBillsUiScreen final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    /// For the desktop: keeps the red dot true while the app is closed.
    void RefreshBillsUI() { Initialize(); }
    void SwitchTab(int index);
    void NextPrevTab(bool isNext) { SwitchTab(tabs.Neighbour(isNext ? 1 : -1)); }
    void PayWaterBill(int idx);
    void PayElecBill(int idx);
    void OnClickAdPayBills();

private:
    using Rows = std::vector<Ref<LaundryBillsUiGrid>>;

    void Initialize() override;
    void OnUpdate() override;
    Rows CreateRows(Entity* parent, void (LaundryBillsUiScreen::*pay)(int));
    void RefreshUI();
    void AfterPayment(bool paid);

    TabStrip tabs;
    Ref<LaundryBillsUiGrid> billGridTemplate;
    Ref<Entity> waterBillParent;
    Ref<Entity> elecBillParent;
    /// Shown while a bill is unpaid: on the tab, and on the desktop's icon.
    std::vector<Ref<Entity>> redIndicator;
    Ref<Entity> btnAdRemoveBills;
    Ref<Entity> noBillsInfo;
    Ref<LaundryLoanUi> loanUi;
    Rows waterBillGridList;
    Rows elecBillGridList;
    bool hasInit = false;
};

} // namespace quellora
