#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace msgshow {

// A day of the calendar (the Gregorian one, also before its time).
struct CalendarDate {
  int year = 2026;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the month's length
  friend auto operator<=>(const CalendarDate&, const CalendarDate&) = default;
};

// The local wall-clock time: the date and the seconds since its midnight.
struct LocalTime {
  CalendarDate date;
  double seconds = 0;  // 0 to under 86400 (a leap second may reach 86401)
};

inline constexpr int days_per_week = 7;

// Days since 1970-01-01 (negative before it), and back.
int64_t day_number(CalendarDate date);
CalendarDate date_of_day_number(int64_t days);

// The date `days` days later (earlier when negative).
CalendarDate days_after(CalendarDate date, int64_t days);

// The day of the week: 0 Monday to 6 Sunday.
int weekday_of(CalendarDate date);

// "Mon" to "Sun", and "Monday" to "Sunday", for 0 to 6.
std::string_view short_weekday_name(int weekday);
std::string_view weekday_name(int weekday);

// True for a date the calendar has (February 29 in leap years only).
bool is_calendar_date(CalendarDate date);

// The date written YYYY-MM-DD, or nothing for any other text or a date the
// calendar does not have.
std::optional<CalendarDate> parse_date(std::string_view text);

// A date and a time of day written "YYYY-MM-DD HH:MM" or "YYYY-MM-DD
// HH:MM:SS", or nothing for any other text or a date the calendar does not have.
std::optional<LocalTime> parse_date_and_time(std::string_view text);

// YYYY-MM-DD.
std::string date_text(CalendarDate date);

// The local time moved on by `seconds` (back when negative), across days.
LocalTime local_time_after(LocalTime time, double seconds);

}  // namespace msgshow
