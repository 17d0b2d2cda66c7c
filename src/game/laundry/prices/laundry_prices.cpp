/*
 * Applies the player's skills to basket prices and tips, reading the laundry manager's values
 * afresh on each call.
 */
#include "game/laundry/prices/laundry_prices.h"

#include "game/laundry/day/laundry_manager.h"

namespace quellora {
namespace {

float SizePercentage(const LaundrySkillValues& skills, LaundryBasketSizeEnum size) {
    switch (size) {
    case LaundryBasketSizeEnum::Small: return skills.smallBasketPriceIncrease;
    case LaundryBasketSizeEnum::Medium: return skills.medBasketPriceIncrease;
    case LaundryBasketSizeEnum::Large: return skills.largeBasketPriceIncrease;
    // Such a basket still gets the base increase.
    default: return 0;
    }
}

} // namespace

float RaisedPrice(float base, LaundryBasketSizeEnum size) {
    const LaundrySkillValues& skills = *LaundryManager::Instance();
    // Both percentages are taken from the base and do not compound: 100 with 10 and 5 percent
    // gives 115, not 115.5.
    return base + base * skills.baseLaundryPriceIncrease / 100 + base * SizePercentage(skills, size) / 100;
}

float RaisedTip(float base) {
    const LaundryManager* laundry = LaundryManager::Instance();
    const float tip = base * (1 + laundry->tipIncrease / 100);
    // The boost doubles the tip after the skill: 10 with 20 percent becomes 12, and then 24.
    return laundry->IsBoostTipOn() ? 2 * tip : tip;
}

} // namespace quellora
