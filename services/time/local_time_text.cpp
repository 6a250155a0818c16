/*
 * Converts between local times, seconds since 1970 UTC and ISO 8601 text. From a local time, the
 * offset from UTC is worked out through mktime; from a moment, localtime_r gives both the fields
 * and the offset. Both ways of writing a time share one formatter, and the reader needs no time
 * zone of the machine because the text carries its own offset.
 */
#include "services/time/local_time_text.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>

namespace msgshow {
namespace {

constexpr int64_t seconds_per_day = 86400;

// The local time's offset from UTC in seconds, as the C library knows the
// machine's time zone for that moment.
int64_t offset_seconds(const LocalTime& time, int64_t whole_seconds) {
  std::tm fields{};
  // The C library counts years from 1900 and months from 0.
  fields.tm_year = time.date.year - 1900;
  fields.tm_mon = time.date.month - 1;
  fields.tm_mday = time.date.day;
  fields.tm_hour = static_cast<int>(whole_seconds / 3600);
  fields.tm_min = static_cast<int>(whole_seconds / 60 % 60);
  fields.tm_sec = static_cast<int>(whole_seconds % 60);
  // A negative value leaves it to mktime to find out whether summer time applies.
  fields.tm_isdst = -1;
  const std::time_t utc = std::mktime(&fields);
  // mktime reports failure as -1; the time is then treated as UTC.
  if (utc == static_cast<std::time_t>(-1)) return 0;
  // Counts the local fields as if they were UTC and takes the true UTC away: 07:00 local at 06:00
  // UTC leaves 3600, an offset of +01:00.
  return day_number(time.date) * seconds_per_day + whole_seconds - static_cast<int64_t>(utc);
}

// The digits of text[at, at + count) as a number, or -1.
int digits_at(std::string_view text, size_t at, size_t count) {
  if (at + count > text.size()) return -1;
  int value = 0;
  const char* first = text.data() + at;
  const auto [end, error] = std::from_chars(first, first + count, value);
  // Each of the `count` characters must be a digit: from_chars would accept "-5" or stop early at
  // "5x". Refusing signs also keeps -1 free to mean failure.
  if (error != std::errc{} || end != first + count || *first == '-' || *first == '+') return -1;
  return value;
}

std::tm local_fields_at(int64_t seconds_since_epoch) {
  const auto whole = static_cast<std::time_t>(seconds_since_epoch);
  std::tm local{};
  localtime_r(&whole, &local);
  return local;
}

int64_t whole_seconds_of(const LocalTime& time) {
  const int64_t whole = static_cast<int64_t>(time.seconds);
  // Keeps the clock fields within 00:00:00 to 23:59:59, so a leap second at 86400 is written as
  // 23:59:59.
  return std::clamp<int64_t>(whole, 0, seconds_per_day - 1);
}

// The local time to the second and its offset from UTC.
std::string time_text(const LocalTime& time, int64_t offset) {
  const int64_t whole = whole_seconds_of(time);
  // The sign is printed on its own, so hours and minutes are split from the positive value: -5400
  // is 90 minutes, written -01:30. Odd seconds of an offset are dropped.
  const int64_t offset_minutes = (offset < 0 ? -offset : offset) / 60;
  char text[40];
  std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d%c%02d:%02d", date_text(time.date).c_str(),
                static_cast<int>(whole / 3600), static_cast<int>(whole / 60 % 60),
                static_cast<int>(whole % 60), offset < 0 ? '-' : '+',
                static_cast<int>(offset_minutes / 60), static_cast<int>(offset_minutes % 60));
  return text;
}

}  // namespace

std::string iso_time_text(const LocalTime& time) {
  return time_text(time, offset_seconds(time, whole_seconds_of(time)));
}

std::optional<int64_t> parse_iso_time(std::string_view text) {
  // The shortest text is 19 characters of date and time plus "Z", so the positions tested here and
  // the zone below exist.
  if (text.size() < 20 || text[10] != 'T' || text[13] != ':' || text[16] != ':') return {};
  const std::optional<CalendarDate> date = parse_date(text.substr(0, 10));
  const int hours = digits_at(text, 11, 2), minutes = digits_at(text, 14, 2),
            seconds = digits_at(text, 17, 2);
  // Second 60 is let through for a leap second and counts the same as the first second of the next
  // minute.
  if (!date || hours < 0 || hours > 23 || minutes < 0 || minutes > 59 || seconds < 0 ||
      seconds > 60)
    return {};
  int64_t offset = 0;
  const std::string_view zone = text.substr(19);
  if (zone != "Z") {
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':') return {};
    const int zone_hours = digits_at(zone, 1, 2), zone_minutes = digits_at(zone, 4, 2);
    if (zone_hours < 0 || zone_hours > 23 || zone_minutes < 0 || zone_minutes > 59) return {};
    offset = (zone_hours * 60 + zone_minutes) * 60 * (zone[0] == '-' ? -1 : 1);
  }
  // The offset is how far local time is ahead of UTC, so it is taken away: 07:00:05+01:00 becomes
  // 06:00:05 UTC.
  return day_number(*date) * seconds_per_day + hours * 3600 + minutes * 60 + seconds - offset;
}

int64_t wall_clock_seconds() {
  return static_cast<int64_t>(std::time(nullptr));
}

int64_t seconds_since_epoch(const LocalTime& time) {
  // Not clamped, unlike in iso_time_text: mktime carries an hour of 24 into the next day, so 86400
  // gives that day's first second.
  const int64_t whole = static_cast<int64_t>(time.seconds);
  return day_number(time.date) * seconds_per_day + whole - offset_seconds(time, whole);
}

LocalTime local_time_at(int64_t seconds_since_epoch) {
  const std::tm local = local_fields_at(seconds_since_epoch);
  // Undoes the C library's counting from year 1900 and month 0.
  return {{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday},
          local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec};
}

std::string iso_time_text_at(int64_t seconds_since_epoch) {
  const std::tm local = local_fields_at(seconds_since_epoch);
  // The offset comes from the moment itself. Going through iso_time_text would leave mktime to
  // choose between the two offsets of a repeated hour.
  return time_text(local_time_at(seconds_since_epoch), local.tm_gmtoff);
}

}  // namespace msgshow
