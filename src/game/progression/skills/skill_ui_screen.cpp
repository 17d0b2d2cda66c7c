/*
 * Draws the skill tree and sells skills from it. A click on a cell or a change of tab leads to
 * SelectSkillGrid, which stores currSelected and fills the detail pane. OnClickUpgrade asks for
 * confirmation for that skill, and OnClickBuy passes it to SkillManager. What is locked, owned or
 * on offer is worked out anew at each refresh and not kept here, so the cells and the detail pane
 * must both be refreshed after a purchase.
 */
#include "game/progression/skills/skill_ui_screen.h"

#include "engine/base/strings.h"
#include "engine/ui/image.h"
#include "engine/ui/polyline.h"
#include "game/core/game_manager.h"
#include "game/player/input/input_manager.h"
#include "game/progression/rank/laundry_tier_system.h"
#include "game/progression/skills/skill_manager.h"

namespace quellora {
namespace {

void ShowIcon(const SkillData& skill, Image& icon) {
    icon.SetSprite(skill.skillIconSprite);
    icon.SetColor(skill.iconColor);
}

void ShowPrice(const ItemPrice& price, Image& currency, Label& text) {
    currency.SetSprite(GameManager::Instance()->GetSpriteCurrency(price.moneyType));
    text.SetText(GameManager::Instance()->GetFormattedCurrency(price.moneyType, price.BuyPrice()));
}

/// It asks for a rank that the shop cannot reach.
bool IsComingSoon(SkillIDEnum id) {
    // The id must belong to a loaded asset, since the lookup is dereferenced at once. With maxTier
    // 5, a skill that asks for rank 5 is within reach and one that asks for 6 is coming soon.
    return SkillManager::Instance()->GetSkillData(id)->price.businessRankReqToBuy >
           LaundryTierSystem::Instance()->maxTier;
}

// One rule serves the price on a cell, the upgrade button and OnClickUpgrade, so the three agree
// on what can be bought. It says nothing about whether the player has the money.
bool IsOnOffer(SkillIDEnum id) {
    const SkillManager& skills = *SkillManager::Instance();
    return skills.IsSkillUnlockedRequirementMet(id) && skills.IsSkillLevelRequirementMet(id) &&
           !skills.IsSkillUnlocked(id) && !IsComingSoon(id);
}

} // namespace

REGISTER_COMPONENT(SkillUIGrid);
REGISTER_COMPONENT(SkillUIScreen);

void SkillUIGrid::SkillGridLineClass::Describe(Fields& fields) {
    fields.Required("lineRenderer", lineRenderer);
    fields.Value("gridToConnect", gridToConnect);
}

void SkillUIGrid::Describe(Fields& fields) {
    fields.Required("skillData", skillData);
    fields.Required("skillIcon", skillIcon);
    fields.Required("LvlText", LvlText);
    fields.Required("pricePanel", pricePanel);
    fields.Required("currencyIcon", currencyIcon);
    fields.Required("priceText", priceText);
    fields.Required("levelLockedPanel", levelLockedPanel);
    fields.Required("minLevelText", minLevelText);
    fields.Value("comingSoonPanel", comingSoonPanel);
    fields.Required("prevSkillLockedPanel", prevSkillLockedPanel);
    fields.Required("ownedIndicator", ownedIndicator);
    fields.Required("selectedBorder", selectedBorder);
    fields.Required("prevSkillLineConnectPoint", prevSkillLineConnectPoint);
    fields.Value("skillLines", skillLines);
    fields.Operation("Select", &SkillUIGrid::Select);
}

void SkillUIGrid::RefreshUI() {
    const SkillManager& skills = *SkillManager::Instance();
    const SkillData& skill = *skillData;
    ShowIcon(skill, *skillIcon);
    ShowPrice(skill.price, *currencyIcon, *priceText);
    // Level 0 marks a skill that stands alone, so its label is hidden and the "Lv.0" set below is
    // not seen.
    LvlText->SetActive(skill.skillLevel > 0);
    LvlText->SetText(fmt::format("Lv.{}", skill.skillLevel));
    minLevelText->SetListSubText({{"{value}", std::to_string(skill.price.levelRequiredToBuy)}});

    // A skill that is already owned is not marked as coming soon, even if its rank lies beyond the
    // top.
    const bool comingSoon = IsComingSoon(skill.skillID) && !skills.IsSkillUnlocked(skill.skillID);
    // Coming soon takes precedence over the level lock, so the two panels never show together. The
    // panel for a missing earlier skill is independent and can appear beside either.
    levelLockedPanel->SetActive(!skills.IsSkillLevelRequirementMet(skill.skillID) && !comingSoon);
    prevSkillLockedPanel->SetActive(!skills.IsSkillUnlockedRequirementMet(skill.skillID));
    pricePanel->SetActive(IsOnOffer(skill.skillID));
    ownedIndicator->SetActive(skills.IsSkillUnlocked(skill.skillID));
    // This panel is optional in the description, hence the test.
    if (comingSoonPanel) comingSoonPanel->SetActive(comingSoon);
}

void SkillUIGrid::OnLateUpdate() {
    for (const SkillGridLineClass& line : skillLines) {
        line.lineRenderer->SetActive(static_cast<bool>(line.gridToConnect));
        if (!line.gridToConnect) return;
        const Vec3 target = line.gridToConnect->prevSkillLineConnectPoint->Position();
        // The line's points are in its own local space, so the other cell's connect point is
        // converted from its world position first.
        const Vec2 end(line.lineRenderer->GetEntity()->InverseTransformPoint(target));
        // Runs level to the halfway mark, turns to the target's height and runs level again. A
        // target at (100, 40) gives (0, 0), (50, 0), (50, 40), (100, 40).
        line.lineRenderer->points = {{0, 0}, {end.x / 2, 0}, {end.x / 2, end.y}, end};
    }
}

void SkillUIGrid::Select() { GetInParent<SkillUIScreen>()->SelectSkillGrid(this); }

void SkillUIScreen::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    tabs.Describe(fields);
    fields.Required("skillDetailIcon", skillDetailIcon);
    fields.Required("skillDetailName", skillDetailName);
    fields.Required("skillDetailUnlockRequirement", skillDetailUnlockRequirement);
    fields.Required("skillDetailDesc", skillDetailDesc);
    fields.Required("upgradeBtn", upgradeBtn);
    fields.Required("skillDetailCurrencyIcon", skillDetailCurrencyIcon);
    fields.Required("skillDetailPrice", skillDetailPrice);
    fields.Required("upgradedIndicator", upgradedIndicator);
    fields.Operation("OnClickSwitchTab", &SkillUIScreen::OnClickSwitchTab);
    fields.Operation("NextPrevTab", &SkillUIScreen::NextPrevTab);
    fields.Operation("OnClickUpgrade", &SkillUIScreen::OnClickUpgrade);
    fields.Operation("OnClickBuy", &SkillUIScreen::OnClickBuy);
}

void SkillUIScreen::Initialize() {
    RefreshCells();
    // Takes the remembered tab and leaves -1 in its place before the switch. A remembered 2 opens
    // tab 2 again, while -1, meaning none yet, is raised to 0 and opens the first tab.
    OnClickSwitchTab(std::max(0, std::exchange(tabs.tabSelected, -1)));
}

void SkillUIScreen::RefreshCells() {
    for (SkillUIGrid* cell : entity->GetAllInChildren<SkillUIGrid>(true)) cell->RefreshUI();
}

void SkillUIScreen::OnUpdate() {
    // Under the confirmation another tab would select another skill, and that one would be bought.
    if (const int step = TabStrip::PressedStep(); step && !IsPopupOpen()) NextPrevTab(step > 0);

    const InputManager* input = InputManager::Instance();
    if (!input || !input->additionalUiConfirmAction->WasPressedThisFrame()) return;
    // The same key opens the confirmation and accepts it, so the open popup is tested first and
    // the function returns. In the reverse order a single press could open the popup and buy at
    // once.
    if (_confirmPopup->IsOpen()) return OnClickBuy();
    OnClickUpgrade();
}

void SkillUIScreen::OnClickSwitchTab(int index) {
    // The selection moves only when Switch reports success; otherwise the current cell stays
    // selected.
    if (tabs.Switch(index)) SelectSkillGrid(tabs.panels[index]->GetInChildren<SkillUIGrid>(true));
}

// The cell must not be null, as its skill is read below. Each tab's panel therefore needs at least
// one cell, because OnClickSwitchTab passes on the first one it finds.
void SkillUIScreen::SelectSkillGrid(SkillUIGrid* cell) {
    currSelected = cell;
    for (SkillUIGrid* each : entity->GetAllInChildren<SkillUIGrid>(true)) each->SetSelected(each == cell);
    ShowDetail(*currSelected->skillData);
}

void SkillUIScreen::ShowDetail(const SkillData& skill) {
    const SkillManager& skills = *SkillManager::Instance();
    ShowIcon(skill, *skillDetailIcon);
    ShowPrice(skill.price, *skillDetailCurrencyIcon, *skillDetailPrice);
    skillDetailName->SetStringID(skill.NameID());
    // Only the first buff fills the text. A skill without buffs shows 0.
    const float value = skill.statBuff.empty() ? 0 : skill.statBuff.front().value;
    skillDetailDesc->SetStringIDText(skill.skillDesc, {{"{value}", FloatText(value)}});

    // Only one reason is shown, and the order sets which: the unreachable rank first, then the
    // missing earlier skill, then the level. A skill that lacks both its earlier skill and level 8
    // shows the former, and "Minimum Lv.8" only once that skill is owned.
    if (IsComingSoon(skill.skillID)) {
        skillDetailUnlockRequirement->SetStringID("coming-soon");
    } else if (!skills.IsSkillUnlockedRequirementMet(skill.skillID)) {
        skillDetailUnlockRequirement->SetStringID("ui-skill-purchase-previous-skill");
    } else if (!skills.IsSkillLevelRequirementMet(skill.skillID)) {
        skillDetailUnlockRequirement->SetLiteral(fmt::format("Minimum Lv.{}", skill.price.levelRequiredToBuy));
    } else {
        skillDetailUnlockRequirement->SetLiteral("");
    }
    upgradeBtn->SetActive(IsOnOffer(skill.skillID));
    upgradedIndicator->SetActive(skills.IsSkillUnlocked(skill.skillID));
}

void SkillUIScreen::OnClickUpgrade() {
    const SkillData& skill = *currSelected->skillData;
    // Tested again here because the confirm key in OnUpdate arrives without going through the
    // upgrade button, which may be hidden.
    if (IsOnOffer(skill.skillID)) AskToBuy(skill.price, "ui-skill-confirm-popup-buy", skill.NameID(), false);
}

void SkillUIScreen::OnClickBuy() {
    // A refused purchase leaves the popup open and the screen unchanged.
    if (!SkillManager::Instance()->BuySkill(currSelected->skillData->skillID)) return;
    // All the cells are refreshed, not just the bought one, since a purchase can meet the
    // requirement of later skills.
    RefreshCells();
    ShowDetail(*currSelected->skillData);
    _confirmPopup->CloseMenu();
}

} // namespace quellora
