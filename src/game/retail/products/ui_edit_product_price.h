#pragma once

#include "engine/scene/component.h"

namespace quellora {

class AlphaGroup;
class Button;
class Icon;
class Label;
class LanguageText;
class OpenClosePopUp;
class ShelfRow;
class Slider;
class TextField;
class VendingMachine;
class VendingMachineRow;
struct ShopProduct;
struct VendingMachineProduct;

/// What the mini shop's and the vending machines' price editors share: the slider with its step buttons, the typed
/// price and the two profit lines. Both compute in cents with halves going to the even cent.
class PriceEditScreen : public Component {
public:
    static constexpr float kStep = 0.01f;

    void Describe(Fields& fields) override;

    /// 0.125 is 0.12 and 0.375 is 0.38.
    static float ConvertTo2NumberAfterComa(float value);
    static float PreCalculateProfit(float cost, float price) { return ConvertTo2NumberAfterComa(price - cost); }
    /// The number of a typed price, with one leading "$"; none for empty text, text that is not a whole number, or
    /// one that is not finite.
    static std::optional<float> ParsePrice(std::string_view text);

    void AddPriceButton() { StepPrice(kStep); }
    void ReducePriceButton() { StepPrice(-kStep); }
    void OnSliderValueChange();
    void OnValueChange(const std::string& text);

    /// What Apply would set; the price on show until the player changes it.
    float PendingPrice() const { return _newMobilePrice; }
    float TypedPrice() const { return _newPrice; }

protected:
    virtual ShopProduct* EditedProduct() const = 0;
    /// A price as this screen writes it.
    virtual std::string PriceText(float price) const = 0;
    virtual std::string ProfitText(float profit) const = 0;
    void SetProfit(LanguageText* line, float profit) const;
    /// The product's price becomes the pending one, and the slider spans the product's range.
    void ShowPrice(const ShopProduct& product);
    void SetPending(float price);

    Ref<OpenClosePopUp> editPricePopup;
    Ref<LanguageText> pcProductProfit;
    Ref<LanguageText> mobileProductProfit;
    Ref<TextField> inputField;
    Ref<Label> placeHolder;
    Ref<Label> currentPriceValue;
    Ref<Slider> priceSlider;
    float _newPrice = 0;
    float _newMobilePrice = -1;

private:
    void StepPrice(float step);
};

/// The mini shop's price editor, opened from a row's price tag for the row's product.
class UIEditProductPrice final : public PriceEditScreen {
public:
    void Describe(Fields& fields) override;

    void OpenScreen(ShopProduct& product, ShelfRow& row);
    void ApplyChange();
    void CancelChange() { CloseScreen(); }
    void CloseScreen();

    ShopProduct* EditedProduct() const override { return _currentEditedProduct; }

private:
    std::string PriceText(float price) const override;
    std::string ProfitText(float profit) const override;

    Ref<Icon> itemIcon;
    Ref<LanguageText> itemName;
    Ref<Label> productCost;
    Ref<Label> productMarketPrice;
    Ref<Label> currentStockCount;
    ShopProduct* _currentEditedProduct = nullptr;
    Ref<ShelfRow> _currentShopRow;
};

/// One row's button on the vending machines' price editor: the row's drink, or its number while it has none.
class UIRowContentButton final : public Component {
public:
    static constexpr float kDeselectedAlpha = 0.5f;

    void Describe(Fields& fields) override;

    void InitButton(int number, VendingMachineRow* row);
    void OnSelect();
    void DeSelect();
    VendingMachineRow* rowRefrence() const { return _rowRefrence; }

    Ref<Icon> itemIcon;
    Ref<Entity> rowInfoContainer;
    Ref<Label> rowInfo;
    Ref<Button> button;
    Ref<AlphaGroup> canvasGroup;

private:
    Ref<VendingMachineRow> _rowRefrence;
};

/// The vending machines' price editor, opened for a whole machine: a row's button picks the drink to price, and the
/// screen stays open after Apply.
class UIEditVendingMachineProductPrice final : public PriceEditScreen {
public:
    void Describe(Fields& fields) override;

    void OpenScreen(VendingMachine* machine);
    void InitializeUI();
    void UpdateDisplay();
    void SelectProduct(VendingMachineProduct* product);
    void DisplayProductInfo();
    void DeselectRowButton(const UIRowContentButton* current);
    void ApplyChange();
    void CancelChange();
    void CloseScreen();

    ShopProduct* EditedProduct() const override;
    const std::vector<Ref<UIRowContentButton>>& RowButtons() const { return rowButtons; }

private:
    std::string PriceText(float price) const override;
    std::string ProfitText(float profit) const override;

    Ref<VendingMachine> vendingMachine;
    std::vector<Ref<UIRowContentButton>> rowButtons;
    Ref<LanguageText> itemName;
    Ref<Label> productCost;
    Ref<Label> marketPrice;
    Ref<Entity> itemInfoDisplay;
    Ref<Entity> noItemSelectedInfo;
    VendingMachineProduct* _currentEditedProduct = nullptr;
};

} // namespace quellora
