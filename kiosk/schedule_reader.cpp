/*
 * Turns the text of a schedule into rules and faults, line by line. read_schedule_text splits the
 * text into lines and words_of cuts each into words; rule_in then sorts the words into days,
 * window and show and hands each to its own parser. A parser that cannot use its word throws
 * BadLine, which read_schedule_text catches for that line alone, so one bad line never costs the
 * others. The words are views into the text being read; what a rule keeps is copied out of them.
 */
#include "kiosk/schedule_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

constexpr std::string_view default_word = "DEFAULT";
constexpr std::string_view off_word = "OFF";
constexpr std::string_view every_day_word = "*";
constexpr std::string_view date_range_mark = "..";
// The carriage return counts as a blank, so lines that end in CR LF read like those that end in
// LF.
constexpr std::string_view blanks = " \t\v\f\r";
constexpr char comment_mark = '#';

// Why a line is left out.
struct BadLine {
  std::string what;
};

std::string quoted(std::string_view text) {
  return "'" + std::string(text) + "'";
}

// The words of a line up to a comment: a word that starts with # begins it, so
// that a show name may hold a # of its own.
std::vector<std::string_view> words_of(std::string_view line) {
  std::vector<std::string_view> words;
  for (size_t start = line.find_first_not_of(blanks); start != std::string_view::npos;) {
    if (line[start] == comment_mark) break;
    // Without a blank after the word find_first_of gives npos, which min turns into the line's
    // end; the next search then finds nothing and the loop stops.
    const size_t end = std::min(line.find_first_of(blanks, start), line.size());
    words.push_back(line.substr(start, end - start));
    start = line.find_first_not_of(blanks, end);
  }
  return words;
}

// Gives at least one part, and keeps empty ones: "Mon,,Wed" has an empty second part, which
// days_in reports, and a text that ends in a line end has an empty last line, which
// read_schedule_text passes over.
std::vector<std::string_view> split(std::string_view text, char mark) {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(mark, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// The day of the week a word names (0 Monday), in any case.
std::optional<int> weekday_named(std::string_view word) {
  const std::string upper = upper_case(word);
  for (int day = 0; day < days_per_week; ++day) {
    if (upper == upper_case(short_weekday_name(day)) || upper == upper_case(weekday_name(day)))
      return day;
  }
  return std::nullopt;
}

// Looks at the first four characters only, so that a date with a wrong month or day goes to
// date_in and is reported as a bad date, not as an unknown day.
bool looks_like_date(std::string_view word) {
  return word.size() >= 4 &&
         std::all_of(word.begin(), word.begin() + 4, [](char c) { return c >= '0' && c <= '9'; });
}

CalendarDate date_in(std::string_view word) {
  const auto date = parse_date(word);
  if (!date) throw BadLine{quoted(word) + " is not a date of the calendar (YYYY-MM-DD)"};
  return *date;
}

void add_dates(std::string_view item, ScheduleDays& days) {
  // For 2026-12-24..2026-12-26 the mark is at 10: the first date is the ten characters before it,
  // the last starts at 12. Without a mark substr takes the whole item.
  const size_t mark = item.find(date_range_mark);
  const CalendarDate first = date_in(item.substr(0, mark));
  const CalendarDate last =
      mark == std::string_view::npos ? first : date_in(item.substr(mark + date_range_mark.size()));
  if (last < first) throw BadLine{"the dates of " + quoted(item) + " run backwards"};
  days.dates.push_back({first, last});
}

int weekday_in(std::string_view word, std::string_view item) {
  const auto day = weekday_named(word);
  if (!day) {
    throw BadLine{quoted(item) + " is not a day (Mon to Sun), a date (2026-12-24) or " +
                  std::string(every_day_word)};
  }
  return *day;
}

// A day or a range of days, which may run over the end of the week (Fri-Mon).
void add_weekdays(std::string_view item, ScheduleDays& days) {
  const size_t dash = item.find('-');
  const int first = weekday_in(item.substr(0, dash), item);
  const int last = dash == std::string_view::npos ? first : weekday_in(item.substr(dash + 1), item);
  // The last day is compared after it is set, so a single day sets just itself. Fri-Mon goes 4, 5,
  // 6, 0 and stops; a plain count from first to last would miss ranges over the week's end.
  for (int day = first;; day = (day + 1) % days_per_week) {
    days.weekdays[static_cast<size_t>(day)] = true;
    if (day == last) break;
  }
}

ScheduleDays days_in(std::string_view word) {
  ScheduleDays days;
  // The star stands only for the whole word; as an item of a list it goes to add_weekdays and is
  // refused.
  if (word == every_day_word) return days;
  for (std::string_view item : split(word, ',')) {
    if (item.empty()) throw BadLine{"an empty item in the days " + quoted(word)};
    const auto kind =
        looks_like_date(item) ? ScheduleDays::Kind::dates : ScheduleDays::Kind::weekdays;
    // Until the first item is read the kind is still every_day, which here means that none has
    // been set. Later items must match the first and add to it: Mon,Wed-Fri sets 0, 2, 3 and 4.
    if (days.kind != ScheduleDays::Kind::every_day && days.kind != kind)
      throw BadLine{quoted(word) + " mixes dates with days of the week"};
    days.kind = kind;
    if (kind == ScheduleDays::Kind::dates) {
      add_dates(item, days);
    } else {
      add_weekdays(item, days);
    }
  }
  return days;
}

// Minutes since midnight of HH:MM (or H:MM); 24:00 only where `end_of_day`.
std::optional<int> minutes_in(std::string_view text, bool end_of_day) {
  const size_t colon = text.find(':');
  // One or two digits, the colon and exactly two more characters: 7:05 has its colon at 1 and a
  // size of 4, and gives 425.
  if (colon == std::string_view::npos || colon == 0 || colon > 2 || text.size() != colon + 3)
    return std::nullopt;
  const auto hours = digits_value(text.substr(0, colon));
  const auto minutes = digits_value(text.substr(colon + 1));
  if (!hours || !minutes || *minutes > 59) return std::nullopt;
  const int total = static_cast<int>(*hours * 60 + *minutes);
  // The hours have no check of their own; this bound covers them. 24:00 makes 1440 and passes only
  // as an end, 24:30 makes 1470 and never passes.
  if (total > minutes_per_day || (total == minutes_per_day && !end_of_day)) return std::nullopt;
  return total;
}

TimeWindow window_in(std::string_view word) {
  const size_t dash = word.find('-');
  std::optional<int> start, end;
  if (dash != std::string_view::npos) {
    start = minutes_in(word.substr(0, dash), false);
    end = minutes_in(word.substr(dash + 1), true);
  }
  if (!start || !end) throw BadLine{quoted(word) + " is not a time window (07:00-11:00)"};
  // Compared before an end of 00:00 becomes 1440, so 00:00-00:00 is refused while 00:00-24:00 is
  // the whole day. 22:00-02:00 stays 1320 to 120, the form window_holds takes as running past
  // midnight.
  if (*start == *end) throw BadLine{"the window " + quoted(word) + " is empty"};
  // A window that ends at 00:00 ends at the midnight after its start.
  return {*start, *end == 0 ? minutes_per_day : *end};
}

// A window holds a colon; a word of digits that is not written as a date is
// taken for a window too, so that 0700-1100 is said to be no window.
bool is_window(std::string_view word) {
  // The size is tested first because the marks are read at 4 and 7. Date ranges and lists pass as
  // well, since only the first date is looked at.
  const bool written_as_date = word.size() >= 10 && word[4] == '-' && word[7] == '-';
  return word.find(':') != std::string_view::npos ||
         (!word.empty() && word[0] >= '0' && word[0] <= '9' && !written_as_date);
}

ScheduledShow show_in(std::string_view word) {
  // Comes first because a line such as "Mon 07:00-11:00" has its window as the last word, and this
  // says what is lacking.
  if (word.find(':') != std::string_view::npos)
    throw BadLine{"no show after the window: end the line with a show name or OFF"};
  if (upper_case(word) == off_word) return {true, {}};
  if (!is_valid_message_name(word)) {
    throw BadLine{quoted(word) + " is not a show name (" + std::string(message_name_rule) +
                  ") or OFF"};
  }
  // Stored in capitals, so that names differing only in case compare equal when day_plan joins
  // stretches and when shows are checked once each.
  return {false, upper_case(word)};
}

// Needs at least one word. A show alone gives the same rule as a default line: every day, no
// window.
ScheduleRule rule_in(const std::vector<std::string_view>& words) {
  ScheduleRule rule;
  if (upper_case(words.front()) == default_word) {
    if (words.size() != 2) throw BadLine{"a default line is 'default' and a show name or OFF"};
    rule.show = show_in(words[1]);
    return rule;
  }
  if (words.size() > 3) throw BadLine{"too many words: days, a window and a show at most"};
  // The last word is the show whatever comes before it, so the loop below stops one short of it.
  rule.show = show_in(words.back());
  bool have_days = false;
  for (size_t i = 0; i + 1 < words.size(); ++i) {
    if (is_window(words[i])) {
      if (rule.window) throw BadLine{"two windows on one line"};
      rule.window = window_in(words[i]);
    } else {
      if (have_days || rule.window) throw BadLine{"the days come once, before the window"};
      rule.days = days_in(words[i]);
      have_days = true;
    }
  }
  return rule;
}

}  // namespace

std::string fault_text(std::string_view file_name, const ScheduleFault& fault) {
  return std::string(file_name) + " line " + std::to_string(fault.line) + ": " + fault.what +
         " (the line is left out)";
}

Schedule read_schedule_text(std::string_view text) {
  Schedule schedule;
  // Blank and comment lines are counted too, so the numbers in rules and faults are those an
  // editor shows.
  int number = 0;
  // An editor that writes a byte order mark puts it before the first line.
  for (std::string_view line : split(without_byte_order_mark(text), '\n')) {
    ++number;
    const std::vector<std::string_view> words = words_of(line);
    if (words.empty()) continue;
    try {
      // A throw leaves before the push, so no half-read rule gets into the schedule. The number is
      // set here because rule_in sees only the words.
      ScheduleRule rule = rule_in(words);
      rule.line = number;
      schedule.rules.push_back(std::move(rule));
    } catch (const BadLine& bad) {
      schedule.faults.push_back({number, bad.what});
    }
  }
  return schedule;
}

}  // namespace msgshow
