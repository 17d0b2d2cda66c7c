#pragma once

#include "engine/base/color.h"
#include "game/phone/shops/shop_app.h"
#include "game/phone/shops/upgrade_tab_entry.h"

namespace quellora {

class Icon;
class LanguageText;
struct ShelfContainer;

/// One shelf of the mini shop on the Mini Mart's upgrade tab: its price, and a lock until the shop's rank allows it.
class UIMinimartUpgradeEntry final : public UpgradeTabEntry<UIMinimartUpgradeEntry, ShelfContainer> {
public:
    void Describe(Fields& fields) override;

    float Price() const override;
    const std::string& ShelfID() const { return shelfID; }
    std::string NameText() const;

private:
    void FillEntry(ShelfContainer& shelf) override;
    bool IsLocked() const override;
    bool IsForSale() const override { return !IsBought(); }
    bool IsBought() const override;
    /// The shelf's picture is dimmed under the lock.
    void ShowLock(bool isLocked) override;

    Ref<Icon> itemIcon;
    Ref<LanguageText> itemName;
    Ref<LanguageText> unlockDescription;
    Ref<LanguageText> lockText;
    Color iconLockedColor;
    Color iconUnlockedColor;

    std::string shelfID;
};

/// The Mini Mart's upgrade tab, which buys the mini shop's further shelves.
class UIMinimart final : public UpgradeTabPage<UIMinimartUpgradeEntry> {
public:
    void Describe(Fields& fields) override;

    LaundryFeatureIDEnum Feature() const override;
    void RefreshUI(ShopApp& app) override;
    /// Pays, and opens the shelf only when the payment took; the PC closes either way.
    bool Purchase() override;

    const std::vector<Ref<UIMinimartUpgradeEntry>>& Entries() const { return _upgradeEntryList; }
    void UnlockShelfConfirm(UIMinimartUpgradeEntry& selectedEntry);
    void UnlockShelf(UIMinimartUpgradeEntry& entry);

private:
    std::string ItemName(const UIMinimartUpgradeEntry& entry) const override { return entry.NameText(); }

    Ref<UIMinimartUpgradeEntry> upgradeEntryTemplate;
    Ref<Entity> upgradeRoot;
    std::vector<Ref<UIMinimartUpgradeEntry>> _upgradeEntryList;
};

} // namespace quellora
