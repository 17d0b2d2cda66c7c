/*
 * Formats amounts as text, either grouped with a fixed number of decimals or shortened with K or
 * M. CurrencyMoney puts the prefix for the money type in front of whichever form is asked for.
 */
#include "game/ui/localization/text_format.h"

#include "engine/base/strings.h"

#include <cmath>

namespace quellora::TextFormat {
namespace {

constexpr float kThousand = 1'000;
constexpr float kMillion = 1'000'000;

/// Two decimals at most, with ties going to the even neighbour.
std::string Hundredths(float value) {
    // Scaled in double, rounded to a whole number of hundredths, then scaled back: 1.125 becomes
    // 112.5, then 112, then 1.12.
    return FloatText(static_cast<float>(std::nearbyint(static_cast<double>(value) * 100) / 100));
}

} // namespace

std::string CurrencyDigit(float val, bool roundToNoDecimals) { return GroupedText(val, roundToNoDecimals ? 0 : 2); }

std::string CurrencyDigit(int val, bool roundToNoDecimals) { return GroupedText(val, roundToNoDecimals ? 0 : 2); }

std::string CurrencyMoney(float val, MoneyType moneyType, bool shortened) {
    return GetPrefix(moneyType) + (shortened ? ConvertNumber(val) : CurrencyDigit(val, false));
}

std::string GetPrefix(MoneyType moneyType) {
    if (moneyType == MoneyType::Lp) return "$";
    if (moneyType == MoneyType::Crystal) return R"(<sprite="Golden Ticket" index=0> )";
    return {};
}

std::string GetSuffix(MoneyType) { return {}; }

std::string ConvertNumber(float num) {
    // The larger unit is tested first, because a million also passes the thousand test. 2,500,000
    // gives "2.5M".
    if (num >= kMillion) return Hundredths(num / kMillion) + "M";
    if (num >= kThousand) return Hundredths(num / kThousand) + "K";
    return FloatText(num);
}

} // namespace quellora::TextFormat
