#pragma once

#include "engine/scene/component.h"

namespace quellora {

struct Product;
enum class MinimartProductType;

/// One line of a cart.
struct CartContent {
    /// At the prices of this moment.
    float TotalPrice() const;

    const Product* product = nullptr;
    int amount = 0;
};

/// A shop app's catalogue and cart. The cart is not saved, and does not ask whether a product is unlocked.
class CartManager : public Component {
public:
    void Describe(Fields& fields) override;

    std::vector<const Product*> ProductList() const;
    /// In the order in which they were first added.
    const std::vector<CartContent>& CartList() const { return cartList; }
    bool IsCartMaxCapacity() const { return TotalProductCount() >= mobileCartContentLimit; }
    int GetProductCount(const Product* product) const;
    float CalculateProductPrice(const Product* product) const;
    int TotalProductCount() const;
    float TotalCartValue() const;
    /// The first of the catalogue of that type, or none.
    const Product* GetProduct(MinimartProductType type) const;

    void AddProductToCart(const Product* product);
    void RemoveProductFromCart(const Product* product);
    /// Drops the whole line.
    void RemoveProductFromCartList(const Product* product);
    void ClearCart();
    /// Pays, and orders every unit; the cart keeps its lines. False, with nothing done, when the wallet is short.
    bool ConfirmOrder();

    Event<> onCartListChange;

protected:
    /// Puts every unit of those lines on its way, each as its own delivery.
    static void OrderUnits(const std::vector<CartContent>& lines);

    std::vector<CartContent> cartList;

private:
    /// Which catalogues it sells from.
    std::string shop;
    /// Units, over all lines and on every platform.
    int mobileCartContentLimit = 50;
};

} // namespace quellora
