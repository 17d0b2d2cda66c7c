#pragma once

#include "engine/base/asset.h"
#include "engine/base/color.h"
#include "engine/ui/sprite.h"
#include "game/items/item_price.h"

namespace quellora {

/// Saves hold these names, which are also the ids of the skills' names.
enum class SkillIDEnum {
    IncreaseBaseLaundryPrice,
    IncreaseMiniShopPrice1,
    IncreaseMiniShopPrice2,
    IncreaseMiniShopPrice3,
    DiskonAppMachine,
    DiskonAppDecoration,
    DiskonBiayaGajiStaf,
    IncreaseSmallBasketPrice,
    IncreaseMediumBasketPrice,
    IncreaseLargeBasketPrice,
    DecreaseDeliveryTime1,
    DecreaseDeliveryTime2,
    DecreaseDeliveryTime3,
    MovementSpeed1,
    MovementSpeed2,
    MovementSpeed3,
    MovementSpeed4,
    BuffPlayerXP1,
    BuffPlayerXP2,
    BuffLaundryXP1,
    BuffLaundryXP2,
    CustomerPatience1,
    CustomerPatience2,
    CustomerPatience3,
    TipIncrease1,
    TipIncrease2,
    TipIncrease3,
    IncreaseCustomerChance,
};

/// Gym health, patience and delivery time are read as points, the others as percentages.
enum class SkillStatBuffTypeEnum {
    GymMaxHealthIncrease,
    Defense,
    Damage,
    ParryReturnDmg,
    MovementSpeed,
    BuyPriceReductionMachine,
    BuyPriceReductionDecoration,
    SellPrice,
    StaffPayReduction,
    CustPatienceIncrease,
    DecreaseItemDeliveryTime,
    PlayerXpIncrease,
    LaundryXpIncrease,
    TipIncrease,
    CustSpawnDelayReduction,
    LaundryBasePriceIncrease,
    SmallBasketPriceIncrease,
    MedBasketPriceIncrease,
    LargeBasketPriceIncrease,
    MiniShopPriceIncrease,
};

enum class SkillStatBuffValueType { Point, Percentage };

struct SkillStatBuff {
    void Describe(Fields& fields);

    SkillStatBuffTypeEnum type{};
    SkillStatBuffValueType valueType = SkillStatBuffValueType::Percentage;
    float value = 0;
};

/// One skill of the tree. Its asset key is its id.
class SkillData final : public Asset {
public:
    void Describe(Fields& fields) override;
    void CheckContent() override;

    std::string NameID() const { return std::string(EnumName(skillID)); }

    SkillIDEnum skillID{};
    /// The step within a line of skills; 0 for one that stands alone.
    int skillLevel = 0;
    /// Its "{value}" is the first buff's.
    std::string skillDesc;
    Sprite skillIconSprite;
    Color iconColor{1, 1, 1, 1};
    bool requiresPreviousSkillUnlocked = false;
    std::vector<SkillIDEnum> skillUnlockedRequirement;
    ItemPrice price;
    std::vector<SkillStatBuff> statBuff;

private:
    void OnLoad() override;
};

} // namespace quellora
