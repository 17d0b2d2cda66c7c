#pragma once

#include "engine/ui/sprite.h"
#include "game/items/tool_type.h"
#include "game/ui/screens/pc_app_screen.h"

namespace quellora {

class Animator;
class Image;
class UIAppUpgradeTool;
struct ToolsContainerClass;

/// How one tool's row looks.
struct UIToolEntryConfig {
    void Describe(Fields& fields);

    ToolTypeEnum toolType{};
    Color highlightColor;
    Color backgroundColor;
    Sprite statIcon;
    std::string toolUsageStringID;
    std::string upgradeDescriptionStringID;
    // The attribute, out of 100, is the first plus the second for each level.
    float startingValue = 0;
    float progressValue = 25;
};

/// One level of a tool, with the value of its attribute as a text and a bar.
class ToolStatView final : public Component {
public:
    void Describe(Fields& fields) override;
    void Show(const UIToolEntryConfig& config, const std::string& attributeStringID, int level, bool animate);

private:
    Ref<Image> bar;
    Ref<Image> upgradeIcon;
    Ref<LanguageText> statText;
    Ref<Label> levelText;
};

/// A row of the app. It is hidden while its tool is not owned.
class UIUpgradeToolEntry final : public Component {
public:
    void Describe(Fields& fields) override;

    void Initialize(const UIToolEntryConfig& config, UIAppUpgradeTool& owner);
    void RefreshEntry(bool animate = false);
    const ToolsContainerClass* Tool() const;

private:
    void UpgradeButton();
    void CheckForUnlockStatus(const ToolsContainerClass& tool);

    Ref<LanguageText> toolName;
    Ref<LanguageText> toolUsage;
    Ref<LanguageText> upgradeDescription;
    Ref<Image> toolIcon;
    Ref<Image> baseBackground;
    /// Holds the present level and the next.
    Ref<Entity> statDetail;
    Ref<ToolStatView> leftStat;
    Ref<ToolStatView> rightStat;
    Ref<ToolStatView> singularStatDetail;
    Ref<Entity> upgradeLockIndicator;
    Ref<LanguageText> upgradeLockDescription;
    std::string unlockDescription;
    Ref<Entity> upgradeButton;
    Ref<LanguageText> upgradeText;
    std::string upgradeTextID;
    Ref<Entity> maxLevelLabel;

    UIToolEntryConfig entryConfig;
    Ref<UIAppUpgradeTool> app;
};

/// The PC's app that sells the next tier of each owned tool.
class UIAppUpgradeTool final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;
    /// Or the no-money pop-up, when the wallet is short.
    void OpenConfirmUpgradePopup(UIUpgradeToolEntry& entry);
    /// The no-money pop-up closes also while it is still opening.
    void BackBtnPressed() override;

private:
    void Initialize() override;
    void OnDisable() override;
    void Upgrade();
    void ShowFanfares(const ToolsContainerClass& tool);
    void HideFanfares();

    std::vector<UIToolEntryConfig> toolList;
    Ref<Entity> entryTemplate;
    Ref<Entity> toolEntryRoot;
    std::string confirmPurchaseStringID;
    Ref<OpenClosePopUp> fanFaresPopup;
    Ref<Animator> fanFaresAnimator;
    float fanfaresDuration = 2.5f;
    Ref<Label> currLevelText;
    Ref<Label> nextLevelText;
    Ref<LanguageText> fanfaresToolName;
    Ref<Image> fanfaresToolIcon;

    std::vector<Ref<UIUpgradeToolEntry>> _toolEntryList;
    Ref<UIUpgradeToolEntry> _currentSelectedTool;
    /// The next step of the fanfare, while one is showing.
    TweenId fanfareStep{};
};

} // namespace quellora
