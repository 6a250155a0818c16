/*
 * Does calendar arithmetic by turning a date into a count of days from 1970-01-01 and back, so
 * that moving a date and finding its weekday are plain sums. Weekdays run from 0 for Monday to 6
 * for Sunday. The parsers accept only fixed layouts and existing dates, and answer anything else
 * with nullopt.
 */
#include "services/calendar.h"

#include <array>
#include <cmath>
#include <cstdio>

#include "services/text_helpers.h"

namespace msgshow {
namespace {

constexpr std::array<std::string_view, days_per_week> short_names{"Mon", "Tue", "Wed", "Thu",
                                                                  "Fri", "Sat", "Sun"};
constexpr std::array<std::string_view, days_per_week> long_names{
    "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
// 1970-01-01 was a Thursday.
constexpr int weekday_of_day_zero = 3;
constexpr double seconds_per_day = 86400.0;

bool is_leap_year(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int month_length(int year, int month) {
  constexpr std::array<int, 12> lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month has to be 1 to 12, as it indexes the table; is_calendar_date tests that first.
  return month == 2 && is_leap_year(year) ? 29 : lengths[static_cast<size_t>(month - 1)];
}

}  // namespace

// Counted in eras of 400 years, which repeat the calendar exactly.
int64_t day_number(CalendarDate date) {
  // Years are counted from March, which puts the leap day at the very end, so January and February
  // belong to the year before.
  const int64_t year = date.year - (date.month <= 2 ? 1 : 0);
  // Division rounds toward zero, so the 399 makes negative years round down: year -1 falls in era
  // -1, not 0.
  const int64_t era = (year >= 0 ? year : year - 399) / 400;
  const int64_t year_of_era = year - era * 400;
  const int64_t month_from_march = date.month > 2 ? date.month - 3 : date.month + 9;
  // The fraction gives the days before a month counted from March: 31 for April (155 / 5) and 61
  // for May (308 / 5).
  const int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  const int64_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  // An era has 146097 days. For 1970-01-01 the era is 4 and the day in it 135080, together 719468,
  // so the result is 0.
  return era * 146097 + day_of_era - 719468;
}

CalendarDate date_of_day_number(int64_t days) {
  days += 719468;
  const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const int64_t day_of_era = days - era * 146097;
  // Takes out the leap days so that dividing by 365 gives the year. On the era's last day, 146096,
  // this is (146096 - 100 + 4 - 1) / 365 = 399; without the last term it would be 400.
  const int64_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int64_t day_of_year =
      day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  // Undoes the month formula of day_number: day 30 gives 0 for March, day 31 gives 1 for April.
  const int64_t month_from_march = (5 * day_of_year + 2) / 153;
  CalendarDate date;
  date.day = static_cast<int>(day_of_year - (153 * month_from_march + 2) / 5 + 1);
  date.month =
      static_cast<int>(month_from_march < 10 ? month_from_march + 3 : month_from_march - 9);
  date.year = static_cast<int>(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

CalendarDate days_after(CalendarDate date, int64_t days) {
  return date_of_day_number(day_number(date) + days);
}

int weekday_of(CalendarDate date) {
  // The remainder is negative for days before 1970 and is then moved up by a week: day -4 gives
  // -1, hence 6, a Sunday.
  const int64_t weekday = (day_number(date) + weekday_of_day_zero) % days_per_week;
  return static_cast<int>(weekday < 0 ? weekday + days_per_week : weekday);
}

std::string_view short_weekday_name(int weekday) {
  return short_names[static_cast<size_t>(weekday)];
}

std::string_view weekday_name(int weekday) {
  return long_names[static_cast<size_t>(weekday)];
}

bool is_calendar_date(CalendarDate date) {
  return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
         date.day <= month_length(date.year, date.month);
}

std::optional<CalendarDate> parse_date(std::string_view text) {
  // The length is tested first, which makes the fixed positions valid to read.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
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
  // Sixteen characters are a time without seconds, nineteen one with them. "2024-02-29 23:59"
  // gives 86340 seconds into that day.
  if ((text.size() != 16 && text.size() != 19) || text[10] != ' ' || text[13] != ':' ||
      (text.size() == 19 && text[16] != ':'))
    return std::nullopt;
  const auto date = parse_date(text.substr(0, 10));
  const auto hours = digits_value(text.substr(11, 2));
  const auto minutes = digits_value(text.substr(14, 2));
  const auto seconds =
      text.size() == 19 ? digits_value(text.substr(17, 2)) : std::optional<long long>(0);
  if (!date || !hours || !minutes || !seconds || *hours > 23 || *minutes > 59 || *seconds > 59)
    return std::nullopt;
  return LocalTime{*date, *hours * 3600.0 + *minutes * 60.0 + static_cast<double>(*seconds)};
}

std::string date_text(CalendarDate date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
  return text;
}

LocalTime local_time_after(LocalTime time, double seconds) {
  const double moved = time.seconds + seconds;
  // Rounding down also handles going back: 20 seconds before 00:00:10 is -10, which becomes day -1
  // and second 86390.
  const double days = std::floor(moved / seconds_per_day);
  return {days_after(time.date, static_cast<int64_t>(days)), moved - days * seconds_per_day};
}

}  // namespace msgshow
