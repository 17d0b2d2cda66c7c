#pragma once

#include "game/items/item_data.h"

namespace quellora {

enum class RewardTypeEnum {
    Lp,
    Crystal,
    /// Put into the bag.
    Item,
    /// Only shown: the caller grants it.
    Other,
    XP,
    /// An item that comes by the slowest delivery.
    SiLambat,
    SkinRumah,
};

/// Something that the player is given: `{RewardType: Lp, RewardAmount: 100}`.
struct RewardData {
    RewardData() = default;
    RewardData(RewardTypeEnum rewardType, float rewardAmount, RarityEnum rarity = RarityEnum::Common)
        : RewardType(rewardType), RewardAmount(rewardAmount), itemRarity(rarity) {}
    /// `name` is a string id.
    RewardData(RewardTypeEnum rewardType, Sprite sprite, std::string name, RarityEnum rarity = RarityEnum::Common)
        : RewardType(rewardType), otherSprite(std::move(sprite)), otherName(std::move(name)), itemRarity(rarity) {}

    void Describe(Fields& fields);
    /// For CheckContent overrides: logs an error of `owner` for an item or a text that does not exist.
    void Check(const Object& owner) const;

    /// Items that find no free slot are lost, so a caller that can overfill the bag checks for room first.
    void ReceiveReward(bool usePopUp = false) const;
    Sprite spriteImg() const;
    /// In the current language.
    std::string nameFinal() const;

    RewardTypeEnum RewardType = RewardTypeEnum::Lp;
    /// Money, XP or a number of items.
    float RewardAmount = 0;
    /// An item's id.
    std::string RewardID;
    Sprite otherSprite;
    std::string otherName;
    float ProbabilityInheritedFromGroup = 0;
    RarityEnum itemRarity = RarityEnum::Common;

private:
    BuildItem* Item() const;
};

/// Whether the bag has a free slot for every item among them.
bool IsThereRoomFor(const std::vector<RewardData>& rewards);

} // namespace quellora
