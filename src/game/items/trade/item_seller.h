#pragma once

namespace quellora {

struct ItemPrice;

/// An interaction that sells one item. Its button shows what the item asks of the buyer.
class IItemSeller {
public:
    virtual ~IItemSeller() = default;
    virtual const ItemPrice& SoldItemPrice() const = 0;
};

} // namespace quellora
