#pragma once

#include "engine/base/fields.h"
#include "engine/scene/entity.h"
#include "game/core/game_manager.h"
#include "game/phone/shops/shop_app.h"
#include "game/ui/localization/language_text.h"

#include <fmt/format.h>

#include <functional>

namespace quellora {

/// One row of a shop's upgrade tab: what it sells, a button while it is for sale, a label once it is bought, and a
/// lock while the player may not buy it yet. `Row` is the row's own class, and `Container` what it sells.
template <class Row, class Container>
class UpgradeTabEntry : public Component {
public:
    void Describe(Fields& fields) override {
        fields.Required("unlockButtonText", unlockButtonText);
        fields.Required("unlockButton", unlockButton);
        fields.Required("unlockLabel", unlockLabel);
        fields.Required("lockIndicator", lockIndicator);
        fields.Operation("OnButtonClick", &UpgradeTabEntry::OnButtonClick);
    }

    /// Once.
    void InitEntry(Container& container, std::function<void(Row&)> onClick) {
        if (std::exchange(_isInit, true)) return;
        upgradeContainer = &container;
        FillEntry(container);
        unlockButtonText->SetStringIDText("ui-mini-shop-app-shelf-unlock-price",
                                          {{"{price}", fmt::format("{}", Price())}});
        _onClick = std::move(onClick);
        SetLockIndicator();
        UpdateUnlockButton();
    }
    void SetLockIndicator() {
        if (upgradeContainer) ShowLock(IsLocked());
    }
    void UpdateUnlockButton() {
        if (!upgradeContainer) return;
        unlockButton->SetActive(IsForSale());
        unlockLabel->SetActive(IsBought());
    }
    void RefreshEntry() {
        SetLockIndicator();
        UpdateUnlockButton();
    }
    void OnButtonClick() {
        if (_onClick && upgradeContainer && IsForSale()) _onClick(static_cast<Row&>(*this));
    }

    virtual float Price() const = 0;

protected:
    /// The row's own texts, once, before its price is written.
    virtual void FillEntry(Container& container) = 0;
    virtual bool IsLocked() const = 0;
    virtual bool IsForSale() const = 0;
    virtual bool IsBought() const = 0;
    virtual void ShowLock(bool isLocked) { lockIndicator->SetActive(isLocked); }

    Container* upgradeContainer = nullptr;

private:
    Ref<LanguageText> unlockButtonText;
    Ref<Entity> unlockButton;
    Ref<Entity> unlockLabel;
    Ref<Entity> lockIndicator;
    std::function<void(Row&)> _onClick;
    bool _isInit = false;
};

/// A shop's upgrade tab of such rows. It asks the shop's question about the row pressed, in its own words.
template <class Entry>
class UpgradeTabPage : public ShopUpgradePage {
public:
    void Describe(Fields& fields) override { fields.Required("blueprint", blueprint); }
    bool CanUpgradeNow() const override { return _currentUpgradeEntry; }
    bool WordConfirmation(LanguageText& text) const override {
        text.SetStringIDText("ui-mini-shop-app-upgrade-popup-confirm",
                             {{"{amount}", fmt::format("{}", _currentUpgradeEntry->Price())},
                              {"{item}", ItemName(*_currentUpgradeEntry)}});
        return true;
    }

protected:
    /// What the question calls the row's purchase.
    virtual std::string ItemName(const Entry& entry) const = 0;
    /// The question about the row, or the no-money pop-up when the wallet is short of its price. True for the
    /// question.
    bool AskAbout(Entry& entry) {
        _currentUpgradeEntry = &entry;
        const bool canPay = GameManager::Instance()->GetCurrency(MoneyType::Lp) >= entry.Price();
        blueprint->StartUpgrade(canPay);
        return canPay;
    }

    Ref<ShopApp> blueprint;
    Ref<Entry> _currentUpgradeEntry;
};

} // namespace quellora
