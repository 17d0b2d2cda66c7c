/*
 * Keeps a shop's cart as lines of one product each, and turns them into deliveries. Adding and
 * removing change the lines and raise onCartListChange, while counts and totals are summed from
 * the lines on each call, so no stored total has to be kept in step. ConfirmOrder takes the money,
 * has OrderUnits send the goods, then tells the lesson that belongs to the shop. The lines stay,
 * so the caller clears the cart afterwards.
 */
#include "game/phone/shops/cart_manager.h"

#include "game/businesses/bakso/quest_tutorial_bakso_scene_instance.h"
#include "game/businesses/shirts/quest_tutorial_shirt_printing_scene_instance.h"
#include "game/core/game_manager.h"
#include "game/items/item_data.h"
#include "game/laundry/machines/quest_tutorial_auto_washer_scene_instance.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/phone/shops/product.h"
#include "game/progression/achievements/achievement_manager.h"
#include "game/retail/minishop/minishop_tutorial.h"
#include "game/story/chapters/quest_tutorial_scene_instance.h"
#include "game/ui/notices/notices.h"
#include "game/ui/tutorials/one_time_pop_up_managers.h"

namespace quellora {
namespace {

/// The printing room's supplies, whose first order its lesson waits for.
constexpr std::string_view kPrintingShop = "shirts";
// The groceries, whose order is reported to the bakso lesson at its step 8.
constexpr std::string_view kGroceryShop = "grocery";
/// The mini shop's stock, whose first order its lesson waits for.
constexpr std::string_view kMiniShopStock = "minimart";

// Lines are matched by the product's address, and null means that there is no such line. The
// pointer leads into the vector, so it must not be kept once a line is added or erased.
auto* LineOf(auto& lines, const Product* product) {
    const auto line = std::find_if(lines.begin(), lines.end(), [&](auto& each) { return each.product == product; });
    return line == lines.end() ? nullptr : &*line;
}

// Runs once for each unit: an order of three decorations calls Credit three times.
void ReportUnitOrdered(const Product& product) {
    if (product.decorType) AchievementManager::Credit(AchievementGroup::BuyDecoration);
    if (!product.Machinetype) return;
    if (auto* lesson = QuestTutorialPcSceneInstance::IfStepOpen("tutorial-pc-2")) lesson->BuyItemsProgressQ2();
    // A washer for Cloth does not bring up the laundry pop-up.
    if (product.Machinetype == MachineType::Washer && product.clothesType != ClothesType::Cloth)
        ShowTutorial(OneTimePopUpTypeEnum::TipeLaundry);
    if (product.Machinetype == MachineType::AutomaticWasher) {
        if (auto* lesson = QuestTutorialAutoWasherSceneInstance::AtStep(2)) lesson->BuyAutoWasherQ2();
    }
}

} // namespace

REGISTER_COMPONENT(CartManager);

float CartContent::TotalPrice() const { return product->UnitPrice() * static_cast<float>(amount); }

void CartManager::Describe(Fields& fields) {
    fields.Required("shop", shop);
    fields.Value("mobileCartContentLimit", mobileCartContentLimit);
}

std::vector<const Product*> CartManager::ProductList() const { return ShopCatalogue::ProductsOf(shop); }

const Product* CartManager::GetProduct(MinimartProductType type) const {
    for (const Product* product : ProductList()) {
        // productType is optional, and a product without one equals no type, so it is passed over.
        if (product->productType == type) return product;
    }
    return nullptr;
}

int CartManager::GetProductCount(const Product* product) const {
    const CartContent* line = LineOf(cartList, product);
    return line ? line->amount : 0;
}

float CartManager::CalculateProductPrice(const Product* product) const {
    const CartContent* line = LineOf(cartList, product);
    return line ? line->TotalPrice() : 0;
}

int CartManager::TotalProductCount() const {
    int count = 0;
    for (const CartContent& line : cartList) count += line.amount;
    return count;
}

float CartManager::TotalCartValue() const {
    float value = 0;
    for (const CartContent& line : cartList) value += line.TotalPrice();
    return value;
}

void CartManager::AddProductToCart(const Product* product) {
    // Checked before the unit goes in: with a limit of 50, a cart of 49 takes one more and a cart
    // of 50 refuses. A refusal leaves the lines alone and raises no event.
    if (IsCartMaxCapacity()) return ShowForcedRefusal("ui-shop-cart-full-popup");
    if (CartContent* line = LineOf(cartList, product)) {
        ++line->amount;
    } else {
        cartList.push_back({product, 1});
    }
    onCartListChange.Invoke();
}

void CartManager::RemoveProductFromCart(const Product* product) {
    CartContent* line = LineOf(cartList, product);
    if (!line) return;
    // The line goes with its last unit, so no line of zero is left behind. That erases what `line`
    // points to, so it must not be read after this.
    if (--line->amount == 0) RemoveProductFromCartList(product);
    onCartListChange.Invoke();
}

void CartManager::RemoveProductFromCartList(const Product* product) {
    if (std::erase_if(cartList, [&](const CartContent& line) { return line.product == product; }) > 0)
        onCartListChange.Invoke();
}

void CartManager::ClearCart() {
    cartList.clear();
    onCartListChange.Invoke();
}

void CartManager::OrderUnits(const std::vector<CartContent>& lines) {
    std::vector<const Product*> units;
    // Two of A and one of B become A, A, B. The lines are not read again after this, so a change
    // to the cart while units are sent or reported cannot disturb the loops.
    for (const CartContent& line : lines) units.insert(units.end(), line.amount, line.product);
    for (const Product* unit : units)
        DeliverySystem::Instance()->AddItemOnDelivery(unit->productData, unit->deliveryDuration);
    // Last, because a quest that this completes saves the game, which must hold the whole purchase.
    for (const Product* unit : units) ReportUnitOrdered(*unit);
}

bool CartManager::ConfirmOrder() {
    // Payment comes first, so that a refusal leaves no goods on their way and no lesson moved on.
    if (!GameManager::Instance()->ReduceCurrency(MoneyType::Lp, TotalCartValue(), false)) return false;
    OrderUnits(cartList);
    if (shop == kMiniShopStock) {
        if (auto* lesson = QuestTutorialMinishopSceneInstance::AtStep(2)) lesson->BuyStockQ2();
    }
    if (shop == kPrintingShop) {
        if (auto* lesson = QuestTutorialShirtPrintingSceneInstance::AtStep(2)) lesson->BuyCartridgeQ2();
    }
    if (shop == kGroceryShop) {
        if (auto* lesson = QuestTutorialBaksoSceneInstance::AtStep(8)) lesson->BuyBaksoStockQ8();
    }
    return true;
}

} // namespace quellora
