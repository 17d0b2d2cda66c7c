/*
 * Shows lifetime statistics as figures spread over pages. Opening the screen has the figures below
 * it add up their counters once, then Turn shows the current page. Turning afterwards only
 * switches page objects and arrows, so the figures stay as they were at the opening.
 */
#include "engine/base/strings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/progression/records/laundry_stat_tracking_system.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

/// One figure of the statistics screen: the sum of some lifetime totals.
class StatisticFigure final : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("totals", totals);
        fields.Value("isMoney", isMoney);
        fields.Value("roundToNoDecimals", roundToNoDecimals);
        fields.Required("valueText", valueText);
    }

    void Refresh() {
        float sum = 0;
        // Each total is rounded to hundredths before it is added, and a counter that doesn't exist
        // yet is created at its starting value by the read.
        for (LaundryStatTypeEnum type : totals) sum += LaundryStatTrackingSystem::Instance()->GetTotalStatValue(type);
        valueText->SetText(
            isMoney ? GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, sum, true, roundToNoDecimals)
                    : FloatText(sum));
    }

private:
    std::vector<LaundryStatTypeEnum> totals;
    bool isMoney = false;
    // Only used for money; a plain count ignores it.
    bool roundToNoDecimals = false;
    Ref<Label> valueText;
};

/// The lifetime statistics, on pages. It opens on the page that it was left on.
class StatisticUIScript final : public UIScreen {
public:
    void Describe(Fields& fields) override {
        UIScreen::Describe(fields);
        fields.Required("pages", pages);
        fields.Required("nextButton", nextButton);
        fields.Required("prevButton", prevButton);
        fields.Value("nextIcons", nextIcons);
        fields.Value("prevIcons", prevIcons);
        fields.Operation("Turn", &StatisticUIScript::Turn);
    }

    void OpenMenu() override {
        UIScreen::OpenMenu();
        for (StatisticFigure* figure : entity->GetAllInChildren<StatisticFigure>(true)) figure->Refresh();
        Turn(0);
    }

    void Turn(int step) {
        // The arrows turn from the second page object on; the first is never shown.
        const int lastPage = static_cast<int>(pages.size()) - 1;
        // Needs at least two page objects, or the upper bound falls below 1. With 4, lastPage is 3
        // and the counter runs from 1 to 3: a step of 1 from 3 stays there and greys out the next
        // arrow.
        pageCounter = std::clamp(pageCounter + step, 1, lastPage);
        SetArrow(*prevButton, prevIcons, pageCounter > 1);
        SetArrow(*nextButton, nextIcons, pageCounter < lastPage);
        for (int page = 0; page <= lastPage; ++page) pages[page]->SetActive(page == pageCounter);
    }

private:
    static void SetArrow(Button& arrow, const std::vector<Ref<Graphic>>& graphics, bool usable) {
        constexpr Color kGreen{57 / 255.0f, 181 / 255.0f, 74 / 255.0f, 1};
        constexpr Color kGrey{74 / 255.0f, 74 / 255.0f, 74 / 255.0f, 1};
        constexpr float kSecondAlpha = 84 / 255.0f;
        arrow.SetInteractable(usable);
        for (std::size_t i = 0; i < graphics.size(); ++i) {
            // A gap in the list is skipped but keeps its index, so the plate stays at 1 and gets
            // its own alpha.
            if (!graphics[i]) continue;
            const Color color = usable ? kGreen : kGrey;
            // Replaces the whole color, alpha included: 1 for the chevron and about 0.33 (84 /
            // 255) for the plate.
            graphics[i]->SetColor(i == 1 ? color.WithAlpha(kSecondAlpha) : color);
        }
    }

    std::vector<Ref<Entity>> pages;
    Ref<Button> nextButton;
    Ref<Button> prevButton;
    /// Each arrow's chevron and then its plate.
    std::vector<Ref<Graphic>> nextIcons;
    std::vector<Ref<Graphic>> prevIcons;
    /// From 1.
    int pageCounter = 1;
};

REGISTER_COMPONENT(StatisticFigure);
REGISTER_COMPONENT(StatisticUIScript);

} // namespace quellora
