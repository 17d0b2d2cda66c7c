/*
 * Fills the shop screen in three nested steps: the category tabs, the case options of the chosen
 * category, and the prices, buy texts and controller state of the chosen case. OpenShop starts the
 * chain, and the first two steps each finish by choosing their first entry, so a filled shop has a
 * case selected without a click. A click on a tab or an option enters the same chain further down.
 * The refs to the selected widgets cut repeated clicks short, so code that rebuilds the widgets
 * has to clear or bypass them.
 */
#include "game/phone/lootbox/lootbox_store.h"

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/game_manager.h"
#include "game/phone/lootbox/lootbox_controller.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/language_text.h"
#include "game/ui/localization/text_format.h"
#include "game/ui/widgets/ui_tab_button.h"

namespace quellora {
namespace {

// A widget's tab is optional, so a null one is skipped here and callers need no check of their
// own.
void Select(UITabButton* tab, bool selected) {
    if (!tab) return;
    if (selected) {
        tab->TabSelected();
    } else {
        tab->TabUnSelected();
    }
}

// The closing code sets white instead of restoring the earlier colour, so whatever follows the
// price in a sentence turns white.
std::string Highlighted(const std::string& price) { return "<#FFD900>" + price + "<#FFFFFF>"; }

} // namespace

REGISTER_ASSET(StoreData);

void StoreData::Describe(Fields& fields) {
    fields.Required("storeNameID", storeNameID);
    fields.Value("storeSprite", storeSprite);
}

REGISTER_ASSET(GeneralStoreData);

// Without the base call the store's name and sprite would be missing from the fields.
void GeneralStoreData::Describe(Fields& fields) {
    StoreData::Describe(fields);
    fields.Value("itemData", itemData);
}

void LootboxCategory::Describe(Fields& fields) {
    fields.Required("categoryName", categoryName);
    fields.Value("categorySprite", categorySprite);
    fields.Required("caseConfig", caseConfig);
}

REGISTER_ASSET(LootboxStoreData);

void LootboxStoreData::Describe(Fields& fields) {
    StoreData::Describe(fields);
    fields.Required("category", category);
}

// Empty lists are logged and the loop goes on, so one pass reports each category without cases.
// The screen copes with both gaps: InitializeCategory and InitializeOptions stop early on an empty
// list.
void LootboxStoreData::CheckContent() {
    LanguageLibraryManager::CheckId(storeNameID, *this);
    if (category.empty()) LogError("{} has no category", DebugName());
    for (const LootboxCategory& entry : category) {
        LanguageLibraryManager::CheckId(entry.categoryName, *this);
        if (entry.caseConfig.empty()) LogError("{} has a category without cases", DebugName());
    }
}

void ShopBaseScript::Describe(Fields& fields) {
    UIScreen::Describe(fields);
    fields.Value("storeData", storeData);
}

REGISTER_COMPONENT(LootboxCategoryUITemplateScript);

// The two fields given as Value, the image and the tab, are tested for null before use, while the
// Required ones are used untested.
void LootboxCategoryUITemplateScript::Describe(Fields& fields) {
    fields.Required("categoryName", categoryName);
    fields.Required("categoryBtn", categoryBtn);
    fields.Value("categoryImg", categoryImg);
    fields.Value("tab", tab);
}

REGISTER_COMPONENT(LootboxOptionUITemplateScript);

void LootboxOptionUITemplateScript::Describe(Fields& fields) {
    fields.Required("chestImg", chestImg);
    fields.Required("optionBtn", optionBtn);
    fields.Required("caseName", caseName);
    fields.Value("selectedFrame", selectedFrame);
    fields.Value("priceText", priceText);
    fields.Value("priceCurrency", priceCurrency);
    fields.Required("entertainment", entertainment);
    fields.Required("pc", pc);
    fields.Value("tab", tab);
}

REGISTER_COMPONENT(GenericShopLootboxScript);

void GenericShopLootboxScript::Describe(Fields& fields) {
    ShopBaseScript::Describe(fields);
    fields.Required("lootboxController", lootboxController);
    fields.Required("categoryTemplate", categoryTemplate);
    fields.Required("categoryParent", categoryParent);
    fields.Required("optionTemplate", optionTemplate);
    fields.Required("optionParent", optionParent);
    fields.Required("spinButton", spinButton);
    fields.Required("spin10Button", spin10Button);
    fields.Required("buyText", buyText);
    fields.Required("buyText10", buyText10);
    fields.Required("priceText", priceText);
    fields.Required("priceText10", priceText10);
    fields.Operation("OpenShop", &GenericShopLootboxScript::OpenShop);
}

void GenericShopLootboxScript::OpenMenu() {
    AudioManager::Instance()->PlaySFX("Open Shop");
    ShopBaseScript::OpenMenu();
}

void GenericShopLootboxScript::CloseMenu() {
    // The controller's buy panels are closed first, so that none outlasts the screen.
    lootboxController->CloseBuyPanels();
    ShopBaseScript::CloseMenu();
}

void GenericShopLootboxScript::OpenShop(StoreData* newData) {
    if (newData) storeData = newData;
    // The cast yields null both for no store at all and for a store of another type, such as
    // GeneralStoreData. Either way an error is logged and the categories on show stay as they are.
    const auto* store = dynamic_cast<const LootboxStoreData*>(storeData.Get());
    if (!store) return LogError("{} has no lootbox store to show", entity->DebugName());
    // The list is copied, so tab clicks read this member and not the asset.
    lootboxCategory = store->category;
    // The pool may hand out the same widgets again. With the old selection kept, InitializeOptions
    // would take the first tab for the one already shown and return before it listed the new
    // cases.
    selectedCategory = nullptr;
    selectedOptionTemplate = nullptr;
    InitializeCategory();
}

void GenericShopLootboxScript::InitializeCategory() {
    pooledTemplateCategory.InitializePooledMono(
        static_cast<int>(lootboxCategory.size()), categoryTemplate.Get(), categoryParent.Get(),
        [this](int index, LootboxCategoryUITemplateScript& widget) {
            const LootboxCategory& category = lootboxCategory[index];
            widget.categoryName->SetStringID(category.categoryName);
            if (widget.categoryImg) widget.categoryImg->SetSprite(category.categorySprite);
            // A reused widget may still carry the handler of its last use; without this a click
            // would run the old one as well.
            widget.categoryBtn->onClick.RemoveAll();
            // The handler keeps an index and looks it up in lootboxCategory when clicked, so that
            // list and the widgets have to be rebuilt together.
            widget.categoryBtn->onClick.Add(this,
                                            [this, index, target = Ref<LootboxCategoryUITemplateScript>(&widget)] {
                                                if (target)
                                                    InitializeOptions(lootboxCategory[index].caseConfig, target.Get());
                                            });
            widget.GetEntity()->SetActive(true);
        });
    // An empty store has no widget 0 to select.
    if (lootboxCategory.empty()) return;
    InitializeOptions(lootboxCategory.front().caseConfig, pooledTemplateCategory[0]);
}

// Marks the tab, rebuilds the options and selects the first. A second click on the tab already
// chosen returns at once, which keeps the player's choice of option.
void GenericShopLootboxScript::InitializeOptions(const Cases& caseConfig, LootboxCategoryUITemplateScript* widget) {
    if (widget == selectedCategory.Get()) return;
    selectedCategory = widget;
    // Switching off all tabs in use before the chosen one is lit saves tracking which tab was lit
    // before.
    for (const Ref<LootboxCategoryUITemplateScript>& shown : pooledTemplateCategory.ListUsedMono())
        Select(shown->tab.Get(), false);
    Select(widget->tab.Get(), true);

    // Copied, since a click may come after the store has changed.
    const Cases cases = caseConfig;
    // The setup callback borrows the local list, so it must run before this method returns,
    // whereas each click handler captures a copy of its own that keeps its index valid.
    pooledTemplateOption.InitializePooledMono(
        static_cast<int>(cases.size()), optionTemplate.Get(), optionParent.Get(),
        [this, &cases](int index, LootboxOptionUITemplateScript& option) {
            const Gachora::CaseConfig& config = *cases[index];
            option.caseName->SetStringID(config.caseNameID);
            option.chestImg->SetSprite(config.caseSprite);
            // isPC picks between two markers, so exactly one is active.
            option.entertainment->SetActive(!config.isPC);
            option.pc->SetActive(config.isPC);
            if (option.priceText) {
                option.priceText->SetText(TextFormat::CurrencyDigit(config.Price().BuyPrice(), true));
            }
            if (option.priceCurrency) {
                option.priceCurrency->SetSprite(GameManager::Instance()->GetSpriteCurrency(config.Price().moneyType));
            }
            option.optionBtn->onClick.RemoveAll();
            option.optionBtn->onClick.Add(this,
                                          [this, cases, index, target = Ref<LootboxOptionUITemplateScript>(&option)] {
                                              if (target) InitializeOption(cases, index, target.Get(), false);
                                          });
            option.GetEntity()->SetActive(true);
        });
    if (cases.empty()) return;
    // The bypass is needed because the pool may return the widget that was selected in the former
    // category; the check for a repeated click would then leave that category's case in place.
    InitializeOption(cases, 0, pooledTemplateOption[0], true);
}

// The widget supplies only the highlight, while index picks the case, so both must refer to the
// same row.
void GenericShopLootboxScript::InitializeOption(const Cases& caseConfig, int index,
                                                LootboxOptionUITemplateScript* widget, bool bypass) {
    if (widget == selectedOptionTemplate.Get() && !bypass) return;
    selectedOptionTemplate = widget;
    for (const Ref<LootboxOptionUITemplateScript>& shown : pooledTemplateOption.ListUsedMono()) {
        Select(shown->tab.Get(), false);
        if (shown->selectedFrame) shown->selectedFrame->SetActive(false);
    }
    Select(widget->tab.Get(), true);
    if (widget->selectedFrame) widget->selectedFrame->SetActive(true);

    // An index outside the list throws here instead of reading past the end.
    Gachora::CaseConfig* config = caseConfig.at(index).Get();
    // One price feeds both offers: ten spins cost ten times one, so 250 gives 2500.
    const float price = config->Price().BuyPrice();
    const MoneyType currency = config->Price().moneyType;
    if (price != 0) {
        priceText->SetText(TextFormat::CurrencyMoney(price, currency, true));
        priceText10->SetText(TextFormat::CurrencyMoney(price * 10, currency, true));
    } else {
        spinButton->SetActive(false);
        spin10Button->SetActive(false);
    }
    // The next two calls take no case, so the controller has to be given it first.
    lootboxController->SetCase(config);
    lootboxController->SetUpStaticCase();
    lootboxController->SetTipsInfo();

    const std::string name = LanguageLibraryManager::GetText(config->caseNameID);
    // Each label passes its own string id back, which keeps its sentence and only fills in the
    // placeholders. For a case named Box at a price of 5, buyText gets Box and 5, and buyText10
    // gets 10 Box and 50.
    buyText->SetStringIDText(
        buyText->StringID(),
        {{"{itemName}", name}, {"{itemPrice}", Highlighted(TextFormat::CurrencyMoney(price, currency))}});
    buyText10->SetStringIDText(
        buyText10->StringID(),
        {{"{itemName}", "10 " + name}, {"{itemPrice}", Highlighted(TextFormat::CurrencyMoney(price * 10, currency))}});
}

} // namespace quellora
