#pragma once

#include "game/phone/shops/cart_manager.h"

namespace quellora {

enum class VendingMachineType;

/// The vending app's one cart for both machines. A line belongs to the machine of its product's `machineType`, and
/// each page counts, totals, checks out and clears only its own machine's lines.
class VendingMachineCartManager final : public CartManager {
public:
    int GetVendingMachineTotalProductCount(VendingMachineType type) const;
    float TotalVendingMachineCartValue(VendingMachineType type) const;
    /// Pays for that machine's lines and orders each of their units as its own delivery. False, with nothing charged
    /// or ordered, when the wallet is short. The lines stay in the cart.
    bool ConfirmOrder(VendingMachineType type);
    /// Keeps the other machine's lines, in their order.
    void ClearVendingMachineCart(VendingMachineType type);
    /// The first of that machine's products, or none.
    const Product* GetProduct(VendingMachineType type) const;
    using CartManager::GetProduct;

private:
    std::vector<CartContent> LinesOf(VendingMachineType type) const;
};

} // namespace quellora
