#pragma once

#include "engine/ui/sprite.h"
#include "game/items/item_price.h"
#include "game/ui/screens/ui_screen.h"

namespace quellora {

class ButtonWithSound;
class GenericShopLootboxScript;
class Icon;
class ItemData;
class Label;
class LanguageText;
class UITabButton;

/// Tabs that each show one panel.
class TabbedPanels {
public:
    void Describe(Fields& fields);
    /// Switches only when the index changes, and always marks its tab.
    void SwitchTab(int index);

    std::vector<Ref<UITabButton>> tabButtons;
    int TabSelected = -1;
    std::vector<Ref<Entity>> rightPanel;
};

/// A plain shop screen of tabs.
class UIShopScript final : public UIScreen {
public:
    void Describe(Fields& fields) override;
    void OpenMenu() override;
    void CloseMenu() override;
    void SwitchTab(int index) { tabs.SwitchTab(index); }

private:
    TabbedPanels tabs{.TabSelected = 1};
};

/// One entry of the exclusive store's guide.
class ExclusiveStoreDetailScript final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetSelected(bool selected);

    Ref<ButtonWithSound> btn;
    Ref<Entity> selectedBorder;
    Ref<LanguageText> name;
    Ref<Icon> image;
    std::string nameID;
    std::string infoID;
    Sprite spriteItem;

private:
    void OnStart() override;
};

/// Something sold once for in-game money. By number it is remembered in the save; by item it is not.
class ExclusiveUnlockUIScript final : public Component {
public:
    void Describe(Fields& fields) override;

    void SetLocked(bool state);
    /// Sold out if the save says so. A bought special raises the rating from then on.
    void ApplySave();
    void BuyUnlockabkle();
    const ItemPrice& Price() const { return itemPrices; }
    /// The number, written out: unlock 12 is "12".
    std::string UnlockName() const { return std::to_string(nameProduct); }

private:
    void OnStart() override;

    Ref<Icon> priceImage;
    Ref<Label> priceText;
    Ref<ButtonWithSound> templateButton;
    Ref<Entity> soldOutBG;
    bool isEnum = true;
    int nameProduct = 0;
    Ref<ItemData> data;
    Ref<Icon> img;
    Ref<LanguageText> textName;
    ItemPrice itemPrices;
    bool isIncreaseRating = false;
    float increaseValue = 0;
    bool isBuyListening = false;
};

/// The exclusive store: a guide, the way to the lucky boxes, and what is sold once.
class ExclusiveStoreUIScript final : public UIScreen {
public:
    void Describe(Fields& fields) override;

    void OpenMenu() override;
    void CloseMenu() override;
    void CloseUI() override;
    void SwitchTab(int index) { tabs.SwitchTab(index); }
    void SelectGrid(ExclusiveStoreDetailScript* entry);
    void RefreshDetailPanel(const ExclusiveStoreDetailScript& entry);
    void OpenScreen(IUIScreen* screen);
    void CloseCurrOpenedScreen();
    void OpenLootboxScreen(int index);
    void ShowVelkorUserCenter();
    Routine FixScreen();
    /// The store is closed when the game loads, and its specials start only with it.
    void ApplyOwnedUnlocks();

private:
    void OnStart() override;

    TabbedPanels tabs;
    Ref<GenericShopLootboxScript> lootboxScreen;
    Ref<Icon> detailImage;
    Ref<LanguageText> detailName;
    Ref<LanguageText> detailInfo;
    std::vector<Ref<ExclusiveStoreDetailScript>> gridList;
    Ref<ExclusiveStoreDetailScript> currSelected;
    Ref<Component> currOpenScreen;
};

} // namespace quellora
