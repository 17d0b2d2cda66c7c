/*
 * Shows the staff list as a column of grids, with a detail panel for the one selected. Initialize
 * builds the grids once, in the order of the manager's list, and RefreshUI later matches them to
 * entries by index. A click on a grid comes back to SelectStaff, which fills the whole panel and
 * stores the id that the button handlers look up again. Hiring and upgrades are parked in
 * pendingAction by Confirm and run in OnClickConfirm, while paying takes effect at once. After a
 * change both RefreshUI and SelectStaff run, since one redraws the list and the other the panel.
 */
#include "game/staff/staff_ui_screen.h"

#include "engine/base/strings.h"
#include "engine/scene/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "game/businesses/delivery/delivery_laundry_staff.h"
#include "game/core/game_manager.h"
#include "game/items/item_price.h"
#include "game/staff/restocker_staff.h"
#include "game/staff/staff_manager.h"
#include "game/story/dialogue/dialogue_data.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/screens/open_close_pop_up.h"
#include "game/ui/widgets/ui_selection_switch.h"

namespace quellora {

REGISTER_COMPONENT(StaffUIGrid);
REGISTER_COMPONENT(StaffUIScreen);

namespace {

/// A price on a buy button: the sign and the bare number, "$1500", unlike the wallet's form.
std::string Dollars(float price) { return "$" + FloatText(price); }
std::string Dollars(int price) { return "$" + std::to_string(price); }

std::string Formatted(float amount, bool withSign) {
    return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, amount, withSign, false);
}

/// Sets the switch first, while nothing listens, so that showing the state does not flip it.
void Bind(UISelectionSwitch& toggle, bool on, const Object* owner, std::function<void()> action) {
    // SelectStaff binds the same switches again on each selection. Without this removal the
    // handlers would pile up, and two of them would flip a flag and flip it straight back.
    toggle.OnValueChanged.Remove(owner);
    toggle.Setup(on, false);
    toggle.OnValueChanged.Add(owner, [action = std::move(action)](bool, bool) { action(); });
}

} // namespace

void StaffUIGrid::Describe(Fields& fields) {
    fields.Required("iconImage", iconImage);
    fields.Required("nameText", nameText);
    fields.Required("descText", descText);
    fields.Required("durText", durText);
    fields.Required("durFill", durFill);
    fields.Required("bg", bg);
    fields.Value("normalBgColor", normalBgColor);
    fields.Value("overdueLowBgColor", overdueLowBgColor);
    fields.Value("overdueMidBgColor", overdueMidBgColor);
    fields.Value("overdueHighBgColor", overdueHighBgColor);
    fields.Value("activeWhenOverdue", activeWhenOverdue);
    fields.Value("activeOnLocked", activeOnLocked);
    fields.Value("activeOnHireable", activeOnHireable);
    fields.Required("selectedIndicator", selectedIndicator);
    fields.Operation("OnClickBtn", &StaffUIGrid::OnClickBtn);
}

// Fills the grid for one entry and can be called again at any time. With no staff member only the
// locked and overdue objects are set, and the texts stay as they were.
void StaffUIGrid::RefreshUI(StaffUIScreen* screen, bool unlocked, LaundryStaffBaseClass* npc, const std::string& id) {
    uiOffice = screen;
    staff = npc;
    staffID = id;
    isUnlocked = unlocked;
    activeOnLocked.ActivateDeactivateObjects(!unlocked);
    // Switched off before the early returns below, so only the overdue branch can leave these
    // showing.
    SetAllActive(activeWhenOverdue, false);
    if (!npc) return;
    if (const NPCIconData* icon = npc->NpcIcon()) {
        iconImage->SetSprite(icon->iconNPC);
        nameText->SetStringID(icon->nameStringID);
    }
    descText->SetStringID(npc->staffDescStringID);
    // A locked member has no contract yet, so the duration text and bar are emptied and the colour
    // goes back to normal.
    if (!unlocked) {
        activeOnHireable.ActivateDeactivateObjects(npc->IsAllUnlockRequirementFulfilled());
        durText->SetLiteral("");
        durFill->SetFillAmount(0);
        bg->SetColor(normalBgColor);
        return;
    }
    const int days = npc->staffRemainingDur;
    // Zero days left is not overdue yet. From -1 down the sign is turned, so -2 is shown as 2 days
    // overdue.
    if (days < 0) {
        durText->SetStringIDText("staff-ui-remaining-text-overdue", {{"{day}", std::to_string(-days)}});
        // One day overdue gives the low colour, two the middle one, and three or more the high
        // one.
        bg->SetColor(days == -1 ? overdueLowBgColor : days == -2 ? overdueMidBgColor : overdueHighBgColor);
        SetAllActive(activeWhenOverdue, true);
    } else {
        durText->SetStringIDText("staff-ui-remaining-text", {{"{day}", std::to_string(days)}});
        bg->SetColor(normalBgColor);
    }
    // The cast comes before the division to keep the fraction: half the maximum gives a fill of
    // 0.5.
    durFill->SetFillAmount(static_cast<float>(days) / LaundryStaffBaseClass::STAFF_MAXIMUM_DURATION);
}

void StaffUIGrid::OnClickBtn() {
    // The screen is known only after the first RefreshUI, so a click before that does nothing.
    if (uiOffice) uiOffice->SelectStaff(staffID);
}

// Called on all grids with the same id, which marks the new choice and clears the previous one in
// a single pass.
void StaffUIGrid::SetSelected(const std::string& id) { selectedIndicator->SetActive(id == staffID); }

void StaffUIScreen::SpecialUpgradeReqGrid::Describe(Fields& fields) {
    fields.Required("gridPanel", gridPanel);
    fields.Required("checkmark", checkmark);
    fields.Required("reqDescText", reqDescText);
}

void StaffUIScreen::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    fields.Required("scrollViewParent", scrollViewParent);
    fields.Required("staffGridTemplate", staffGridTemplate);
    fields.Required("nameText", nameText);
    fields.Required("descText", descText);
    fields.Required("basicUpgradeDescText", basicUpgradeDescText);
    fields.Value("basicUpgradeGridLeft", basicUpgradeGridLeft);
    fields.Required("basicUpgradeArrow", basicUpgradeArrow);
    fields.Value("basicUpgradeGridRight", basicUpgradeGridRight);
    fields.Required("basicUpgradeBtn", basicUpgradeBtn);
    fields.Required("basicUpgradeBtnText", basicUpgradeBtnText);
    fields.Required("specialUpgradeDescText", specialUpgradeDescText);
    fields.Value("specialUpgradeReqGridList", specialUpgradeReqGridList);
    fields.Required("specialUpgradeBtn", specialUpgradeBtn);
    fields.Required("specialUpgradeBtnText", specialUpgradeBtnText);
    fields.Value("specialUpgradeAcquiredIndicator", specialUpgradeAcquiredIndicator);
    fields.Required("payMaxedOutPanel", payMaxedOutPanel);
    fields.Required("payPanel", payPanel);
    fields.Required("paySlider", paySlider);
    fields.Required("paySliderText", paySliderText);
    fields.Required("autoPayPriceText", autoPayPriceText);
    fields.Required("autoPayToggle", autoPayToggle);
    fields.Required("lockedPanel", lockedPanel);
    fields.Value("unlockReqGridList", unlockReqGridList);
    fields.Required("unlockReqPanel", unlockReqPanel);
    fields.Required("unlockBtn", unlockBtn);
    fields.Required("unlockBtnText", unlockBtnText);
    fields.Value("activeOnLocked", activeOnLocked);
    // This panel and the two restocker fields are tested for null before use, so a scene may leave
    // them out. The ones listed with Required are used without a test.
    fields.Value("actionBlockerPanel", actionBlockerPanel);
    fields.Required("restToggle", restToggle);
    fields.Value("restockerPanel", restockerPanel);
    fields.Value("restockerToggle", restockerToggle);
    fields.Operation("OnPaySliderValueChanged", &StaffUIScreen::OnPaySliderValueChanged);
    fields.Operation("OnClickUnlock", &StaffUIScreen::OnClickUnlock);
    fields.Operation("OnClickBasicUpgrade", &StaffUIScreen::OnClickBasicUpgrade);
    fields.Operation("OnClickSpecialUpgrade", &StaffUIScreen::OnClickSpecialUpgrade);
    fields.Operation("OnClickConfirm", &StaffUIScreen::OnClickConfirm);
    fields.Operation("OnClickPay", &StaffUIScreen::OnClickPay);
}

// Builds the grids on the first call that finds a manager and selects the first entry. Later calls
// keep the grids and the selection and only redraw them.
void StaffUIScreen::Initialize() {
    StaffManager* staff = StaffManager::Existing();
    if (!staff) return;
    if (hasInit) {
        RefreshUI();
        return SelectStaff(currSelectedStaffId);
    }
    hasInit = true;
    activeGrids.clear();
    for (const StaffManager::StaffContainer& entry : staff->staffList) {
        auto* grid = Instantiate(staffGridTemplate.Get(), scrollViewParent)->Get<StaffUIGrid>();
        grid->RefreshUI(this, entry.isUnlocked, entry.staffNPC, entry.staffID);
        // An entry hidden from the screen still gets a grid, switched off. Leaving it out would
        // shift the later grids against the list, and RefreshUI would fill them from the wrong
        // entries.
        grid->GetEntity()->SetActive(entry.showInUi);
        activeGrids.push_back(grid);
    }
    if (!staff->staffList.empty()) SelectStaff(staff->staffList.front().staffID);
}

void StaffUIScreen::RefreshUI() {
    const StaffManager* staff = StaffManager::Existing();
    if (!staff) return;
    // Stops at the shorter of the two, so an entry added after the grids were built has no grid
    // and is passed over.
    const size_t count = std::min(staff->staffList.size(), activeGrids.size());
    for (size_t i = 0; i < count; ++i) {
        const StaffManager::StaffContainer& entry = staff->staffList[i];
        activeGrids[i]->GetEntity()->SetActive(entry.showInUi);
        activeGrids[i]->RefreshUI(this, entry.isUnlocked, entry.staffNPC, entry.staffID);
    }
}

// Looks the member up by id on each call instead of keeping a pointer. The handlers rely on null
// here for "nothing to act on", which covers a missing manager as well.
LaundryStaffBaseClass* StaffUIScreen::SelectedNpc() const {
    const StaffManager* staff = StaffManager::Existing();
    return staff ? staff->GetStaff(currSelectedStaffId) : nullptr;
}

// Fills the rows from the front and leaves the rest hidden. With three rows and two lines, the
// third row stays off; with four lines, the fourth is not shown. A line without a matching entry
// in the fulfilled list counts as not met.
void StaffUIScreen::ShowRequirements(std::vector<SpecialUpgradeReqGrid>& grids, const std::vector<bool>& fulfilled,
                                     const std::vector<std::pair<std::string, float>>& lines) {
    for (const SpecialUpgradeReqGrid& grid : grids) grid.gridPanel->SetActive(false);
    for (size_t i = 0; i < std::min(grids.size(), lines.size()); ++i) {
        grids[i].gridPanel->SetActive(true);
        grids[i].checkmark->SetActive(i < fulfilled.size() && fulfilled[i]);
        grids[i].reqDescText->SetStringIDText(lines[i].first, {{"{value}", FloatText(lines[i].second)}});
    }
}

// Fills the panel for one entry, reading everything afresh, so it also serves as the redraw after
// a change. The id is stored even if no entry matches; the panel then keeps its old content, while
// SelectedNpc returns null and the buttons do nothing.
void StaffUIScreen::SelectStaff(const std::string& id) {
    StaffManager* staff = StaffManager::Existing();
    StaffManager::StaffContainer* entry = staff ? staff->GetStaffContainer(id) : nullptr;
    currSelectedStaffId = id;
    if (!entry || !entry->staffNPC) return;
    LaundryStaffBaseClass& npc = *entry->staffNPC;

    if (const NPCIconData* icon = npc.NpcIcon()) nameText->SetStringID(icon->nameStringID);
    descText->SetStringID(npc.staffDescStringID);
    basicUpgradeDescText->SetStringID(npc.basicUpgradeDescStringId);
    if (const StaffBasicUpgradeContainer* level = npc.GetCurrUpgrade()) {
        basicUpgradeGridLeft.SetUI(npc.currBasicUpgradeLvl, level->descStringId, level->statValueMultiplier, true);
    }
    // Null when there is no further level. The arrow, the right-hand side and the button then
    // disappear together, and only the current level is left.
    const StaffBasicUpgradeContainer* next = npc.GetNextUpgrade();
    basicUpgradeArrow->SetActive(next);
    basicUpgradeGridRight.gridPanel->SetActive(next);
    basicUpgradeBtn->SetActive(next);
    if (next) {
        // The two sides show neighbouring levels: at level 2 the left reads 2 and the right 3,
        // with the price of the step to 3.
        basicUpgradeGridRight.SetUI(npc.currBasicUpgradeLvl + 1, next->descStringId, next->statValueMultiplier, true);
        basicUpgradeBtnText->SetStringIDText("staff-ui-upgrade-btn", {{"{price}", Dollars(next->price)}});
    }

    specialUpgradeDescText->SetStringID(npc.upgradeDescStringId);
    std::vector<std::pair<std::string, float>> specialLines;
    for (const auto& req : npc.upgradeRequirements) specialLines.emplace_back(req.descStringId, req.valueNeeded);
    ShowRequirements(specialUpgradeReqGridList, npc.SpecialUpgradeRequirementFulfilledList(), specialLines);
    specialUpgradeBtn->SetActive(!npc.isUpgraded);
    SetAllActive(specialUpgradeAcquiredIndicator, npc.isUpgraded);
    if (!npc.isUpgraded) {
        // Unmet requirements leave the button visible but dead, next to the list of what is
        // missing. Once the upgrade is bought the button is hidden altogether.
        specialUpgradeBtn->Get<Widget>()->SetInteractable(npc.IsAllSpecialUpgradeRequirementFulfilled());
        // Only the first requirement decides this. The test for an empty list must come first,
        // since front() on an empty vector is undefined.
        const bool isComingSoon =
            !npc.upgradeRequirements.empty() &&
            npc.upgradeRequirements.front().type == StaffSpecialUpgradeRequirementTypeEnum::ComingSoon;
        if (isComingSoon) {
            specialUpgradeBtnText->SetStringID("coming-soon");
        } else {
            specialUpgradeBtnText->SetStringIDText("staff-ui-upgrade-btn", {{"{price}", Dollars(npc.upgradePrice)}});
        }
    }

    lockedPanel->SetActive(!entry->isUnlocked);
    activeOnLocked.ActivateDeactivateObjects(!entry->isUnlocked);
    if (!entry->isUnlocked) {
        std::vector<std::pair<std::string, float>> unlockLines;
        for (const auto& req : npc.unlockRequirements) unlockLines.emplace_back(req.DescStringId(), req.valueNeeded);
        ShowRequirements(unlockReqGridList, npc.UnlockRequirementFulfilledList(), unlockLines);
        // Unlike the special upgrade, the unlock button is hidden until the requirements are met.
        unlockBtn->SetActive(npc.IsAllUnlockRequirementFulfilled());
        unlockBtnText->SetStringIDText("staff-ui-unlock-btn", {{"{price}", Dollars(npc.unlockPrice)}});
    }

    ShowPay(npc);
    autoPayPriceText->SetStringIDText("staff-ui-auto-pay-price", {{"{price}", Formatted(npc.DayCost(), true)}});
    // The handler ignores the value the switch sends and flips the stored flag. The two agree
    // because Bind has just set the switch from that flag. The member is looked up when the switch
    // is used, so the handler acts on whoever is selected then.
    Bind(*autoPayToggle, npc.isAutoPay, this, [this] {
        if (LaundryStaffBaseClass* selected = SelectedNpc()) selected->isAutoPay = !selected->isAutoPay;
    });
    // The driver's day is the delivery service's: it neither rests nor is told what to do here.
    if (actionBlockerPanel) actionBlockerPanel->SetActive(dynamic_cast<DeliveryLaundryStaff*>(&npc) != nullptr);
    Bind(*restToggle, npc.IsResting(), this, [this] {
        if (LaundryStaffBaseClass* selected = SelectedNpc()) selected->ToggleIsResting();
    });
    // Null for everyone but a restocker, which hides the extra panel and skips its switch.
    auto* restocker = dynamic_cast<RestockerStaff*>(&npc);
    if (restockerPanel) restockerPanel->SetActive(restocker && entry->isUnlocked);
    if (restocker && restockerToggle) {
        // For other members the switch keeps its earlier handler. That is why the handler casts
        // the selected member again: for anyone who is not a restocker it does nothing.
        Bind(*restockerToggle, restocker->RestockEmptyShelfWithRandomItems(), this, [this] {
            if (auto* selected = dynamic_cast<RestockerStaff*>(SelectedNpc()))
                selected->ToggleRestockEmptyShelfWithRandomItems();
        });
    }
    for (StaffUIGrid* grid : activeGrids) grid->SetSelected(currSelectedStaffId);
}

// Offers only as many days as still fit under the maximum, and shows the other panel when none do.
void StaffUIScreen::ShowPay(LaundryStaffBaseClass& npc) {
    const bool isMaxed = npc.staffRemainingDur >= LaundryStaffBaseClass::STAFF_MAXIMUM_DURATION;
    payMaxedOutPanel->SetActive(isMaxed);
    payPanel->SetActive(!isMaxed);
    if (isMaxed) return;
    // The early return above guarantees that at least one day fits, so the range is never upside
    // down. Were the maximum 10, a member with 4 days left could be paid for 1 to 6, and one 2
    // days overdue for 1 to 12.
    paySlider->SetRange(1, static_cast<float>(LaundryStaffBaseClass::STAFF_MAXIMUM_DURATION - npc.staffRemainingDur));
    // Set without notice, so OnPaySliderValueChanged does not run; the text for one day is
    // therefore written by hand below.
    paySlider->SetValueWithoutNotify(1);
    paySliderText->SetStringIDText("staff-ui-pay-slider-text",
                                   {{"{dur}", "1"}, {"{price}", Formatted(npc.DayCost(), true)}});
}

void StaffUIScreen::OnPaySliderValueChanged(float val) {
    const LaundryStaffBaseClass* npc = SelectedNpc();
    if (!npc) return;
    // The price follows the slider: at a day cost of 20, a value of 3 shows 60.
    paySliderText->SetStringIDText("staff-ui-pay-slider-text",
                                   {{"{dur}", FloatText(val)}, {"{price}", Formatted(npc->DayCost() * val, false)}});
}

// Pays for the chosen days without a confirmation. The limit is tested again here because the
// member may have reached it since the panel was drawn.
void StaffUIScreen::OnClickPay() {
    LaundryStaffBaseClass* npc = SelectedNpc();
    if (!npc || npc->staffRemainingDur >= LaundryStaffBaseClass::STAFF_MAXIMUM_DURATION) return;
    // Rounds to the nearest day, because a plain cast would cut a slider value of 2.9999 down to
    // 2.
    npc->PayStaffAddDuration(static_cast<int>(std::nearbyint(paySlider->Value())), true);
    RefreshUI();
    // Redrawing the panel also works out the slider's range again from the new number of days.
    SelectStaff(currSelectedStaffId);
}

// Opens the question and keeps the action for OnClickConfirm. A member without icon data is asked
// about with an empty name.
void StaffUIScreen::Confirm(float price, const std::string& questionID, std::function<void()> action) {
    const LaundryStaffBaseClass* npc = SelectedNpc();
    const std::string nameID = npc && npc->NpcIcon() ? npc->NpcIcon()->nameStringID : std::string();
    // Cleared before asking, so that when AskToBuy answers false no action from an earlier
    // question is left to be run by a later confirmation.
    pendingAction = {};
    if (!AskToBuy(ItemPrice{.buyPriceProtected = price}, questionID, nameID)) return;
    pendingAction = std::move(action);
}

void StaffUIScreen::OnClickUnlock() {
    const LaundryStaffBaseClass* npc = SelectedNpc();
    StaffManager* staff = StaffManager::Existing();
    // The manager needs no test of its own: SelectedNpc finds a member only when there is a
    // manager, and the null check comes first. The same holds in the two upgrade handlers below.
    if (!npc || staff->IsStaffUnlocked(currSelectedStaffId) || !npc->IsAllUnlockRequirementFulfilled()) return;
    Confirm(npc->unlockPrice, "ui-staff-confirm-popup-buy",
            [this, staff] { staff->UnlockStaff(currSelectedStaffId, true, false); });
}

void StaffUIScreen::OnClickBasicUpgrade() {
    LaundryStaffBaseClass* npc = SelectedNpc();
    StaffManager* staff = StaffManager::Existing();
    // GetNextUpgrade is tested here because its price is read through the pointer in the next
    // statement.
    if (!npc || !staff->IsStaffUnlocked(currSelectedStaffId) || npc->IsMaxUpgraded() || !npc->GetNextUpgrade()) return;
    // The action carries the staff member itself and not the selected id, so it upgrades the one
    // the question was about.
    Confirm(npc->GetNextUpgrade()->price, "ui-staff-confirm-popup-basic-upgrade",
            [staff, npc = Ref<LaundryStaffBaseClass>(npc)] { staff->BasicUpgradeStaff(npc); });
}

void StaffUIScreen::OnClickSpecialUpgrade() {
    LaundryStaffBaseClass* npc = SelectedNpc();
    StaffManager* staff = StaffManager::Existing();
    // Meeting the requirements is not enough: an upgrade already bought must not be offered a
    // second time.
    if (!npc || !staff->IsStaffUnlocked(currSelectedStaffId) || !npc->IsAllSpecialUpgradeRequirementFulfilled() ||
        npc->isUpgraded)
        return;
    Confirm(static_cast<float>(npc->upgradePrice), "ui-staff-confirm-popup-special-upgrade",
            [staff, npc = Ref<LaundryStaffBaseClass>(npc)] { staff->SpeicalUpgradeStaff(npc); });
}

void StaffUIScreen::OnClickConfirm() {
    // The action is taken out before it runs, so a second confirmation finds nothing and cannot
    // buy twice. With nothing pending the empty function tests false and only the redraw and
    // closing follow.
    if (const std::function<void()> action = std::exchange(pendingAction, {})) action();
    // Runs after the action, so the list and panel show the new level, lock state and prices by
    // the time the question closes.
    RefreshUI();
    SelectStaff(currSelectedStaffId);
    _confirmPopup->CloseMenu();
}

} // namespace quellora
