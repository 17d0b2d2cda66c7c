#include "engine/ui/label.h"
#include "game/businesses/shoes/customer_shoe_cleaning.h"
#include "game/core/game_manager.h"
#include "game/laundry/prices/laundry_prices.h"

namespace quellora {

/// A board whose prices are written once, when it starts.
class SidePriceBoard : public Component {
public:
    void Describe(Fields& fields) override {
        for (auto& [name, price] : prices) fields.Value(name, price);
    }

protected:
    SidePriceBoard(std::initializer_list<std::string_view> names, float factor) : factor(factor) {
        for (const std::string_view name : names) prices.emplace_back(name, PriceBoardContainer{});
    }

private:
    struct PriceBoardContainer {
        void Describe(Fields& fields) {
            fields.Value("customer", customer);
            fields.Value("text", text);
        }

        Ref<IHasListPrice> customer;
        Ref<Label> text;
    };

    void OnStart() override {
        for (const auto& [name, price] : prices) {
            if (!price.customer || !price.text) continue;
            const float amount = factor * price.customer->ListPrice();
            price.text->SetText(GameManager::Instance()->GetFormattedCurrency(MoneyType::Lp, amount));
        }
    }

    std::vector<std::pair<std::string_view, PriceBoardContainer>> prices;
    float factor;
};

class PrintingPriceBoard final : public SidePriceBoard {
public:
    PrintingPriceBoard() : SidePriceBoard({"SCustomer", "MCustomer", "LCustomer", "XLCustomer"}, kPayFactor) {}
};

/// Shows what a shoe customer pays, which is three times the cleaning cost rather than the laundry's doubling.
class ShoeCleaningPriceBoard final : public SidePriceBoard {
public:
    ShoeCleaningPriceBoard()
        : SidePriceBoard({"WhiteShoesCustomer", "BlackShoesCustomer"}, CustomerShoeCleaning::kPriceFactor) {}
};

/// Given the stall, which knows its customers' price.
class BaksoPriceBoard final : public SidePriceBoard {
public:
    BaksoPriceBoard() : SidePriceBoard({"baksoPrice"}, 1) {}
};

REGISTER_COMPONENT(PrintingPriceBoard);
REGISTER_COMPONENT(ShoeCleaningPriceBoard);
REGISTER_COMPONENT(BaksoPriceBoard);

} // namespace quellora
