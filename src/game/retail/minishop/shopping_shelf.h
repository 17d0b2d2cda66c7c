#pragma once

#include "engine/scene/component.h"
#include "game/retail/waiting_line.h"

namespace quellora {

class BuildItem;
class ShelfRow;
class ShopCustomer;

/// One shelf of the mini shop, with its rows and the line of customers in front of it.
class ShoppingShelf final : public Component {
public:
    void Describe(Fields& fields) override;

    void UnlockShelf();
    void InitShelf();
    void ResetShelfQueue();
    void SyncShelfContent();
    std::vector<const BuildItem*> GetShelfContent() const;
    bool isProductExistInShelf(const BuildItem& item) const;
    /// Whether a customer stands at the front; the player may stock only while nobody does.
    bool IsInUse() const { return inUse; }
    void SetInUse(bool value);
    /// Its front is the customer using the shelf.
    WaitingLine<ShopCustomer>& Line() { return line; }
    ShopCustomer* CustomerUsingShelf() const { return line.Front(); }

    std::string ShelfID;
    Ref<Entity> lockedVisual;
    Ref<Entity> unlockedVisual;
    std::vector<Ref<ShelfRow>> shelfRows;
    Ref<Entity> customerIdlePos;
    float queueGapDistance = 1.25f;
    Ref<Entity> staffPos;

protected:
    void OnCreate() override;

private:
    bool inUse = false;
    WaitingLine<ShopCustomer> line;
};

} // namespace quellora
