/*
 * Turns the words after the command into a day and a sign, finds and reads the schedule that sign
 * follows, and prints the day's plan on one stream and its problems on the other.
 * run_schedule_command only supplies the folder, today's date and the host's name; check_schedule
 * works on what it is handed, so it runs just as well for a fixed day. A wrong command line or an
 * unreadable schedule file reaches check_schedule as an exception and becomes a message and an
 * exit status there. Bad lines and unreadable shows don't stop the plan, they only change the
 * status.
 */
#include "kiosk/schedule_command.h"

#include <optional>
#include <ostream>
#include <set>

#include "kiosk/schedule_choice.h"
#include "kiosk/schedule_file.h"
#include "kiosk/schedule_reader.h"
#include "services/command_line_options.h"
#include "services/platform/local_clock.h"
#include "services/text/name_rules.h"
#include "services/text/sign_name.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

constexpr std::string_view date_option = "--date";
constexpr std::string_view sign_option = "--sign";
constexpr std::string_view usage = "usage: msgshow schedule [--date YYYY-MM-DD] [--sign NAME]\n";
constexpr std::string_view help =
    "\n"
    "Prints the day's plan of the schedule the sign follows, today's or that of\n"
    "--date: a heading line starting with #, then one line a stretch of the day\n"
    "(\"07:00-11:00 BREAKFST\"). The sign follows schedule-NAME.txt of the current\n"
    "folder when it has one, else schedule.txt; with neither, the QuickShow\n"
    "fileco32.dat runs all day. Each bad line of the schedule, and each show it\n"
    "names that cannot be read, is one line on standard error.\n"
    "\n"
    "  --date YYYY-MM-DD  the plan of that day\n"
    "  --sign NAME        the sign's name (default: the host name up to its\n"
    "                     first dot)\n"
    "  --help             show this text\n"
    "\n"
    "Exit status: 0 when all is well (without a schedule too), 1 for bad lines or\n"
    "shows that cannot be read, 2 for a wrong command line.\n";

// Kept apart from DiskError so that check_schedule can answer with the usage line and status 2
// instead of 1.
struct UsageError {
  std::string message;
};

struct ScheduleArguments {
  std::optional<CalendarDate> date;
  std::string sign;
  bool help = false;
};

// Reads all arguments before anything is acted on, so a wrong word after --help is still an error.
// An option given twice keeps its last value.
ScheduleArguments arguments_of(std::span<const std::string> arguments) {
  ScheduleArguments result;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == end_of_options) {
      // The command takes no other words.
      if (i + 1 < arguments.size())
        throw UsageError{"unexpected argument '" + arguments[i + 1] + "' after --"};
    } else if (argument == help_option) {
      result.help = true;
    } else if (is_option(argument, date_option)) {
      // No value and a value that is no date both leave the date empty, and so share one message.
      const auto value = option_value(arguments, i, date_option);
      result.date = value ? parse_date(*value) : std::nullopt;
      if (!result.date) throw UsageError{"--date needs a date of the calendar, YYYY-MM-DD"};
    } else if (is_option(argument, sign_option)) {
      const auto value = option_value(arguments, i, sign_option);
      if (!value || !is_sign_name(*value)) throw UsageError{sign_name_usage(sign_option)};
      result.sign = *value;
    } else {
      throw UsageError{"unknown argument '" + std::string(argument) + "'"};
    }
  }
  return result;
}

// Each show the rules name that cannot be read, once, at the first line that
// names it. False when there was one.
bool check_named_shows(FileLayer& files, const std::string& schedule_name, const Schedule& schedule,
                       std::ostream& errors) {
  bool all_read = true;
  std::set<std::string> checked;
  for (const ScheduleRule& rule : schedule.rules) {
    // The insert stands last in the condition, so only real names enter the set. It comes before
    // the read, so a show that fails is not tried or reported again at a later line.
    if (rule.show.off || rule.show.name.empty() || !checked.insert(rule.show.name).second) continue;
    ShowSettings show;
    try {
      read_named_show(files, named_show_file_name(rule.show.name), show);
    } catch (const DiskError& failure) {
      errors << "msgshow: " << schedule_name << " line " << rule.line << ": " << failure.message
             << '\n';
      all_read = false;
    }
  }
  return all_read;
}

}  // namespace

int check_schedule(std::span<const std::string> arguments, FileLayer& files, CalendarDate today,
                   std::string_view host_sign, std::ostream& out, std::ostream& errors) {
  try {
    const ScheduleArguments chosen = arguments_of(arguments);
    if (chosen.help) {
      out << usage << help;
      return 0;
    }
    // When the host gives no name either, the sign stays empty and schedule_file_for looks for
    // schedule.txt alone; the heading below then names only that file.
    const std::string sign = chosen.sign.empty() ? std::string(host_sign) : chosen.sign;
    const std::optional<std::string> name = schedule_file_for(files, sign);
    const CalendarDate date = chosen.date.value_or(today);
    const std::string day = std::string(weekday_name(weekday_of(date))) + ' ' + date_text(date);
    if (!name) {
      out << "# no " << (sign.empty() ? "" : sign_schedule_name(sign) + " or ")
          << schedule_file_name << " here, " << day << ": the QuickShow runs all day\n"
          << window_text({0, minutes_per_day}) << ' ' << show_file_name << '\n';
      return 0;
    }
    // Read before the heading is printed: a schedule that cannot be read leaves `out` empty and
    // ends in the DiskError branch below.
    const Schedule schedule = read_schedule_text(read_schedule_file(files, *name));
    out << "# " << *name << ", " << day << '\n';
    for (const PlanPiece& piece : day_plan(schedule, date)) {
      out << window_text({piece.start, piece.end}) << ' '
          << shown_as(piece.choice.show, show_file_name) << '\n';
    }
    for (const ScheduleFault& fault : schedule.faults)
      errors << "msgshow: " << fault_text(*name, fault) << '\n';
    // Checked in a statement of its own: inside the && below, a bad line would skip the check and
    // leave unreadable shows unreported.
    const bool shows_read = check_named_shows(files, *name, schedule, errors);
    return schedule.faults.empty() && shows_read ? 0 : 1;
  } catch (const UsageError& failure) {
    errors << "msgshow: " << failure.message << '\n' << usage;
    return 2;
  } catch (const DiskError& failure) {
    errors << "msgshow: " << failure.message << '\n';
    return 1;
  }
}

int run_schedule_command(std::span<const std::string> arguments, std::ostream& out,
                         std::ostream& errors) {
  FileLayer files;
  return check_schedule(arguments, files, local_time_now().date, host_sign_name(), out, errors);
}

}  // namespace msgshow
