/*
 * Parses, checks and formats calendar dates, and counts their days from 1970. Both parsers read
 * fixed positions through Digits and then pass the result to IsValid, so a date they return exists
 * in the calendar.
 */
#include "sdk/accounts/ui/date_text.h"

#include <fmt/format.h>

namespace quellora::velkor::DateText {
namespace {

std::optional<int> Digits(std::string_view text, std::size_t start, std::size_t count) {
    if (start + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = start; i < start + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

} // namespace

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Zero days for an impossible month makes IsValid refuse every day in it.
    if (month < 1 || month > 12) return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return kDays[month - 1] + (month == 2 && leap ? 1 : 0);
}

bool IsValid(const CalendarDate& date) {
    return date.year >= 1 && date.year <= 9999 && date.day >= 1 && date.day <= DaysInMonth(date.year, date.month);
}

std::optional<CalendarDate> ParseDayMonthYear(std::string_view text) {
    // The length is tested first, which keeps the indexing within the text.
    if (text.size() != 10 || text[2] != '/' || text[5] != '/') return std::nullopt;
    const std::optional<int> day = Digits(text, 0, 2), month = Digits(text, 3, 2), year = Digits(text, 6, 4);
    if (!day || !month || !year) return std::nullopt;
    const CalendarDate date{*year, *month, *day};
    if (!IsValid(date)) return std::nullopt;
    return date;
}

std::string FormatDayMonthYear(const CalendarDate& date) {
    return fmt::format("{:02}/{:02}/{:04}", date.day, date.month, date.year);
}

std::optional<CalendarDate> ParseIso(std::string_view text) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Only the separator after the day is checked; the time behind it is ignored.
    if (text.size() > 10 && text[10] != 'T' && text[10] != ' ') return std::nullopt;
    const std::optional<int> year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    if (!day || !month || !year) return std::nullopt;
    const CalendarDate date{*year, *month, *day};
    if (!IsValid(date)) return std::nullopt;
    return date;
}

std::int64_t DaysSinceEpoch(const CalendarDate& date) {
    // Days from the civil calendar, counted in eras of 400 years.
    const std::int64_t y = date.year - (date.month <= 2 ? 1 : 0);
    // Division truncates towards zero, so negative years are shifted to round down.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (date.month + (date.month > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1 March 2000 the era is 5 and the rest 0: 5 * 146097 - 719468 = 11017.
    return era * 146097 + doe - 719468;
}

std::int64_t MidnightUtcMilliseconds(const CalendarDate& date) { return DaysSinceEpoch(date) * 86'400'000; }

} // namespace quellora::velkor::DateText
