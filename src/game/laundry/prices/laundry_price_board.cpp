/*
 * Writes the price of each basket type on a board and keeps it in step with the player's price
 * skills. The first prices are written after the game manager is initialized, and later ones
 * whenever a relevant skill buff changes. Both go through SetAllPrice, which waits a few frames
 * and then reads every basket again. A coin washer's board uses the baskets' separate automatic
 * price.
 */
#include "engine/ui/label.h"
#include "game/core/game_manager.h"
#include "game/laundry/baskets/laundry_basket_pickable_script.h"
#include "game/laundry/prices/laundry_prices.h"
#include "game/progression/skills/skill_manager.h"

namespace quellora {

/// Shows what each basket costs at the counter, or at a coin washer.
class LaundryPriceBoard final : public Component {
public:
    void Describe(Fields& fields) override {
        for (std::size_t i = 0; i < prices.size(); ++i) fields.Value(kBasketNames[i], prices[i]);
        fields.Value("coinLaundry", coinLaundry);
    }

private:
    // These are the field names under which content fills the entries of the same index, so their
    // order must match what readers of prices expect; the list's length also sets the size of
    // prices.
    static constexpr std::array kBasketNames{
        "smallLaundryBasket",        "medLaundryBasket",        "largeLaundryBasket",        "smallLaundrySuitBasket",
        "medLaundrySuitBasket",      "largeLaundrySuitBasket",  "smallLaundryCostumeBasket", "medLaundryCostumeBasket",
        "largeLaundryCostumeBasket", "smallLaundrySheetBasket", "medLaundrySheetBasket",     "largeLaundrySheetBasket"};

    struct PriceBoardContainer {
        void Describe(Fields& fields) {
            fields.Value("basket", basket);
            fields.Value("text", text);
        }
        void SetPrice(bool coinLaundry) const;

        Ref<LaundryBasketPickableScript> basket;
        Ref<Label> text;
    };

    void OnStart() override;
    void UpgradeListener(SkillStatBuffTypeEnum kind);
    Routine SetAllPrice();

    std::array<PriceBoardContainer, kBasketNames.size()> prices;
    /// Such a board keeps the prices that it began with.
    bool coinLaundry = false;
};

REGISTER_COMPONENT(LaundryPriceBoard);

void LaundryPriceBoard::PriceBoardContainer::SetPrice(bool coinLaundry) const {
    // An entry that content leaves without a basket or a label is skipped, so a board may show
    // fewer types.
    if (!basket || !text) return;
    const float base = coinLaundry ? basket->bayarAmountAutoLaundry : basket->bayarAmount;
    // A base price of 100 with skills worth 15 percent in all is shown as 2 * 115 = 230.
    const float price = kPayFactor * RaisedPrice(base, basket->basketSize);
    text->SetText(GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, price));
}

void LaundryPriceBoard::OnStart() {
    GameManager::WaitUntilInitialize(this, [this] {
        StartRoutine(SetAllPrice());
        // Without a skill manager the board still shows its first prices, but hears of no changes.
        if (auto* skills = SkillManager::Existing()) {
            skills->OnTotalStatBuffChanged.Add(this, &LaundryPriceBoard::UpgradeListener);
        }
    });
}

void LaundryPriceBoard::UpgradeListener(SkillStatBuffTypeEnum kind) {
    using enum SkillStatBuffTypeEnum;
    // These four are the percentages that RaisedPrice adds; other buffs leave the board as it is.
    const bool isAboutPrices = kind == LaundryBasePriceIncrease || kind == SmallBasketPriceIncrease ||
                               kind == MedBasketPriceIncrease || kind == LargeBasketPriceIncrease;
    if (isAboutPrices && !coinLaundry) StartRoutine(SetAllPrice());
}

// Changes in quick succession start overlapping runs, which does no harm because each run computes
// the prices afresh when it writes.
Routine LaundryPriceBoard::SetAllPrice() {
    // The laundry manager hears of the same change, and must have its percentages first.
    for (int frame = 0; frame < 3; ++frame) co_await EndOfFrame();
    for (const PriceBoardContainer& price : prices) price.SetPrice(coinLaundry);
}

} // namespace quellora
