#pragma once

namespace quellora {

/// What the player's skills come to, for the rules of every business. Percent unless it says otherwise.
class LaundrySkillValues {
public:
    void RecalculateSkillBuff();

    float baseLaundryPriceIncrease = 0;
    float smallBasketPriceIncrease = 0;
    float medBasketPriceIncrease = 0;
    float largeBasketPriceIncrease = 0;
    /// Days.
    int decreaseDeliveryTime = 0;
    float miniShopPriceIncrease = 0;
    /// Seconds.
    float custPatienceIncrease = 0;
    float staffPayReduction = 0;
    float laundryXpIncrease = 0;
    float tipIncrease = 0;
    float custSpawnDelayReduction = 0;

protected:
    ~LaundrySkillValues() = default;
};

} // namespace quellora
