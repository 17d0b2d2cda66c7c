/*
 * Describes the PC screen for managing the staff and the entries of its list. Screen and entries
 * refer to each other: the screen keeps the entries it shows, and an entry keeps the screen it was
 * refreshed with. The selection travels as a staff id, held by the screen and passed to the
 * entries. A purchase goes through a question first and is held as a callable until the
 * confirmation.
 */
#pragma once

#include "game/core/objects_to_activate_deactivate.h"
#include "game/ui/screens/pc_app_screen.h"
#include "game/ui/widgets/basic_upgrade_ui_grid.h"

namespace quellora {

class Button;
class Image;
class Slider;
// Declared ahead because StaffUIGrid refers to the screen before that class is defined below.
class StaffUIScreen;
class UISelectionSwitch;
class LaundryStaffBaseClass;

/// One staff member in the staff app's list: portrait, name and the paid days.
class StaffUIGrid final : public Component {
public:
    void Describe(Fields& fields) override;

    void RefreshUI(StaffUIScreen* uiOffice, bool unlocked, LaundryStaffBaseClass* npc, const std::string& id);
    void OnClickBtn();
    // Takes the selected id and not a flag, so that one value can be handed to a whole list of
    // entries.
    void SetSelected(const std::string& id);
    // The reference is into this entry: copy the string if it has to outlive the entry or a
    // refresh.
    const std::string& StaffID() const { return staffID; }

private:
    Ref<Image> iconImage;
    Ref<LanguageText> nameText;
    Ref<LanguageText> descText;
    Ref<LanguageText> durText;
    Ref<Image> durFill;
    Ref<Image> bg;
    Color normalBgColor;
    Color overdueLowBgColor;
    Color overdueMidBgColor;
    Color overdueHighBgColor;
    std::vector<Ref<Entity>> activeWhenOverdue;
    ObjectsToActivateDeactivate activeOnLocked;
    /// Within what shows a worker not yet hired: on while every hire requirement is met, so that a lock shows only
    /// where one is still missing.
    ObjectsToActivateDeactivate activeOnHireable;
    Ref<Entity> selectedIndicator;

    std::string staffID;
    Ref<LaundryStaffBaseClass> staff;
    bool isUnlocked = false;
    Ref<StaffUIScreen> uiOffice;
};

/// The PC's app for hiring, paying, resting and upgrading the staff.
class StaffUIScreen final : public PcAppScreen {
public:
    /// One line of a list of requirements.
    struct SpecialUpgradeReqGrid {
        // The struct is no Component, so this overrides nothing.
        void Describe(Fields& fields);

        Ref<Entity> gridPanel;
        Ref<Entity> checkmark;
        Ref<LanguageText> reqDescText;
    };

    void Describe(Fields& fields) override;

    void RefreshUI();
    void SelectStaff(const std::string& id);
    void OnPaySliderValueChanged(float val);
    void OnClickUnlock();
    void OnClickBasicUpgrade();
    void OnClickSpecialUpgrade();
    /// The confirmation pop-up's button.
    void OnClickConfirm();
    void OnClickPay();

private:
    void Initialize() override;
    // Gives a pointer, while ShowPay takes a reference, so the null case has to be settled between
    // the two.
    LaundryStaffBaseClass* SelectedNpc() const;
    // Hire and special upgrade requirements use the same element type, so either list can be
    // passed as grids.
    void ShowRequirements(std::vector<SpecialUpgradeReqGrid>& grids, const std::vector<bool>& fulfilled,
                          const std::vector<std::pair<std::string, float>>& lines);
    void ShowPay(LaundryStaffBaseClass& npc);
    // Whatever action captures must still be valid when the player presses the button, which can
    // be many frames later.
    void Confirm(float price, const std::string& questionID, std::function<void()> action);

    Ref<Entity> scrollViewParent;
    Ref<Entity> staffGridTemplate;
    Ref<LanguageText> nameText;
    Ref<LanguageText> descText;
    Ref<LanguageText> basicUpgradeDescText;
    BasicUpgradeUIGrid basicUpgradeGridLeft;
    Ref<Entity> basicUpgradeArrow;
    BasicUpgradeUIGrid basicUpgradeGridRight;
    Ref<Entity> basicUpgradeBtn;
    Ref<LanguageText> basicUpgradeBtnText;
    Ref<LanguageText> specialUpgradeDescText;
    std::vector<SpecialUpgradeReqGrid> specialUpgradeReqGridList;
    Ref<Entity> specialUpgradeBtn;
    Ref<LanguageText> specialUpgradeBtnText;
    std::vector<Ref<Entity>> specialUpgradeAcquiredIndicator;
    Ref<Entity> payMaxedOutPanel;
    Ref<Entity> payPanel;
    Ref<Slider> paySlider;
    Ref<LanguageText> paySliderText;
    Ref<LanguageText> autoPayPriceText;
    Ref<UISelectionSwitch> autoPayToggle;
    Ref<Entity> lockedPanel;
    std::vector<SpecialUpgradeReqGrid> unlockReqGridList;
    Ref<Entity> unlockReqPanel;
    Ref<Entity> unlockBtn;
    Ref<LanguageText> unlockBtnText;
    ObjectsToActivateDeactivate activeOnLocked;
    Ref<Entity> actionBlockerPanel;
    Ref<UISelectionSwitch> restToggle;
    Ref<Entity> restockerPanel;
    Ref<UISelectionSwitch> restockerToggle;

    bool hasInit = false;
    std::vector<Ref<StaffUIGrid>> activeGrids;
    // Starts as an empty string, so code that looks up the member must cope with no selection.
    std::string currSelectedStaffId;
    /// What the confirmation buys.
    std::function<void()> pendingAction;
};

} // namespace quellora
