/*
 * Does date arithmetic by turning a date into a count of days and back with the chrono calendar
 * types. Moving by days, and by seconds across midnight, goes through that count, so month lengths
 * and leap years need no code here. The parsers accept fixed layouts only: they check length and
 * separators first, then the digits, then the ranges.
 */
#include "services/time/calendar.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

constexpr std::array<std::string_view, days_per_week> short_names{"Mon", "Tue", "Wed", "Thu",
                                                                  "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, days_per_week> long_names{
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
constexpr double seconds_per_day = 86400.0;

// Does no checking, and chrono keeps the month and day in a byte, so numbers from outside must
// pass is_calendar_date before they are relied on.
std::chrono::year_month_day chrono_date(CalendarDate date) {
  return {std::chrono::year{date.year}, std::chrono::month{static_cast<unsigned>(date.month)},
          std::chrono::day{static_cast<unsigned>(date.day)}};
}

}  // namespace

// 1970-01-01 gives 0, 1970-01-02 gives 1 and 1969-12-31 gives -1.
int64_t day_number(CalendarDate date) {
  return std::chrono::sys_days{chrono_date(date)}.time_since_epoch().count();
}

CalendarDate date_of_day_number(int64_t days) {
  const std::chrono::year_month_day date{
      std::chrono::sys_days{std::chrono::days{static_cast<std::chrono::days::rep>(days)}}};
  return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
          static_cast<int>(static_cast<unsigned>(date.day()))};
}

// Because the step is taken on the day count, one day after 2026-02-28 is 2026-03-01, and a
// negative count crosses months and years the same way.
CalendarDate days_after(CalendarDate date, int64_t days) {
  return date_of_day_number(day_number(date) + days);
}

int weekday_of(CalendarDate date) {
  // iso_encoding counts Monday as 1 and Sunday as 7.
  const std::chrono::weekday weekday{std::chrono::sys_days{chrono_date(date)}};
  return static_cast<int>(weekday.iso_encoding()) - 1;
}

std::string_view short_weekday_name(int weekday) {
  // The index is not checked: the weekday must be 0 to 6, as weekday_of returns it.
  return short_names[static_cast<size_t>(weekday)];
}

std::string_view weekday_name(int weekday) {
  return long_names[static_cast<size_t>(weekday)];
}

bool is_calendar_date(CalendarDate date) {
  // The chrono types keep a month and a day in a byte: out-of-range numbers
  // must not wrap into valid ones.
  return date.month >= 1 && date.month <= 12 && date.day >= 1 && date.day <= 31 &&
         chrono_date(date).ok();
}

std::optional<CalendarDate> parse_date(std::string_view text) {
  // The size test comes first, so the positions read after it exist.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  // digits_value takes no sign, so a year field such as "-001" is refused.
  const auto year = digits_value(text.substr(0, 4));
  const auto month = digits_value(text.substr(5, 2));
  const auto day = digits_value(text.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const CalendarDate date{static_cast<int>(*year), static_cast<int>(*month),
                          static_cast<int>(*day)};
  if (!is_calendar_date(date)) return std::nullopt;
  return date;
}

std::optional<LocalTime> parse_date_and_time(std::string_view text) {
  // Either length covers positions 10 and 13; position 16 is read only when the text is the longer
  // form with seconds.
  if ((text.size() != 16 && text.size() != 19) || text[10] != ' ' || text[13] != ':' ||
      (text.size() == 19 && text[16] != ':'))
    return std::nullopt;
  const auto date = parse_date(text.substr(0, 10));
  const auto hours = digits_value(text.substr(11, 2));
  const auto minutes = digits_value(text.substr(14, 2));
  // The short form counts as second 0, so a missing field is told apart from a bad one, which
  // gives nothing.
  const auto seconds =
      text.size() == 19 ? digits_value(text.substr(17, 2)) : std::optional<long long>(0);
  if (!date || !hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
    return std::nullopt;
  // "07:30" gives 7 * 3600 + 30 * 60 = 27000 seconds.
  return LocalTime{*date, *hours * 3600.0 + *minutes * 60.0 + static_cast<double>(*seconds)};
}

std::string date_text(CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

LocalTime local_time_after(LocalTime time, double seconds) {
  const double moved = time.seconds + seconds;
  // Floor, not truncation, keeps the result within a day when going back: 01:00 less 7200 seconds
  // is -3600, floor gives day -1, and -3600 + 86400 = 82800 is 23:00 the day before. Truncation
  // would give day 0 and a negative time.
  const double days = std::floor(moved / seconds_per_day);
  return {days_after(time.date, static_cast<int64_t>(days)), moved - days * seconds_per_day};
}

}  // namespace msgshow
