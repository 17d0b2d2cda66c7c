/*
 * Declares the store assets and the screen that sells from them. A LootboxStoreData holds
 * categories, each category holds cases, and GenericShopLootboxScript turns both lists into pooled
 * widgets made from templates. The screen keeps the chosen category and option widgets as state,
 * and its methods build on one another from OpenShop down to InitializeOption.
 */
#pragma once

#include "engine/base/asset.h"
#include "engine/ui/sprite.h"
#include "game/core/pooled_component.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

class Button;
class Icon;
class Label;
class LanguageText;
class UITabButton;

namespace Gachora {
class CaseConfig;
class LootboxController;
} // namespace Gachora

/// What a shop screen sells.
class StoreData : public Asset {
public:
    void Describe(Fields& fields) override;

    std::string storeNameID;
    Sprite storeSprite;
};

// GenericShopLootboxScript cannot show this kind: its cast accepts LootboxStoreData only, and
// OpenShop logs an error.
class GeneralStoreData final : public StoreData {
public:
    void Describe(Fields& fields) override;

    std::vector<std::string> itemData;
};

struct LootboxCategory {
    void Describe(Fields& fields);

    /// A string id.
    std::string categoryName;
    Sprite categorySprite;
    // The order counts: the first case is the one selected when the category opens.
    std::vector<Ref<Gachora::CaseConfig>> caseConfig;
};

class LootboxStoreData final : public StoreData {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    // Shown as tabs in this order, with the first one opened at the start.
    std::vector<LootboxCategory> category;
};

/// A screen that shows a store.
class ShopBaseScript : public UIScreen {
public:
    void Describe(Fields& fields) override;

    Ref<StoreData> storeData;
};

// InitializeCategory may fill the same widget again for another category, so nothing should rely
// on a widget keeping its category.
class LootboxCategoryUITemplateScript final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<LanguageText> categoryName;
    Ref<Button> categoryBtn;
    Ref<Icon> categoryImg;
    Ref<UITabButton> tab;
};

class LootboxOptionUITemplateScript final : public Component {
public:
    void Describe(Fields& fields) override;

    Ref<Icon> chestImg;
    Ref<Button> optionBtn;
    Ref<LanguageText> caseName;
    Ref<Entity> selectedFrame;
    Ref<Label> priceText;
    Ref<Icon> priceCurrency;
    // This and pc are opposites: a case's isPC flag turns one on and the other off.
    Ref<Entity> entertainment;
    Ref<Entity> pc;
    Ref<UITabButton> tab;
};

/// The lootbox store: its categories as tabs, their cases as options, and the chosen case's prices.
class GenericShopLootboxScript final : public ShopBaseScript {
public:
    using Cases = std::vector<Ref<Gachora::CaseConfig>>;

    void Describe(Fields& fields) override;

    void OpenMenu() override;
    void CloseMenu() override;
    /// Without a store it shows the one that it had.
    void OpenShop(StoreData* newData);
    void InitializeCategory();
    void InitializeOptions(const Cases& caseConfig, LootboxCategoryUITemplateScript* widget);
    // bypass forces a refill even when the widget is already the selected one. Clicks pass false,
    // and the first selection in a category passes true.
    void InitializeOption(const Cases& caseConfig, int index, LootboxOptionUITemplateScript* widget, bool bypass);

    Gachora::LootboxController* Controller() const { return lootboxController.Get(); }
    const PooledComponent<LootboxCategoryUITemplateScript>& Categories() const { return pooledTemplateCategory; }
    const PooledComponent<LootboxOptionUITemplateScript>& Options() const { return pooledTemplateOption; }
    // Null until a store with at least one category is opened.
    LootboxCategoryUITemplateScript* SelectedCategory() const { return selectedCategory.Get(); }
    LootboxOptionUITemplateScript* SelectedOption() const { return selectedOptionTemplate.Get(); }

private:
    Ref<Gachora::LootboxController> lootboxController;
    // A copy of the store's list, which tab clicks index into.
    std::vector<LootboxCategory> lootboxCategory;
    Ref<LootboxCategoryUITemplateScript> categoryTemplate;
    Ref<Entity> categoryParent;
    Ref<LootboxOptionUITemplateScript> optionTemplate;
    Ref<Entity> optionParent;
    Ref<Entity> spinButton;
    Ref<Entity> spin10Button;
    Ref<LanguageText> buyText;
    Ref<LanguageText> buyText10;
    Ref<Label> priceText;
    Ref<Label> priceText10;
    // Cleared by OpenShop, and compared with the clicked tab to ignore a repeated click.
    Ref<LootboxCategoryUITemplateScript> selectedCategory;
    Ref<LootboxOptionUITemplateScript> selectedOptionTemplate;
    PooledComponent<LootboxCategoryUITemplateScript> pooledTemplateCategory;
    PooledComponent<LootboxOptionUITemplateScript> pooledTemplateOption;
};

} // namespace quellora
