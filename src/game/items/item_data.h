#pragma once

#include "engine/base/asset.h"
#include "engine/ui/sprite.h"
#include "game/items/item_price.h"
#include "game/ui/localization/language.h"

namespace quellora {

class Entity;

enum class RarityEnum { Common, Uncommon, Rare, Epic, Legendary };
enum class ItemBagTypeEnum { Essence = 1, Artifact, Jar, Stone, Monster, Other = 101 };
enum class SpecialItemSpriteTypeEnum { None, SmallBasket, MedBasket, LargeBasket };
enum class CrateSizeCategory { Small, Medium, Large, Machine, NonCrateSmall, NonCrateLarge, SpecialCrate };

/// The definition of one kind of item. Left out, its id is the asset's key, and its name's text id "item-" and that.
class ItemData : public Asset {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// What saves know the item by.
    const std::string& ItemID() const { return itemID; }
    const std::string& ItemNameID() const { return itemNameID; }
    /// In the current language unless another is given.
    std::string DisplayName(std::optional<Language> language = std::nullopt) const;
    virtual Sprite ItemSprite() const { return itemSpritePath; }
    RarityEnum ItemRarity() const { return itemRarity; }
    ItemBagTypeEnum ItemBagType() const { return itemBagType; }
    const ItemPrice& Price() const { return _itemPrices.at(0); }

protected:
    void OnLoad() override;

private:
    std::string itemID;
    std::string itemNameID;
    Sprite itemSpritePath;
    RarityEnum itemRarity = RarityEnum::Common;
    ItemBagTypeEnum itemBagType = ItemBagTypeEnum::Other;
    std::vector<ItemPrice> _itemPrices{1};
};

/// An item that can be picked up or placed, as all the game's items can.
class BuildItem : public ItemData {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    /// A basket's picture follows the shop's basket upgrade.
    Sprite ItemSprite() const override;
    /// The template of the item in the world, loaded on first use.
    Entity* TemplateObject() const;
    /// The template that shows where the item would be placed. Most have none, and get a likeness of their model.
    Entity* GhostCache() const;
    bool IsBasket() const { return specialItemSpriteType != SpecialItemSpriteTypeEnum::None; }
    SpecialItemSpriteTypeEnum SpecialItemSpriteType() const { return specialItemSpriteType; }
    bool IsKinematicOnPlace() const { return _isKinematicOnPlace || isWallObject || isCeilingObject; }
    /// Logs what is missing.
    bool IsValid() const;

    Color itemNameTextColor{1, 1, 1, 200.0f / 255};
    bool dontSaveObject = false;
    bool needHoldToPickup = false;
    bool onlyPickupPlaceWhenLaundryClosed = false;
    bool cantBePlaced = false;
    bool cantBeThrown = false;
    /// While it is held, the inventory stays shut too.
    bool cantSwapToOtherHotbarSlot = false;
    bool notPlaceableOnTable = false;
    bool isWallObject = false;
    bool isCeilingObject = false;
    /// Extra rating XP while a copy stands in the scene.
    float ratingIncrease = 0;
    CrateSizeCategory deliveryCrateSize = CrateSizeCategory::Small;
    /// Percent, while it is held.
    float movementSpeedModifier = 0;

private:
    SpecialItemSpriteTypeEnum specialItemSpriteType = SpecialItemSpriteTypeEnum::None;
    /// By upgrade index.
    std::vector<Sprite> specialItemSpritePath;
    std::string templatePath;
    std::string _ghostCachePath;
    bool _isKinematicOnPlace = true;
};

/// A story item, which the inventory screens keep in the quest bag.
class QuestItem final : public BuildItem {};

} // namespace quellora
