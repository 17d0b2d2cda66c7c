#pragma once

#include "engine/base/color.h"
#include "game/phone/shops/shop_app.h"

namespace quellora {

class Icon;
class LanguageText;
struct ShelfContainer;

/// One shelf of the mini shop on the Mini Mart's upgrade tab: its price, and a lock until the shop's rank allows it.
class UIMinimartUpgradeEntry final : public Component {
public:
    void Describe(Fields& fields) override;

    /// Once.
    void InitEntry(ShelfContainer& shelf, std::function<void(UIMinimartUpgradeEntry&)> upgradeButtonCallback);
    void SetLockIndicator();
    void UpdateUnlockButton();
    void RefreshEntry();
    void OnUnlockButtonClick();

    float Price() const;
    const std::string& ShelfID() const { return shelfID; }
    std::string NameText() const;

private:
    Ref<Icon> itemIcon;
    Ref<LanguageText> itemName;
    Ref<LanguageText> unlockButtonText;
    Ref<LanguageText> unlockDescription;
    Ref<LanguageText> lockText;
    Ref<Entity> unlockButton;
    Ref<Entity> unlockLabel;
    Ref<Entity> lockIndicator;
    Color iconLockedColor;
    Color iconUnlockedColor;

    std::string shelfID;
    ShelfContainer* container = nullptr;
    std::function<void(UIMinimartUpgradeEntry&)> _onClick;
    bool _isInit = false;
};

/// The Mini Mart's upgrade tab, which buys the mini shop's further shelves.
class UIMinimart final : public ShopUpgradePage {
public:
    void Describe(Fields& fields) override;

    LaundryFeatureIDEnum Feature() const override;
    void RefreshUI(ShopApp& app) override;
    bool CanUpgradeNow() const override { return _currentUpgradeEntry; }
    bool WordConfirmation(LanguageText& text) const override;
    /// Pays, and opens the shelf only when the payment took; the PC closes either way.
    bool Purchase() override;

    const std::vector<Ref<UIMinimartUpgradeEntry>>& Entries() const { return _upgradeEntryList; }
    void UnlockShelfConfirm(UIMinimartUpgradeEntry& selectedEntry);
    void UnlockShelf(UIMinimartUpgradeEntry& entry);

private:
    Ref<UIMinimartUpgradeEntry> upgradeEntryTemplate;
    Ref<Entity> upgradeRoot;
    Ref<ShopApp> blueprint;
    std::vector<Ref<UIMinimartUpgradeEntry>> _upgradeEntryList;
    Ref<UIMinimartUpgradeEntry> _currentUpgradeEntry;
};

} // namespace quellora
