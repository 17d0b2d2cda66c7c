/*
 * Runs the PC app where the player tries out, buys and equips shop signs, and pays to rename the
 * shop and recolour its name. Initialize builds one entry per sign and then only refreshes them. A
 * purchase takes two steps: PurchaseSign or ChangeButton stores the subject in
 * currentEntryToPurchase and opens a question, then ConfirmPurchase takes the money, unlocks or
 * renames, and saves. Trials touch the board alone and raise a flag, which CheckForPreview reads
 * when the screen is disabled to put the board back.
 */
#include "game/phone/sign/ui_customize.h"

#include "engine/base/strings.h"
#include "engine/scene/templates.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text_field.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/phone/sign/customize_system.h"
#include "game/phone/sign/shop_sign.h"
#include "game/save/offline_data_manager.h"
#include "game/ui/widgets/color_picker.h"

namespace quellora {
namespace {

// Dereferences without a check, so code that may run while the scene is torn down has to ask
// CustomizeSystem::Existing() first, as OnDisable does.
CustomizeSystem& Signs() { return *CustomizeSystem::Instance(); }

// The price tag and the purchase question share this text, so both show the same amount.
std::string PriceText(const SignItemData& sign) {
    return GameManager::Instance()->GetFormattedCurrency(sign.Price().moneyType, sign.Price().BuyPrice());
}

} // namespace

REGISTER_COMPONENT(UIChangeSignEntry);
REGISTER_COMPONENT(UICustomize);

void UIChangeSignEntry::Describe(Fields& fields) {
    fields.Required("entryButton", entryButton);
    fields.Required("itemName", itemName);
    fields.Required("itemPricetag", itemPricetag);
    fields.Required("purchaseButton", purchaseButton);
    fields.Required("equipButton", equipButton);
    fields.Required("equippedLabel", equippedLabel);
    fields.Required("highlihter", highlihter);
    fields.Required("itemIcon", itemIcon);
}

void UIChangeSignEntry::InitEntry(SignItemData* data) {
    sign = data;
    entity->SetName(data->ItemID());
    itemName->SetStringID(data->ItemNameID());
    itemIcon->SetSprite(data->ItemSprite());
    RefreshEntry();
}

// Exactly one of the three controls shows: purchase if the sign is not owned, equip if it is owned
// but not in use, the label if it is both. Ownership is tested first, so a sign that is not owned
// offers purchase whatever isEquipped says.
void UIChangeSignEntry::RefreshEntry() {
    const bool isOwned = Signs().IsSignUnlocked(sign->ItemID());
    const bool isEquipped = Signs().IsSignEquiped(sign->ItemID());
    itemPricetag->SetLiteral(PriceText(*sign));
    purchaseButton->SetActive(!isOwned);
    equipButton->SetActive(isOwned && !isEquipped);
    equippedLabel->SetActive(isOwned && isEquipped);
}

void UICustomize::Describe(Fields& fields) {
    PcAppScreen::Describe(fields);
    tabs.Describe(fields);
    fields.Required("preview", preview);
    fields.Required("nameInputField", nameInputField);
    fields.Required("colorPicker", colorPicker);
    fields.Required("changePrizetag", changePrizetag);
    fields.Required("editIcon", editIcon);
    fields.Required("signItemEntryTemplate", signItemEntryTemplate);
    fields.Required("signItemRoot", signItemRoot);
    fields.Value("OnNameChanged", OnNameChanged);
    fields.Operation("SelectTab", &UICustomize::SelectTab);
    fields.Operation("OnInputFieldSelect", &UICustomize::OnInputFieldSelect);
    fields.Operation("OnInputFieldDeselect", &UICustomize::OnInputFieldDeselect);
    fields.Operation("PreviewButton", &UICustomize::PreviewButton);
    fields.Operation("ChangeButton", &UICustomize::ChangeButton);
    fields.Operation("ConfirmPurchase", &UICustomize::ConfirmPurchase);
}

void UICustomize::Initialize() {
    // The entries and their listeners must be made once. Without this test a second Initialize
    // would double the list and the click handlers.
    if (signItems.empty()) CreateEntries();
    RefreshEntries();
    // The picker starts from the colour now on the board, so a rename without a new pick keeps
    // that colour.
    colorPicker->SetColorWithoutNotify(Signs().shopSign->laundryNameText->GetColor());
    nameInputField->SetTextWithoutNotify({});
    changePrizetag->SetStringIDText("ui-customize-price-button",
                                    {{"{cost}", FloatText(Signs().customizePrice.BuyPrice())}});
    SelectTab(0);
}

void UICustomize::OnEnable() { Signs().SetActiveRealtimeCamera(preview); }

void UICustomize::OnDisable() {
    // When the scene goes, the sign may have gone first.
    if (IsDestroyed() || !CustomizeSystem::Existing()) return;
    Signs().SetActiveRealtimeCamera(nullptr);
    CheckForPreview();
}

void UICustomize::OnUpdate() {
    // The tab keys are letters.
    if (nameInputField->IsEditing()) return;
    // Zero means that no tab key was pressed; otherwise the sign of the step gives the direction.
    if (const int step = TabStrip::PressedStep()) NextPrevTab(step > 0);
}

void UICustomize::SelectTab(int tab) {
    if (tabs.Switch(tab)) AudioManager::Instance()->PlaySFX("Click Select");
}

void UICustomize::CreateEntries() {
    // ConfirmPurchase does not refresh the entries after unlocking a sign; it relies on this
    // listener to swap the purchase button for the equip button.
    Signs().onSignUnlock.Add(this, [this] { RefreshEntries(); });
    for (SignItemData* sign : Signs().shopSign->signLIst) {
        UIChangeSignEntry* entry = signItems.emplace_back(Instantiate(signItemEntryTemplate, signItemRoot));
        entry->InitEntry(sign);
        // The handlers capture the entry pointer by value, not a reference into signItems, so they
        // stay right while the vector grows.
        entry->purchaseButton->onClick.Add(this, [this, entry] { PurchaseSign(entry); });
        entry->equipButton->onClick.Add(this, [this, entry] { EquipSign(entry); });
        entry->entryButton->onClick.Add(this, [this, entry] { SelectEntryAndTrySing(entry); });
    }
}

void UICustomize::RefreshEntries() {
    for (UIChangeSignEntry* entry : signItems) entry->RefreshEntry();
}

void UICustomize::SelectEntry(UIChangeSignEntry* entry) {
    // The old highlight goes off before the new one comes on, so choosing the same entry twice
    // leaves it highlighted.
    if (currentSelectedEntry) currentSelectedEntry->SetSelected(false);
    currentSelectedEntry = entry;
    if (entry) entry->SetSelected(true);
}

void UICustomize::SelectEntryAndTrySing(UIChangeSignEntry* entry) {
    SelectEntry(entry);
    isPreviewingSign = true;
    Signs().TrySign(entry->sign);
}

void UICustomize::PurchaseSign(UIChangeSignEntry* entry) {
    SelectEntry(entry);
    const ItemPrice& price = entry->sign->Price();
    // An exact balance is enough: 500 held against a price of 500 passes, 499 does not.
    if (GameManager::Instance()->GetCurrency(price.moneyType) < price.BuyPrice()) return OpenNoMoneyPopUp();
    currentEntryToPurchase = entry;
    OpenConfirmPopup("ui-customize-sign-popup-confirm", PriceText(*entry->sign));
}

void UICustomize::EquipSign(UIChangeSignEntry* entry) {
    SelectEntry(entry);
    // The equipped sign is no longer a trial, so leaving the screen must not undo it.
    isPreviewingSign = false;
    Signs().EquipSign(entry->sign);
    RefreshEntries();
}

void UICustomize::CheckForPreview() {
    // The exchange reads and clears the flag at once, so a second call restores nothing. After a
    // preview and a paid rename the flag is still set, which does no harm, as the saved name is
    // the new one by then.
    if (std::exchange(isPreviewingName, false)) Signs().shopSign->ApplySavedName();
    if (std::exchange(isPreviewingSign, false)) Signs().ReturnToDefaultSign();
    SelectEntry(nullptr);
}

std::string UICustomize::WantedName() const {
    return nameInputField->Text().empty() ? OfflineDataManager::Instance()->slot.warnetName : nameInputField->Text();
}

// Writes to the board but not to the save slot. With an empty field the current name is used, so a
// colour can be tried alone.
void UICustomize::PreviewButton() {
    isPreviewingName = true;
    Signs().shopSign->ApplyWarnetNameText(WantedName(), "#" + ToHex(colorPicker->GetColor()));
}

void UICustomize::ChangeButton() {
    const GameManager& game = *GameManager::Instance();
    const float price = Signs().customizePrice.BuyPrice();
    if (game.GetCurrency(MoneyType::Lp) <= price) return OpenNoMoneyPopUp();
    // Null marks the question as a rename. It also drops a sign left from an earlier question,
    // which ConfirmPurchase would otherwise buy.
    currentEntryToPurchase = nullptr;
    OpenConfirmPopup("ui-amazin-popup-confirm", game.GetFormattedCurrency(MoneyType::Lp, price, false));
}

void UICustomize::ConfirmPurchase() {
    _confirmPopup->CloseMenu();
    SignItemData* sign = currentEntryToPurchase ? currentEntryToPurchase->sign.Get() : nullptr;
    const ItemPrice& price = sign ? sign->Price() : Signs().customizePrice;
    // The balance may have changed while the question was open, so the result of this deduction
    // decides, not the earlier check. A rename is charged in Lp whatever money type customizePrice
    // carries.
    if (!GameManager::Instance()->ReduceCurrency(sign ? price.moneyType : MoneyType::Lp, price.BuyPrice(), false))
        return OpenNoMoneyPopUp();
    if (sign) {
        Signs().UnlockSign(sign);
    } else {
        Rename();
    }
    AudioManager::Instance()->PlaySFX("Buy");
    // Saving comes after both the charge and the unlock or rename, so they are stored together.
    OfflineDataManager::Instance()->SaveAllData();
}

void UICustomize::Rename() {
    auto& slot = OfflineDataManager::Instance()->slot;
    // The slot must hold the new name and colour before ApplySavedName, which takes no arguments.
    // The input field is cleared last because WantedName reads it.
    slot.warnetName = WantedName();
    slot.warnetNameColor = "#" + ToHex(colorPicker->GetColor());
    OnNameChanged.Invoke(slot.warnetName);
    Signs().shopSign->ApplySavedName();
    nameInputField->SetTextWithoutNotify({});
}

void UICustomize::OpenConfirmPopup(std::string questionID, std::string amount) {
    _confirmPopupText->SetStringIDText(std::move(questionID), {{"{amount}", std::move(amount)}});
    _confirmPopup->OpenMenu();
}

void UICustomize::OpenNoMoneyPopUp() {
    AudioManager::Instance()->PlaySFX("Duck Fail");
    _noMoneyPopup->OpenMenu();
}

} // namespace quellora
