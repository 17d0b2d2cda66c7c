#pragma once

#include "game/retail/products/shop_product.h"
#include "game/retail/products/stock_box.h"

namespace quellora {

/// A box of one vending product's items, for the rows of a machine of its type.
class VendingMachineStockBox final : public StockBox {
public:
    void Describe(Fields& fields) override;
    void CheckRaycastAndInteract() override;

    VendingMachineType type = VendingMachineType::Soda;

protected:
    void OnCreate() override;
};

} // namespace quellora
