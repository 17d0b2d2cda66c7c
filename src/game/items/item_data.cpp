/*
 * Defines what an item asset holds, fills in ids it leaves out and reports content that does not
 * fit together. CheckContent logs what it finds; BuildItem's version runs the base checks and goes
 * on to the template only when IsValid has found one. Templates and ghosts are kept as paths and
 * looked up on each call. ItemSprite picks the picture, which for baskets follows the laundry's
 * upgrade tier.
 */
#include "game/items/item_data.h"

#include "engine/scene/templates.h"
#include "game/items/world/pickables_script.h"
#include "game/progression/upgrades/laundry_upgrade_manager.h"
#include "game/ui/localization/language_library_manager.h"

namespace quellora {

REGISTER_ASSET(BuildItem);
REGISTER_ASSET(QuestItem);

void ItemData::Describe(Fields& fields) {
    fields.Value("itemID", itemID);
    fields.Value("itemNameID", itemNameID);
    fields.Value("itemSpritePath", itemSpritePath);
    fields.Value("itemRarity", itemRarity);
    fields.Value("itemBagType", itemBagType);
    fields.Value("_itemPrices", _itemPrices);
}

void ItemData::OnLoad() {
    if (itemID.empty()) itemID = AssetName();
    // Must follow the line above, as the name id is built from the finished item id: an asset
    // "chair" with neither gets "chair" and "item-chair".
    if (itemNameID.empty()) itemNameID = "item-" + itemID;
}

void ItemData::CheckContent() {
    if (!itemSpritePath) LogError("{} has no picture", AssetId());
    if (_itemPrices.empty()) LogError("{} has no price", AssetId());
    LanguageLibraryManager::CheckId(itemNameID, *this);
}

std::string ItemData::DisplayName(std::optional<Language> language) const {
    return LanguageLibraryManager::GetText(itemNameID, language);
}

void BuildItem::Describe(Fields& fields) {
    ItemData::Describe(fields);
    fields.Value("specialItemSpriteType", specialItemSpriteType);
    fields.Value("specialItemSpritePath", specialItemSpritePath);
    fields.Value("templatePath", templatePath);
    fields.Value("_ghostCachePath", _ghostCachePath);
    fields.Value("itemNameTextColor", itemNameTextColor);
    fields.Value("_isKinematicOnPlace", _isKinematicOnPlace);
    fields.Value("dontSaveObject", dontSaveObject);
    fields.Value("needHoldToPickup", needHoldToPickup);
    fields.Value("onlyPickupPlaceWhenLaundryClosed", onlyPickupPlaceWhenLaundryClosed);
    fields.Value("cantBePlaced", cantBePlaced);
    fields.Value("cantBeThrown", cantBeThrown);
    fields.Value("cantSwapToOtherHotbarSlot", cantSwapToOtherHotbarSlot);
    fields.Value("notPlaceableOnTable", notPlaceableOnTable);
    fields.Value("isWallObject", isWallObject);
    fields.Value("isCeilingObject", isCeilingObject);
    fields.Value("ratingIncrease", ratingIncrease);
    fields.Value("deliveryCrateSize", deliveryCrateSize);
    fields.Value("movementSpeedModifier", movementSpeedModifier);
}

void BuildItem::CheckContent() {
    ItemData::CheckContent();
    // The checks below use TemplateObject() without a null test, so they need a true answer here.
    if (!IsValid()) return;
    const auto* pickable = TemplateObject()->Get<PickablesScript>();
    // Compares the asset itself, so a template shared by two items fails for at least one of them.
    if (!pickable || pickable->itemToPlace != this) LogError("the template of {} is not that item", AssetId());
    if (!_ghostCachePath.empty() && !GhostCache()) LogError("{} has no ghost \"{}\"", AssetId(), _ghostCachePath);
    // The placed items' record takes every item under the storage, however deep, and the one inside would come back
    // beside its holder as well as in it.
    for (const PickablesScript* inner : TemplateObject()->GetAllInChildren<PickablesScript>(true)) {
        // The template's own script is passed over, and so are inner ones with no item or with an
        // item marked dontSaveObject, as only saved items can come back twice.
        if (inner != pickable && inner->itemToPlace && !inner->itemToPlace->dontSaveObject)
            LogError("{} holds {}, which would be saved twice", AssetId(), inner->itemToPlace->AssetId());
    }
}

Sprite BuildItem::ItemSprite() const {
    // One is taken off the sprite type to get the basket's number, so value 1 asks for
    // BasketFeature(0).
    if (specialItemSpriteType != SpecialItemSpriteTypeEnum::None && LaundryUpgradeManager::HasInstance()) {
        // Without the feature the basket has the plain picture, not that of its first tier.
        const auto* feature =
            LaundryUpgradeManager::Existing()->GetFeature(BasketFeature(static_cast<int>(specialItemSpriteType) - 1));
        const int tier = feature ? feature->GetCurrUpgradeIdx() : -1;
        // With three pictures, tiers 0 to 2 have their own, and tier 3, like the -1 of a missing
        // feature, falls through to the plain one.
        if (tier >= 0 && tier < std::ssize(specialItemSpritePath)) return specialItemSpritePath[tier];
    }
    return ItemData::ItemSprite();
}

Entity* BuildItem::TemplateObject() const { return FindTemplate(templatePath); }

Entity* BuildItem::GhostCache() const { return FindTemplate(_ghostCachePath); }

// Only a missing template makes an item invalid; an empty id or a lost ghost is logged and the
// answer stays true.
bool BuildItem::IsValid() const {
    if (ItemID().empty()) LogWarning("Build Item name is null");
    if (!TemplateObject()) {
        LogError("{} has no template \"{}\"", AssetId(), templatePath);
        return false;
    }
    // Most items have no ghost of their own and get a likeness; only one that was named and is gone is missing.
    if (!_ghostCachePath.empty() && !GhostCache())
        LogWarning("item: {} has no cached ghost please regenerate it", AssetName());
    return true;
}

} // namespace quellora
