#pragma once

#include "game/ui/screens/pc_app_screen.h"
#include "game/ui/widgets/tab_strip.h"

namespace quellora {

class Image;
class Polyline;
class SkillData;

/// One cell of the skill tree.
class SkillUIGrid final : public Component {
public:
    void Describe(Fields& fields) override;

    void RefreshUI();
    void SetSelected(bool selected) { selectedBorder->SetActive(selected); }

    Ref<SkillData> skillData;

private:
    /// An elbow line back to an earlier skill.
    struct SkillGridLineClass {
        void Describe(Fields& fields);

        Ref<Polyline> lineRenderer;
        Ref<SkillUIGrid> gridToConnect;
    };

    /// The lines follow the layout, which changes with the window.
    void OnLateUpdate() override;
    void Select();

    Ref<Image> skillIcon;
    Ref<Label> LvlText;
    Ref<Entity> pricePanel;
    Ref<Image> currencyIcon;
    Ref<Label> priceText;
    Ref<Entity> levelLockedPanel;
    Ref<LanguageText> minLevelText;
    /// Shown instead of the price and the level for a skill that asks for a rank beyond the top.
    Ref<Entity> comingSoonPanel;
    Ref<Entity> prevSkillLockedPanel;
    Ref<Entity> ownedIndicator;
    Ref<Entity> selectedBorder;
    Ref<Entity> prevSkillLineConnectPoint;
    std::vector<SkillGridLineClass> skillLines;
};

/// The PC's app for buying skills. Each tab starts on the first cell of its panel.
class SkillUIScreen final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    void OnClickSwitchTab(int index);
    void NextPrevTab(bool isNext) { OnClickSwitchTab(tabs.Neighbour(isNext ? 1 : -1)); }
    void SelectSkillGrid(SkillUIGrid* cell);
    void OnClickUpgrade();
    /// Confirms the purchase of the selected skill.
    void OnClickBuy();

private:
    void Initialize() override;
    void OnUpdate() override;
    void RefreshCells();
    void ShowDetail(const SkillData& skill);

    TabStrip tabs;
    Ref<Image> skillDetailIcon;
    Ref<LanguageText> skillDetailName;
    Ref<LanguageText> skillDetailUnlockRequirement;
    Ref<LanguageText> skillDetailDesc;
    Ref<Entity> upgradeBtn;
    Ref<Image> skillDetailCurrencyIcon;
    Ref<Label> skillDetailPrice;
    Ref<Entity> upgradedIndicator;
    Ref<SkillUIGrid> currSelected;
};

} // namespace quellora
