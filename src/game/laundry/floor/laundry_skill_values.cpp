/*
 * Copies the player's skill totals from the skill manager into plain fields, which keep their old
 * values until RecalculateSkillBuff is called again.
 */
#include "game/laundry/floor/laundry_skill_values.h"

#include "game/progression/skills/skill_manager.h"

namespace quellora {

// The fields are overwritten, not added to, so repeated calls do not pile up the bonuses.
void LaundrySkillValues::RecalculateSkillBuff() {
    using enum SkillStatBuffTypeEnum;
    baseLaundryPriceIncrease = SkillManager::Percentage(LaundryBasePriceIncrease);
    smallBasketPriceIncrease = SkillManager::Percentage(SmallBasketPriceIncrease);
    medBasketPriceIncrease = SkillManager::Percentage(MedBasketPriceIncrease);
    largeBasketPriceIncrease = SkillManager::Percentage(LargeBasketPriceIncrease);
    miniShopPriceIncrease = SkillManager::Percentage(MiniShopPriceIncrease);
    staffPayReduction = SkillManager::Percentage(StaffPayReduction);
    laundryXpIncrease = SkillManager::Percentage(LaundryXpIncrease);
    tipIncrease = SkillManager::Percentage(TipIncrease);
    custSpawnDelayReduction = SkillManager::Percentage(CustSpawnDelayReduction);
    // The cast drops the fraction: 1.9 points shorten a delivery by 1 day.
    decreaseDeliveryTime = static_cast<int>(SkillManager::Points(DecreaseItemDeliveryTime));
    custPatienceIncrease = SkillManager::Points(CustPatienceIncrease);
}

} // namespace quellora
