/*
 * Splits one shared cart by machine: counting, totalling and ordering all go through LinesOf,
 * which copies the lines whose product has the wanted `machineType`, while clearing edits the
 * shared list itself and then announces the change.
 */
#include "game/retail/vending/vending_machine_cart_manager.h"

#include "game/core/game_manager.h"
#include "game/phone/shops/product.h"
#include "game/retail/products/shop_product.h"
#include "game/retail/vending/vending_tutorial.h"

namespace quellora {

REGISTER_COMPONENT(VendingMachineCartManager);

std::vector<CartContent> VendingMachineCartManager::LinesOf(VendingMachineType type) const {
    std::vector<CartContent> lines;
    for (const CartContent& line : cartList) {
        if (line.product->machineType == type) lines.push_back(line);
    }
    return lines;
}

// Counts units, not lines: soda lines of 3 and 2 beside a water line of 4 give 5 for soda.
int VendingMachineCartManager::GetVendingMachineTotalProductCount(VendingMachineType type) const {
    int count = 0;
    for (const CartContent& line : LinesOf(type)) count += line.amount;
    return count;
}

float VendingMachineCartManager::TotalVendingMachineCartValue(VendingMachineType type) const {
    float value = 0;
    for (const CartContent& line : LinesOf(type)) value += line.TotalPrice();
    return value;
}

bool VendingMachineCartManager::ConfirmOrder(VendingMachineType type) {
    // The game goes on behind the PC: the wallet is asked again when the player confirms.
    if (!GameManager::Instance()->ReduceCurrency(MoneyType::Lp, TotalVendingMachineCartValue(type), false))
        return false;
    // Reached only once the charge has gone through. The lines are still in the cart afterwards,
    // so a second confirm without a clear in between pays and orders again.
    OrderUnits(LinesOf(type));
    if (auto* lesson = QuestTutorialVendingSceneInstance::AtStep(2)) lesson->BuyStockQ2();
    return true;
}

// Listeners are told even when no line matched.
void VendingMachineCartManager::ClearVendingMachineCart(VendingMachineType type) {
    std::erase_if(cartList, [&](const CartContent& line) { return line.product->machineType == type; });
    onCartListChange.Invoke();
}

const Product* VendingMachineCartManager::GetProduct(VendingMachineType type) const {
    for (const Product* product : ProductList()) {
        if (product->machineType == type) return product;
    }
    return nullptr;
}

} // namespace quellora
