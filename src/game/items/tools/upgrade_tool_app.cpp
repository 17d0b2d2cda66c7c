/*
 * Lists the owned tools as rows on the PC and sells their next tiers. The rows are built once from
 * the configured list and then refreshed from the tools manager, which holds the tiers and does
 * the selling. A row's button hands the row to the app, which remembers it and asks for
 * confirmation. Upgrade then buys for that row, redraws it and starts a fanfare made of timed
 * steps. Escape is disabled for the whole input manager meanwhile, so each way out of the fanfare
 * has to enable it again.
 */
#include "game/items/tools/upgrade_tool_app.h"

#include "engine/animation/animator.h"
#include "engine/base/strings.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_tweens.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/items/tools/tools_manager.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {
namespace {

constexpr float kBarSeconds = 0.25f;
// Used at both ends: before the animation starts, and after the pop-up is told to close.
constexpr float kFanfareDelay = 0.5f;

std::string LevelText(int level) { return fmt::format("Lv.{0}", level); }

/// The bare number: the texts put the dollar sign before it.
std::string PriceText(const ItemPrice& price) { return FloatText(price.BuyPrice()); }

} // namespace

REGISTER_COMPONENT(ToolStatView);
REGISTER_COMPONENT(UIUpgradeToolEntry);
REGISTER_COMPONENT(UIAppUpgradeTool);

void UIToolEntryConfig::Describe(Fields& fields) {
    fields.Required("toolType", toolType);
    fields.Value("highlightColor", highlightColor);
    fields.Value("backgroundColor", backgroundColor);
    fields.Value("statIcon", statIcon);
    fields.Value("toolUsageStringID", toolUsageStringID);
    fields.Value("upgradeDescriptionStringID", upgradeDescriptionStringID);
    fields.Value("startingValue", startingValue);
    fields.Value("progressValue", progressValue);
}

void ToolStatView::Describe(Fields& fields) {
    fields.Required("bar", bar);
    fields.Required("upgradeIcon", upgradeIcon);
    fields.Required("statText", statText);
    fields.Required("levelText", levelText);
}

// The value is a percentage and the bar takes a fraction. With the default start of 0 and progress
// of 25, level 2 gives 50 and fills the bar to 0.5.
void ToolStatView::Show(const UIToolEntryConfig& config, const std::string& attributeStringID, int level,
                        bool animate) {
    const float value = config.startingValue + config.progressValue * float(level);
    levelText->SetText(LevelText(level));
    statText->SetStringIDText(attributeStringID, {{"{stat}", fmt::format("{}", value)}});
    upgradeIcon->SetSprite(config.statIcon);
    bar->SetColor(config.highlightColor);
    // A tween left from an earlier call would go on moving the bar away from the value set below,
    // so it is stopped even when nothing is animated.
    CancelTweens(this);
    if (!animate) return bar->SetFillAmount(value / 100);
    TweenFill(this, bar, value / 100, kBarSeconds).RealTime();
}

void UIUpgradeToolEntry::Describe(Fields& fields) {
    fields.Required("toolName", toolName);
    fields.Required("toolUsage", toolUsage);
    fields.Required("upgradeDescription", upgradeDescription);
    fields.Required("toolIcon", toolIcon);
    fields.Required("baseBackground", baseBackground);
    fields.Required("statDetail", statDetail);
    fields.Required("leftStat", leftStat);
    fields.Required("rightStat", rightStat);
    fields.Required("singularStatDetail", singularStatDetail);
    fields.Required("upgradeLockIndicator", upgradeLockIndicator);
    fields.Required("upgradeLockDescription", upgradeLockDescription);
    fields.Required("unlockDescription", unlockDescription);
    fields.Required("upgradeButton", upgradeButton);
    fields.Required("upgradeText", upgradeText);
    fields.Required("upgradeTextID", upgradeTextID);
    fields.Required("maxLevelLabel", maxLevelLabel);
    fields.Operation("UpgradeButton", &UIUpgradeToolEntry::UpgradeButton);
}

// Sets what stays the same at every tier, while RefreshEntry sets the rest. The row keeps its own
// copy of the config.
void UIUpgradeToolEntry::Initialize(const UIToolEntryConfig& config, UIAppUpgradeTool& owner) {
    entryConfig = config;
    app = &owner;
    entity->SetName(fmt::format("{} Row", EnumName(config.toolType)));
    baseBackground->SetColor(config.backgroundColor);
    toolUsage->SetStringID(config.toolUsageStringID);
    upgradeDescription->SetStringID(config.upgradeDescriptionStringID);
}

// Looked up anew at each call, so the row holds no pointer into the manager's list. RefreshEntry
// accepts null and hides the row. The app dereferences the result, which relies on the click
// having come from a visible row.
const ToolsContainerClass* UIUpgradeToolEntry::Tool() const {
    return ToolsManager::Instance()->GetToolContainer(entryConfig.toolType);
}

void UIUpgradeToolEntry::RefreshEntry(bool animate) {
    const ToolsContainerClass* tool = Tool();
    const BuildItem* item = tool ? tool->GetCurrTool() : nullptr;
    // This comes before the early return so that a row also reappears once its tool is owned.
    SetActive(item != nullptr);
    if (!item) return;
    toolName->SetStringID(item->ItemNameID());
    toolIcon->SetSprite(item->ItemSprite());

    // Tiers count from 0 and displayed levels from 1: tier 0 reads "Lv.1".
    const int level = tool->currTier + 1;
    const ToolsTiers* next = tool->GetNextTierStats();
    // Just one of the two layouts is visible: the pair of levels while there is a next tier, the
    // single one at the last.
    statDetail->SetActive(next != nullptr);
    singularStatDetail->SetActive(!next);
    maxLevelLabel->SetActive(!next);
    // Must run before the return below, since it also hides the button and the lock at the last
    // tier.
    CheckForUnlockStatus(*tool);
    if (!next) return singularStatDetail->Show(entryConfig, tool->upgradeAttributeStringID, level, false);
    // After an upgrade from level 1 to level 2, the left side shows 2 and the right side 3.
    leftStat->Show(entryConfig, tool->upgradeAttributeStringID, level, animate);
    rightStat->Show(entryConfig, tool->upgradeAttributeStringID, level + 1, animate);
    upgradeText->SetStringIDText(upgradeTextID, {{"{price}", PriceText(next->unlockPrice)}});
}

void UIUpgradeToolEntry::CheckForUnlockStatus(const ToolsContainerClass& tool) {
    const bool isLocked = !tool.IsToolUpgradeable();
    upgradeLockIndicator->SetActive(isLocked);
    // Also beside the lock: the tools manager refuses the purchase itself.
    upgradeButton->SetActive(!tool.IsToolMaxTier());
    if (!isLocked) return;
    // No null check is needed: a tool counts as locked only when its next tier asks for a higher
    // level, so that tier exists.
    const int required = tool.GetNextTierStats()->unlockPrice.levelRequiredToBuy;
    upgradeLockDescription->SetStringIDText(unlockDescription, {{"{level}", std::to_string(required)}});
}

void UIUpgradeToolEntry::UpgradeButton() { app->OpenConfirmUpgradePopup(*this); }

void UIAppUpgradeTool::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    fields.Value("toolList", toolList);
    fields.Required("entryTemplate", entryTemplate);
    fields.Required("toolEntryRoot", toolEntryRoot);
    fields.Required("confirmPurchaseStringID", confirmPurchaseStringID);
    fields.Required("fanFaresPopup", fanFaresPopup);
    fields.Required("fanFaresAnimator", fanFaresAnimator);
    fields.Value("fanfaresDuration", fanfaresDuration);
    fields.Required("currLevelText", currLevelText);
    fields.Required("nextLevelText", nextLevelText);
    fields.Required("fanfaresToolName", fanfaresToolName);
    fields.Required("fanfaresToolIcon", fanfaresToolIcon);
    fields.Operation("Upgrade", &UIAppUpgradeTool::Upgrade);
}

// May run again without doubling the rows, because the loop goes on from the number already built.
// That number is also the index of the next config, which keeps rows and configs in the same
// order.
void UIAppUpgradeTool::Initialize() {
    fanFaresPopup->SetActive(false);
    while (_toolEntryList.size() < toolList.size()) {
        auto* entry = Instantiate(entryTemplate, toolEntryRoot)->Get<UIUpgradeToolEntry>();
        entry->Initialize(toolList[_toolEntryList.size()], *this);
        _toolEntryList.push_back(entry);
    }
    // Covers the older rows too, whose tiers may have changed since they were built.
    for (UIUpgradeToolEntry* entry : _toolEntryList) entry->RefreshEntry();
}

// Needs a tool with a next tier. The row ensures this by hiding its button at the last one.
void UIAppUpgradeTool::OpenConfirmUpgradePopup(UIUpgradeToolEntry& entry) {
    const ToolsContainerClass& tool = *entry.Tool();
    const ItemPrice& price = tool.GetNextTierStats()->unlockPrice;
    // Main money and strictly more, whatever the tier costs in: the manager's own check decides the payment.
    if (GameManager::Instance()->GetCurrency(MoneyType::Lp) <= price.BuyPrice()) {
        _noMoneyPopup->OpenMenu();
        return AudioManager::Instance()->PlaySFX("Duck Fail");
    }
    // Upgrade takes no argument and finds its row here. Backing out of the pop-up leaves it set,
    // and the next row to be confirmed replaces it.
    _currentSelectedTool = &entry;
    _confirmPopup->OpenMenu();
    const std::string toolName = LanguageLibraryManager::GetText(std::string(EnumName(tool.typeEnum)));
    // The tool's own names, which change with its tier: "Sturdy Wrench" and what it becomes.
    const auto nameOf = [](const BuildItem* item) { return item ? item->DisplayName() : std::string(); };
    // GetTier answers the item one above its argument, so passing the current tier yields the next
    // one: at tier 0, GetTier(0) is the item of tier 1.
    _confirmPopupText->SetStringIDText(confirmPurchaseStringID, {{"{price}", PriceText(price)},
                                                                 {"{tool}", toolName},
                                                                 {"{name}", nameOf(tool.GetCurrTool())},
                                                                 {"{next}", nameOf(tool.GetTier(tool.currTier))}});
}

// One press closes one thing: a pop-up if there is one to close, otherwise the app.
void UIAppUpgradeTool::BackBtnPressed() {
    if (_confirmPopup->IsActiveAndNotAnimating()) return _confirmPopup->CloseMenu();
    if (_noMoneyPopup->IsOpen()) return _noMoneyPopup->CloseMenu();
    CloseUI();
}

// The manager has the last word on the purchase. If it refuses, the pop-up stays open and the row
// stays selected.
void UIAppUpgradeTool::Upgrade() {
    UIUpgradeToolEntry* entry = _currentSelectedTool;
    if (!entry || !ToolsManager::Instance()->UpgradeTool(entry->Tool()->typeEnum)) return;
    entry->RefreshEntry(true);
    // Cleared as soon as the purchase is done, so another press during the closing of the pop-up
    // buys nothing. The local pointer still serves the fanfare.
    _currentSelectedTool = nullptr;
    _confirmPopup->CloseMenu();
    ShowFanfares(*entry->Tool());
}

void UIAppUpgradeTool::ShowFanfares(const ToolsContainerClass& tool) {
    GameInputManager::Instance()->isEscapeDisabled = true;
    fanFaresPopup->OpenMenu();
    // Put back to rest first, so that setting it to true after the delay is a change the animator
    // can react to.
    fanFaresAnimator->SetBool("Animate", false);
    fanfaresToolName->SetStringID(tool.GetCurrTool()->ItemNameID());
    fanfaresToolIcon->SetSprite(tool.GetCurrTool()->ItemSprite());
    // The tier has already gone up here, so its bare number is the old level. A tool that has just
    // reached tier 1 shows "Lv.1" and "Lv.2".
    currLevelText->SetText(LevelText(tool.currTier));
    nextLevelText->SetText(LevelText(tool.currTier + 1));
    AudioManager::Instance()->PlaySFX("Upgrade");
    // Each step stores the id of the one after it in the same field, so a single Cancel stops the
    // whole chain. With the default duration the animation starts at 0.5 seconds and the pop-up
    // begins to close at 3.
    fanfareStep = AfterReal(kFanfareDelay, [this] {
        fanFaresAnimator->SetBool("Animate", true);
        fanfareStep = AfterReal(fanfaresDuration, [this] { HideFanfares(); });
    });
}

void UIAppUpgradeTool::HideFanfares() {
    fanFaresPopup->CloseMenu();
    GameInputManager::Instance()->isEscapeDisabled = false;
    // Delayed so that the animation does not fall back to rest while the pop-up is still closing.
    fanfareStep = AfterReal(kFanfareDelay, [this] { fanFaresAnimator->SetBool("Animate", false); });
}

// Leaving the screen in the middle of a fanfare cancels the step that would have led to
// HideFanfares, so Escape has to be enabled here instead.
void UIAppUpgradeTool::OnDisable() {
    if (!IsRunning(fanfareStep)) return;
    Cancel(fanfareStep);
    // Existing rather than Instance, as the input manager may already be gone when the scene is
    // torn down.
    if (auto* input = GameInputManager::Existing()) input->isEscapeDisabled = false;
}

} // namespace quellora
