/*
 * Turns a reward entry into what the player gets and what a screen can display. RewardType picks
 * the branch in each switch and so decides which fields count: RewardID names the item for Item
 * and SiLambat, while otherSprite and otherName serve Other. ReceiveReward does the granting,
 * spriteImg and nameFinal only describe, and IsThereRoomFor answers for a whole list before it is
 * granted.
 */
#include "game/progression/rewards/reward_data.h"

#include "engine/base/strings.h"
#include "game/core/data_manager.h"
#include "game/core/game_manager.h"
#include "game/items/inventory/inventory_manager.h"
#include "game/phone/deliveries/delivery_system.h"
#include "game/progression/level/level_xp_manager.h"
#include "game/ui/localization/language_library_manager.h"
#include "game/ui/localization/text_format.h"

namespace quellora {

void RewardData::Describe(Fields& fields) {
    fields.Required("RewardType", RewardType);
    fields.Value("RewardAmount", RewardAmount);
    fields.Value("RewardID", RewardID);
    fields.Value("otherSprite", otherSprite);
    fields.Value("otherName", otherName);
    fields.Value("itemRarity", itemRarity);
}

void RewardData::Check(const Object& owner) const {
    LanguageLibraryManager::CheckId(otherName, owner);
    const bool isItem = RewardType == RewardTypeEnum::Item || RewardType == RewardTypeEnum::SiLambat;
    if (isItem && !Item()) LogError("{} rewards the unknown item \"{}\"", owner.DebugName(), RewardID);
}

// Looks the id up again on each call and can give null, which is why its callers test the result
// before they use it.
BuildItem* RewardData::Item() const { return DataManager::Instance()->GetBuildItemData(RewardID); }

void RewardData::ReceiveReward(bool usePopUp) const {
    switch (RewardType) {
    case RewardTypeEnum::Lp: return GameManager::Instance()->AddCurrency(MoneyType::Lp, RewardAmount, usePopUp);
    case RewardTypeEnum::Crystal:
        return GameManager::Instance()->AddCurrency(MoneyType::Crystal, RewardAmount, usePopUp);
    case RewardTypeEnum::Item:
        // The amount is cut to a whole number, so 2.7 gives 2 items. An unknown id gives nothing
        // and logs nothing here; Check is what reports it.
        if (BuildItem* item = Item())
            InventoryManager::Instance()->AddItem(item, {.amount = static_cast<int>(RewardAmount)});
        return;
    case RewardTypeEnum::XP: LevelXPManager::Instance()->AddXP(RewardAmount); return;
    case RewardTypeEnum::SiLambat:
        // When no delivery system exists, the reward is passed over without an error.
        if (auto* deliveries = DeliverySystem::Existing())
            deliveries->AddItemOnDelivery(RewardID, DeliverySystem::kAllDays);
        return;
    case RewardTypeEnum::Other:
    case RewardTypeEnum::SkinRumah: return;
    }
}

Sprite RewardData::spriteImg() const {
    switch (RewardType) {
    case RewardTypeEnum::Lp: return GameManager::Instance()->GetSpriteCurrency(MoneyType::Lp);
    case RewardTypeEnum::Crystal: return GameManager::Instance()->GetSpriteCurrency(MoneyType::Crystal);
    case RewardTypeEnum::Item:
    case RewardTypeEnum::SiLambat: return Item() ? Item()->ItemSprite() : Sprite();
    case RewardTypeEnum::Other: return otherSprite;
    case RewardTypeEnum::XP: return LevelXPManager::Instance()->xpPopupIcon;
    case RewardTypeEnum::SkinRumah: break;
    }
    // SkinRumah ends here with an empty sprite, and nameFinal likewise gives it an empty name.
    return {};
}

std::string RewardData::nameFinal() const {
    switch (RewardType) {
    case RewardTypeEnum::Lp: return TextFormat::CurrencyMoney(RewardAmount, MoneyType::Lp);
    case RewardTypeEnum::Crystal: return TextFormat::CurrencyMoney(RewardAmount, MoneyType::Crystal);
    case RewardTypeEnum::Item:
    case RewardTypeEnum::SiLambat: return Item() ? Item()->DisplayName() : std::string();
    case RewardTypeEnum::Other: return LanguageLibraryManager::GetText(otherName);
    case RewardTypeEnum::XP: return FloatText(RewardAmount) + " XP";
    case RewardTypeEnum::SkinRumah: break;
    }
    return {};
}

// Counts only Item rewards, the one kind that ReceiveReward puts into the bag, and cuts amounts to
// whole numbers just as it does. Rewards of 2 items, 3 items and 100 Lp ask once for 5; asking for
// 2 and 3 separately could pass twice in a bag with room for 3.
bool IsThereRoomFor(const std::vector<RewardData>& rewards) {
    int items = 0;
    for (const RewardData& reward : rewards) {
        if (reward.RewardType == RewardTypeEnum::Item) items += static_cast<int>(reward.RewardAmount);
    }
    // With no items the inventory is not asked, so money and XP pass even when the bag is full.
    return items == 0 || !InventoryManager::Instance()->CheckInventoryIsFull(InventoryTypeEnum::GlobalBag, items);
}

} // namespace quellora
