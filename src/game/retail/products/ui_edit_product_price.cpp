/*
 * Runs two price editors over one shared base: one for a mini shop product and one for the
 * products of a vending machine. The slider, the step buttons and the typed text all end in
 * SetPending, which keeps the pending price in _newMobilePrice and refreshes the price label and
 * one profit line. Nothing reaches the product until ApplyChange hands the pending price to
 * SetPrice. A screen must set its edited product before it calls ShowPrice, since the handlers
 * look the product up through EditedProduct.
 */
#include "game/retail/products/ui_edit_product_price.h"

#include "engine/ui/alpha_group.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text_field.h"
#include "game/core/game_input_manager.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/retail/minishop/minishop_tutorial.h"
#include "game/retail/minishop/shelf_row.h"
#include "game/retail/products/shop_product.h"
#include "game/retail/vending/vending_machine.h"
#include "game/story/quests/quest_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/screens/open_close_pop_up.h"

#include <charconv>

namespace quellora {
namespace {

constexpr std::string_view kProfitLine = "ui-mini-shop-change-price-profit";

} // namespace

// The fields bound with Required are used without a null check, while those bound with Value are
// tested before use. Keep the two in step when a field changes sides.
void PriceEditScreen::Describe(Fields& fields) {
    fields.Required("editPricePopup", editPricePopup);
    fields.Value("pcProductProfit", pcProductProfit);
    fields.Value("mobileProductProfit", mobileProductProfit);
    fields.Required("inputField", inputField);
    fields.Value("placeHolder", placeHolder);
    fields.Value("currentPriceValue", currentPriceValue);
    fields.Required("priceSlider", priceSlider);
    fields.Operation("AddPriceButton", &PriceEditScreen::AddPriceButton);
    fields.Operation("ReducePriceButton", &PriceEditScreen::ReducePriceButton);
    // The slider's argument is dropped because the handler reads the slider itself and writes the
    // rounded value back.
    fields.Operation("OnSliderValueChange", [this](float) { OnSliderValueChange(); });
    fields.Operation("OnValueChange", &PriceEditScreen::OnValueChange);
}

// Scales to cents, rounds there and scales back: 1.239 becomes 123.9, then 124, then 1.24.
float PriceEditScreen::ConvertTo2NumberAfterComa(float value) { return RoundToEven(value * 100) / 100; }

// The whole text must be a number: "$2.40" gives 2.4, while "1,50" stops at the comma and gives
// none. A minus sign does read, so the caller has to clamp.
std::optional<float> PriceEditScreen::ParsePrice(std::string_view text) {
    if (text.starts_with('$')) text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    // from_chars also accepts "inf" and "nan", which have to be turned away before they reach
    // Clamp and the slider.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) return std::nullopt;
    return number;
}

void PriceEditScreen::SetProfit(LanguageText* line, float profit) const {
    if (line) line->SetStringIDText(std::string(kProfitLine), {{"{profit}", ProfitText(profit)}});
}

// Call it with the edited product already set: if SetValue notifies, OnSliderValueChange runs at
// once and SetPending asks EditedProduct for the cost.
void PriceEditScreen::ShowPrice(const ShopProduct& product) {
    // The slider tells nothing when it already stands at the price, and Apply must still keep the price as it was.
    _newMobilePrice = product.CurrentPrice();
    // The range goes first, so that the price is set against this product's maximum and not the
    // one left by the product before.
    priceSlider->SetMaxValue(product.MaxPrice());
    priceSlider->SetValue(product.CurrentPrice());
}

void PriceEditScreen::SetPending(float price) {
    _newMobilePrice = price;
    if (currentPriceValue) currentPriceValue->SetText(PriceText(price));
    if (const ShopProduct* product = EditedProduct()) {
        SetProfit(mobileProductProfit, PreCalculateProfit(product->StartingPrice(), price));
    }
}

void PriceEditScreen::StepPrice(float step) {
    const ShopProduct* product = EditedProduct();
    if (!product) return;
    // -1 is the initial value, which means that no price has been shown or chosen yet.
    const float from = _newMobilePrice == -1 ? product->CurrentPrice() : _newMobilePrice;
    // At either end a step changes nothing: with a maximum of 5, a step up from 5 stays at 5.
    const float price = Clamp(from + step, 0.0f, product->MaxPrice());
    _newMobilePrice = price;
    priceSlider->SetValue(price);
    // Passes the member and not the local price, because a notification from the slider may just
    // have replaced it with the value rounded to cents. Without a notification it still holds the
    // stepped price.
    SetPending(_newMobilePrice);
}

void PriceEditScreen::OnSliderValueChange() {
    const float value = ConvertTo2NumberAfterComa(priceSlider->Value());
    // A slider dragged to 2.347 is put on 2.35. Writing it back without notifying keeps this
    // handler from calling itself.
    priceSlider->SetValueWithoutNotify(value);
    SetPending(value);
}

// Text that does not read leaves the last pending price in force, so a half-typed entry never
// becomes the price. With a maximum of 5, "7" becomes 5 and "-1" becomes 0.
void PriceEditScreen::OnValueChange(const std::string& text) {
    const ShopProduct* product = EditedProduct();
    const std::optional<float> number = ParsePrice(text);
    if (!product || !number) return;
    _newPrice = Clamp(*number, 0.0f, product->MaxPrice());
    // Text that reads as the price stands as typed, so that "2." can go on to "2.40"; one beyond the bounds is
    // replaced by the bound.
    if (_newPrice != *number) inputField->SetTextWithoutNotify(PriceText(_newPrice));
    SetProfit(pcProductProfit, PreCalculateProfit(product->StartingPrice(), _newPrice));
    // What was typed is what Apply sets, and the slider shows it.
    priceSlider->SetValueWithoutNotify(_newPrice);
    // The slider was moved silently, so the pending price has to be set here.
    SetPending(_newPrice);
}

REGISTER_COMPONENT(UIEditProductPrice);

void UIEditProductPrice::Describe(Fields& fields) {
    PriceEditScreen::Describe(fields);
    fields.Value("itemIcon", itemIcon);
    fields.Value("itemName", itemName);
    fields.Value("productCost", productCost);
    fields.Value("productMarketPrice", productMarketPrice);
    fields.Value("currentStockCount", currentStockCount);
    fields.Operation("ApplyChange", &UIEditProductPrice::ApplyChange);
    fields.Operation("CancelChange", &UIEditProductPrice::CancelChange);
}

// Writes the shortest form, so 2.5 is "$2.5". ParsePrice takes the "$" off again, which lets
// OnValueChange put this text into the input field.
std::string UIEditProductPrice::PriceText(float price) const { return fmt::format("${}", price); }

std::string UIEditProductPrice::ProfitText(float profit) const { return fmt::format("{}", profit); }

// The product is held by plain pointer until CloseScreen, so it must outlive the open screen.
void UIEditProductPrice::OpenScreen(ShopProduct& product, ShelfRow& row) {
    GameInputManager::Instance()->SetInUIPanel(true);
    editPricePopup->OpenMenu();
    _currentEditedProduct = &product;
    _currentShopRow = &row;
    if (itemIcon && product.product) itemIcon->SetSprite(product.product->ItemSprite());
    if (itemName && product.product) itemName->SetStringID(product.product->ItemNameID());
    const float cost = product.StartingPrice();
    if (productCost) productCost->SetText(PriceText(ConvertTo2NumberAfterComa(cost)));
    // The market price is shown as twice the starting price: a cost of 1.25 gives 2.5.
    if (productMarketPrice) productMarketPrice->SetText(PriceText(ConvertTo2NumberAfterComa(2 * cost)));
    SetProfit(pcProductProfit, ConvertTo2NumberAfterComa(product.Profit()));
    SetProfit(mobileProductProfit, ConvertTo2NumberAfterComa(product.Profit()));
    if (placeHolder) placeHolder->SetText(PriceText(ConvertTo2NumberAfterComa(product.CurrentPrice())));
    if (currentStockCount) currentStockCount->SetText(std::to_string(row.CurrentItemAmount()));
    if (currentPriceValue) currentPriceValue->SetText(PriceText(product.CurrentPrice()));
    ShowPrice(product);
}

void UIEditProductPrice::ApplyChange() {
    if (!_currentEditedProduct) return;
    _currentEditedProduct->SetPrice(_newMobilePrice);
    // AtStep gives null unless the tutorial stands at that step, so on other occasions only the
    // price is set.
    if (auto* lesson = QuestTutorialMinishopSceneInstance::AtStep(6)) lesson->SetPriceQ6();
    CloseScreen();
}

// With the product cleared, a later Apply, step or typed text finds nothing to edit and returns.
void UIEditProductPrice::CloseScreen() {
    _currentEditedProduct = nullptr;
    _currentShopRow = nullptr;
    inputField->SetTextWithoutNotify("");
    editPricePopup->CloseMenu();
    GameInputManager::Instance()->SetInUIPanel(false);
}

REGISTER_COMPONENT(UIRowContentButton);

void UIRowContentButton::Describe(Fields& fields) {
    fields.Value("itemIcon", itemIcon);
    fields.Value("rowInfoContainer", rowInfoContainer);
    fields.Value("rowInfo", rowInfo);
    fields.Required("button", button);
    fields.Value("canvasGroup", canvasGroup);
}

// The icon decides the whole state. No row, an empty row, a product without item data and an item
// without a sprite all end the same way: the number shows and the button cannot be pressed.
void UIRowContentButton::InitButton(int number, VendingMachineRow* row) {
    _rowRefrence = row;
    if (rowInfo) rowInfo->SetText(std::to_string(number));
    const VendingMachineProduct* product = row ? row->content() : nullptr;
    const Sprite sprite = product && product->product ? product->product->ItemSprite() : Sprite();
    const bool hasIcon = static_cast<bool>(sprite);
    if (itemIcon) {
        itemIcon->SetSprite(sprite);
        itemIcon->GetEntity()->SetActive(hasIcon);
    }
    if (rowInfoContainer) rowInfoContainer->SetActive(!hasIcon);
    button->SetInteractable(hasIcon);
    DeSelect();
}

void UIRowContentButton::OnSelect() {
    if (canvasGroup) canvasGroup->SetAlpha(1);
}

void UIRowContentButton::DeSelect() {
    if (canvasGroup) canvasGroup->SetAlpha(kDeselectedAlpha);
}

REGISTER_COMPONENT(UIEditVendingMachineProductPrice);

void UIEditVendingMachineProductPrice::Describe(Fields& fields) {
    PriceEditScreen::Describe(fields);
    fields.Value("rowButtons", rowButtons);
    fields.Value("itemName", itemName);
    fields.Value("productCost", productCost);
    fields.Value("marketPrice", marketPrice);
    fields.Value("itemInfoDisplay", itemInfoDisplay);
    fields.Value("noItemSelectedInfo", noItemSelectedInfo);
    fields.Operation("ApplyChange", &UIEditVendingMachineProductPrice::ApplyChange);
    fields.Operation("CancelChange", &UIEditVendingMachineProductPrice::CancelChange);
}

// Defined here because the header only forward-declares VendingMachineProduct, and the conversion
// to ShopProduct needs the full type.
ShopProduct* UIEditVendingMachineProductPrice::EditedProduct() const { return _currentEditedProduct; }

std::string UIEditVendingMachineProductPrice::PriceText(float price) const {
    return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, price, true, false);
}

std::string UIEditVendingMachineProductPrice::ProfitText(float profit) const {
    return GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, profit, false, false);
}

// Without a machine nothing opens and the input mode stays as it was.
void UIEditVendingMachineProductPrice::OpenScreen(VendingMachine* machine) {
    vendingMachine = machine;
    if (!machine) return;
    InitializeUI();
    GameInputManager::Instance()->SetInUIPanel(true);
    editPricePopup->OpenMenu();
}

// Buttons and rows are paired by index. With four buttons and three rows, the fourth gets no row
// and shows only its number.
void UIEditVendingMachineProductPrice::InitializeUI() {
    const auto& rows = vendingMachine->machineRows;
    for (std::size_t i = 0; i < rowButtons.size(); ++i) {
        UIRowContentButton* rowButton = rowButtons[i];
        if (!rowButton) continue;
        rowButton->InitButton(static_cast<int>(i) + 1, i < rows.size() ? rows[i].Get() : nullptr);
        // Opened again and again, the button keeps one listener.
        rowButton->button->onClick.Remove(this);
        // The row's content is read when the button is pressed, not when the listener is added, so
        // the selection follows what the row holds then.
        rowButton->button->onClick.Add(this, [this, pressed = Ref<UIRowContentButton>(rowButton)] {
            if (!pressed || !pressed->rowRefrence()) return;
            pressed->OnSelect();
            DeselectRowButton(pressed);
            SelectProduct(pressed->rowRefrence()->content());
        });
    }
    // Each opening starts with nothing selected, and until a row is picked the step buttons and
    // typed prices are ignored.
    _currentEditedProduct = nullptr;
    UpdateDisplay();
}

void UIEditVendingMachineProductPrice::UpdateDisplay() {
    if (noItemSelectedInfo) noItemSelectedInfo->SetActive(!_currentEditedProduct);
    if (itemInfoDisplay) itemInfoDisplay->SetActive(_currentEditedProduct != nullptr);
}

// The product is stored first because both calls below read it. Null is allowed: the hint replaces
// the details and DisplayProductInfo returns.
void UIEditVendingMachineProductPrice::SelectProduct(VendingMachineProduct* product) {
    _currentEditedProduct = product;
    UpdateDisplay();
    DisplayProductInfo();
}

// Also starts the edit afresh: the typed text is emptied and ShowPrice resets the pending price,
// so nothing carries over from the product edited before.
void UIEditVendingMachineProductPrice::DisplayProductInfo() {
    const VendingMachineProduct* product = _currentEditedProduct;
    if (!product) return;
    if (itemName && product->product) itemName->SetStringID(product->product->ItemNameID());
    const float cost = product->StartingPrice();
    if (productCost) productCost->SetText(PriceText(cost));
    if (marketPrice) marketPrice->SetText(PriceText(2 * cost));
    SetProfit(pcProductProfit, product->Profit());
    SetProfit(mobileProductProfit, product->Profit());
    if (placeHolder) placeHolder->SetText(PriceText(product->CurrentPrice()));
    if (currentPriceValue) currentPriceValue->SetText(PriceText(product->CurrentPrice()));
    inputField->SetTextWithoutNotify("");
    ShowPrice(*product);
}

// Null as the current button dims every one, which CancelChange relies on.
void UIEditVendingMachineProductPrice::DeselectRowButton(const UIRowContentButton* current) {
    for (UIRowContentButton* rowButton : rowButtons) {
        if (rowButton && rowButton != current) rowButton->DeSelect();
    }
}

void UIEditVendingMachineProductPrice::ApplyChange() {
    if (!_currentEditedProduct) return;
    _currentEditedProduct->SetPrice(_newMobilePrice);
    inputField->SetTextWithoutNotify("");
    // The screen stays open, so the price and profit are read again from the product that was just
    // changed.
    DisplayProductInfo();
}

void UIEditVendingMachineProductPrice::CancelChange() {
    CloseScreen();
    DeselectRowButton(nullptr);
}

void UIEditVendingMachineProductPrice::CloseScreen() {
    _currentEditedProduct = nullptr;
    editPricePopup->CloseMenu();
    GameInputManager::Instance()->SetInUIPanel(false);
}

} // namespace quellora
