#pragma once

#include "game/core/money_type.h"

#include <string>

/// Amounts as the player reads them, in American notation whatever the language.
namespace quellora::TextFormat {

/// "1,234.50", or "1,235" without decimals.
std::string CurrencyDigit(float val, bool roundToNoDecimals = false);
std::string CurrencyDigit(int val, bool roundToNoDecimals = false);
/// "$1,234.50", or shortened "$1.23K".
std::string CurrencyMoney(float val, MoneyType moneyType = MoneyType::Lp, bool shortened = false);
std::string GetPrefix(MoneyType moneyType);
std::string GetSuffix(MoneyType moneyType);
/// "999", "1.5K", "1.23M". Negative amounts are never shortened.
std::string ConvertNumber(float num);

} // namespace quellora::TextFormat
