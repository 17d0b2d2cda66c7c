#pragma once

#include "game/ui/screens/pc_app_screen.h"
#include "game/ui/widgets/tab_strip.h"

namespace quellora {

class Button;
class ColorPicker;
class Image;
class SignItemData;
class TextField;

/// One sign of the catalogue.
class UIChangeSignEntry final : public Component {
public:
    void Describe(Fields& fields) override;

    void InitEntry(SignItemData* data);
    /// Shows whether its sign is for sale, owned or equipped.
    void RefreshEntry();
    void SetSelected(bool isSelected) { highlihter->SetActive(isSelected); }

    Ref<SignItemData> sign;
    Ref<Button> entryButton;
    Ref<Button> purchaseButton;
    Ref<Button> equipButton;

private:
    Ref<LanguageText> itemName;
    Ref<LanguageText> itemPricetag;
    Ref<Entity> equippedLabel;
    Ref<Entity> highlihter;
    Ref<Image> itemIcon;
};

/// The PC's app for the shop's name and sign. What is only tried out is undone when it leaves the screen.
class UICustomize final : public PcAppScreen {
public:
    void Describe(Fields& fields) override;

    void SelectTab(int tab);
    void NextPrevTab(bool isNext) { SelectTab(tabs.Neighbour(isNext ? 1 : -1)); }
    void OnInputFieldSelect() { editIcon->SetActive(false); }
    void OnInputFieldDeselect() { editIcon->SetActive(true); }
    void PreviewButton();
    void ChangeButton();
    void ConfirmPurchase();

    Event<std::string> OnNameChanged;

private:
    void Initialize() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void CreateEntries();
    void RefreshEntries();
    void SelectEntry(UIChangeSignEntry* entry);
    void SelectEntryAndTrySing(UIChangeSignEntry* entry);
    void PurchaseSign(UIChangeSignEntry* entry);
    void EquipSign(UIChangeSignEntry* entry);
    void CheckForPreview();
    /// What is typed, or else the name that the shop has.
    std::string WantedName() const;
    void Rename();
    void OpenConfirmPopup(std::string questionID, std::string amount);
    void OpenNoMoneyPopUp();

    TabStrip tabs;
    Ref<Image> preview;
    Ref<TextField> nameInputField;
    Ref<ColorPicker> colorPicker;
    Ref<LanguageText> changePrizetag;
    Ref<Entity> editIcon;
    Ref<UIChangeSignEntry> signItemEntryTemplate;
    Ref<Entity> signItemRoot;

    bool isPreviewingName = false;
    bool isPreviewingSign = false;
    std::vector<Ref<UIChangeSignEntry>> signItems;
    Ref<UIChangeSignEntry> currentSelectedEntry;
    /// What the open question is about, whichever tab shows by now. None for a rename.
    Ref<UIChangeSignEntry> currentEntryToPurchase;
};

} // namespace quellora
