#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quellora::velkor {

/// A day of the calendar, as the SDK's forms show it.
struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;

    bool operator==(const CalendarDate&) const = default;
};

namespace DateText {

int DaysInMonth(int year, int month);
bool IsValid(const CalendarDate& date);
/// Exactly "dd/MM/yyyy", a day of the calendar; anything else is nothing.
std::optional<CalendarDate> ParseDayMonthYear(std::string_view text);
std::string FormatDayMonthYear(const CalendarDate& date);
/// The day of an ISO 8601 date, with or without its time ("1990-03-05", "1990-03-05T00:00:00Z"), as written.
std::optional<CalendarDate> ParseIso(std::string_view text);
/// Days since 1970-01-01.
std::int64_t DaysSinceEpoch(const CalendarDate& date);
/// Milliseconds since 1970-01-01 UTC at the day's midnight UTC.
std::int64_t MidnightUtcMilliseconds(const CalendarDate& date);

} // namespace DateText
} // namespace quellora::velkor
