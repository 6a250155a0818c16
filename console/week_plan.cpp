/*
 * Renders seven days of a sign's schedule as an HTML fragment. The schedule file is found and read
 * first, and either step can end the page early with a single paragraph. Otherwise the days are
 * turned into table rows while the shows they name are test-read, and the problems gathered on the
 * way are listed below the table.
 */
#include "console/week_plan.h"

#include <map>
#include <optional>
#include <vector>

#include "console/html.h"
#include "kiosk/schedule_choice.h"
#include "kiosk/schedule_file.h"
#include "kiosk/schedule_reader.h"
#include "services/text/name_rules.h"
#include "showsetup/show_file.h"

namespace msgshow {

std::string week_plan_html(FileLayer& files, std::string_view sign, CalendarDate first_day) {
  const std::optional<std::string> name = schedule_file_for(files, sign);
  const std::string who =
      sign.empty() ? "A sign without a schedule of its own" : "The sign " + std::string(sign);
  if (!name)
    return "<p>" + html_escaped(who) + " has no schedule here: " + std::string(show_file_name) +
           " runs all day.</p>";
  Schedule schedule;
  try {
    schedule = read_schedule_text(read_schedule_file(files, *name));
  } catch (const DiskError& failure) {
    // Without a schedule there are no days to draw, so the message stands in place of the table.
    return "<p class=\"unreadable\">" + html_escaped(failure.message) + "</p>";
  }
  // Each show the plan names, and why it cannot be read (empty when it can).
  std::map<std::string, std::string> shows;
  std::string rows;
  for (int d = 0; d < days_per_week; ++d) {
    const CalendarDate date = days_after(first_day, d);
    rows += "<tr><th scope=\"row\">" + std::string(short_weekday_name(weekday_of(date))) + " " +
            date_text(date) + "</th><td>";
    for (const PlanPiece& piece : day_plan(schedule, date)) {
      const ScheduledShow& show = piece.choice.show;
      bool unreadable = false;
      if (!show.off && !show.name.empty()) {
        // The entry starts empty and is fresh only once, so a show that runs on all seven days is
        // read once and its result reused.
        auto [it, fresh] = shows.try_emplace(show.name);
        if (fresh) {
          try {
            ShowSettings settings;
            // The settings are thrown away; what counts is whether the read throws. Catching it
            // here keeps one bad show from losing the whole plan.
            read_named_show(files, named_show_file_name(show.name), settings);
          } catch (const DiskError& failure) {
            it->second = failure.message;
          }
        }
        unreadable = !it->second.empty();
      }
      rows += "<div" + std::string(unreadable ? " class=\"unreadable\"" : "") + ">" +
              window_text({piece.start, piece.end}) + " " +
              html_escaped(shown_as(show, show_file_name)) +
              (unreadable ? " (cannot be read)" : "") + "</div>";
    }
    rows += "</td></tr>";
  }
  std::string out = "<p>" + html_escaped(who) + " follows " + html_escaped(*name) + ".</p>";
  out += "<div class=\"table\"><table class=\"week\"><tbody>" + rows + "</tbody></table></div>";
  std::vector<std::string> problems;
  // The schedule's own faults come first, then the shows' problems in name order, as the map sorts
  // them.
  for (const ScheduleFault& fault : schedule.faults) problems.push_back(fault_text(*name, fault));
  for (const auto& [show, problem] : shows)
    if (!problem.empty()) problems.push_back(problem);
  if (!problems.empty()) {
    out += "<ul class=\"faults\">";
    for (const std::string& problem : problems) out += "<li>" + html_escaped(problem) + "</li>";
    out += "</ul>";
  }
  return out;
}

}  // namespace msgshow
