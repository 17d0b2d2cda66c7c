#pragma once

#include "game/retail/products/stock_box.h"

namespace quellora {

/// A box of one product's units for the mini shop's shelf rows.
class ShopRestockBox final : public StockBox {
public:
    void CheckRaycastAndInteract() override;

protected:
    void OnStart() override { ShowContentIcon(); }
};

} // namespace quellora
