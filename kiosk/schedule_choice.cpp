#include "kiosk/schedule_choice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace msgshow {
namespace {

// How specific a rule's days are: dates over days of the week over every day.
int specificity(const ScheduleDays& days) {
  switch (days.kind) {
    case ScheduleDays::Kind::dates:
      return 3;
    case ScheduleDays::Kind::weekdays:
      return 2;
    case ScheduleDays::Kind::every_day:
      break;
  }
  return 1;
}

bool holds_on(const ScheduleDays& days, CalendarDate date) {
  switch (days.kind) {
    case ScheduleDays::Kind::every_day:
      return true;
    case ScheduleDays::Kind::weekdays:
      return days.weekdays[static_cast<size_t>(weekday_of(date))];
    case ScheduleDays::Kind::dates:
      return std::any_of(days.dates.begin(), days.dates.end(), [&](const auto& range) {
        return range.first <= date && date <= range.last;
      });
  }
  return false;
}

// Whether the rule's window holds at `minute` of `date`: from its start on
// its own day, and, for a window past midnight, up to its end on the next.
bool window_holds(const ScheduleRule& rule, CalendarDate date, CalendarDate day_before,
                  int minute) {
  const TimeWindow& window = *rule.window;
  if (window.start < window.end)
    return window.start <= minute && minute < window.end && holds_on(rule.days, date);
  return (minute >= window.start && holds_on(rule.days, date)) ||
         (minute < window.end && holds_on(rule.days, day_before));
}

ScheduleChoice choice_of(const ScheduleRule* rule) {
  if (rule == nullptr) return {};
  return {rule->line, rule->show, rule->window};
}

// The choice at a minute of a date: the winning window, else the winning rule
// without one.
ScheduleChoice choose_at(const Schedule& schedule, CalendarDate date, int minute) {
  const CalendarDate day_before = days_after(date, -1);
  const ScheduleRule* best_window = nullptr;
  const ScheduleRule* best_day = nullptr;
  // Rules come in line order, so a later rule of equal standing takes over.
  const auto better = [](const ScheduleRule* best, const ScheduleRule& rule) {
    return best == nullptr || specificity(rule.days) >= specificity(best->days);
  };
  for (const ScheduleRule& rule : schedule.rules) {
    if (rule.window) {
      if (window_holds(rule, date, day_before, minute) && better(best_window, rule))
        best_window = &rule;
    } else if (best_window == nullptr && holds_on(rule.days, date) && better(best_day, rule)) {
      best_day = &rule;
    }
  }
  return choice_of(best_window != nullptr ? best_window : best_day);
}

}  // namespace

ScheduleChoice choose_scheduled_show(const Schedule& schedule, const LocalTime& now) {
  const int minute =
      std::clamp(static_cast<int>(std::floor(now.seconds / 60)), 0, minutes_per_day - 1);
  return choose_at(schedule, now.date, minute);
}

std::vector<PlanPiece> day_plan(const Schedule& schedule, CalendarDate date) {
  // Only a window's start or end can change what runs.
  std::vector<int> turns{0, minutes_per_day};
  for (const ScheduleRule& rule : schedule.rules) {
    if (!rule.window) continue;
    turns.push_back(rule.window->start);
    turns.push_back(rule.window->end);
  }
  std::sort(turns.begin(), turns.end());
  turns.erase(std::unique(turns.begin(), turns.end()), turns.end());

  std::vector<PlanPiece> plan;
  for (size_t i = 0; i + 1 < turns.size(); ++i) {
    const ScheduleChoice choice = choose_at(schedule, date, turns[i]);
    if (!plan.empty() && plan.back().choice.show == choice.show) {
      plan.back().end = turns[i + 1];
    } else {
      plan.push_back({turns[i], turns[i + 1], choice});
    }
  }
  return plan;
}

std::string time_text(int minutes) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
  return text;
}

std::string window_text(TimeWindow window) {
  return time_text(window.start) + "-" + time_text(window.end);
}

std::string shown_as(const ScheduledShow& show, std::string_view own_show) {
  if (show.off) return "OFF";
  if (show.name.empty()) return std::string(own_show);
  return show.name;
}

}  // namespace msgshow
