#pragma once

#include "engine/scene/component.h"

namespace quellora {

class BuildItem;
class ShelfRow;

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

    std::string ShelfID;
    Ref<Entity> lockedVisual;
    Ref<Entity> unlockedVisual;
    std::vector<Ref<ShelfRow>> shelfRows;
    Ref<Entity> customerIdlePos;
    float queueGapDistance = 1.25f;
    Ref<Entity> staffPos;

private:
    bool inUse = false;
};

} // namespace quellora
