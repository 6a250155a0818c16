/*
 * Turns the words after "alert" into one of three actions: print the help, end the folder's alert
 * or give a new one. The arguments are parsed and checked as a whole before any file is touched,
 * so a wrong command line changes nothing. Failures travel as exceptions from the helpers to
 * give_or_end_alert, which turns them into a message on the error stream and an exit status. The
 * alert itself is built, checked and written by the functions of kiosk/alert_file.h.
 */
#include "kiosk/alert_command.h"

#include <optional>
#include <ostream>
#include <vector>

#include "kiosk/alert_file.h"
#include "services/command_line_options.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "services/time/duration_text.h"
#include "services/time/local_time_text.h"

namespace msgshow {
namespace {

constexpr std::string_view for_option = "--for";
constexpr std::string_view sign_option = "--sign";
constexpr std::string_view end_option = "--end";

constexpr std::string_view usage =
    "usage: msgshow alert NAME.M32 [--for DURATION] [--sign NAME]...\n"
    "       msgshow alert --end\n";
constexpr std::string_view help =
    "\n"
    "Shows the message NAME.M32 of the working folder on every sign that runs\n"
    "--quickshow in it, over whatever they show, again and again until the alert\n"
    "ends; then each sign goes on with the show its schedule runs at that moment.\n"
    "It writes alert.txt; a new alert replaces the one before.\n"
    "\n"
    "  --for DURATION  end by itself after DURATION: whole numbers with their\n"
    "                  units, largest first: 90s, 10m, 2h, 1h30m, 1d12h (at most\n"
    "                  a year); without it the alert lasts until it is ended\n"
    "  --sign NAME     only on the sign NAME (once for each sign); without it\n"
    "                  on every sign\n"
    "  --end           end the alert now (removes alert.txt)\n"
    "  --help          show this text\n";

// Thrown by the parsing helpers for a wrong command line. It is kept apart from DiskError because
// it also prints the usage and exits with 2 instead of 1.
struct UsageError {
  std::string message;
};

struct AlertArguments {
  bool help = false;
  bool end = false;
  std::string message;  // the message's name, without .M32
  // Empty without --for, which gives an alert with no end time of its own.
  std::optional<int64_t> seconds;
  std::vector<std::string> signs;
};

// NAME.M32 (or NAME) of the working folder: its bare name.
std::string message_name_of(std::string_view argument) {
  // The extension is matched in any case and the result is in capitals, so "fire.m32" and "FIRE"
  // both give "FIRE". An argument that is nothing but the extension is not stripped, because the
  // size must be larger than the extension's.
  std::string_view name = argument;
  if (name.size() > message_file_extension.size() &&
      upper_case(std::string(name.substr(name.size() - message_file_extension.size()))) ==
          message_file_extension)
    name.remove_suffix(message_file_extension.size());
  // The check comes after the extension is cut off, but the message quotes the argument as it was
  // typed.
  if (!is_bare_message_name(name))
    throw UsageError{"'" + std::string(argument) + "' is not a message of the folder (NAME.M32, " +
                     "NAME " + std::string(message_name_rule) + ")"};
  return upper_case(std::string(name));
}

AlertArguments arguments_of(std::span<const std::string> arguments) {
  AlertArguments result;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--help" || argument == "-h") {
      result.help = true;
    } else if (argument == end_option) {
      result.end = true;
    } else if (is_option(argument, for_option)) {
      const auto value = option_value(arguments, i, for_option);
      // A missing value and one that is no duration both end as an empty optional, so one test
      // reports both.
      result.seconds = value ? parse_duration(*value) : std::nullopt;
      if (!result.seconds) throw UsageError{"--for needs " + std::string(duration_rule)};
    } else if (is_option(argument, sign_option)) {
      const auto value = option_value(arguments, i, sign_option);
      if (!value || !is_sign_name(*value)) throw UsageError{sign_name_usage(sign_option)};
      // Repeated names are kept here; alert_of drops them.
      result.signs.emplace_back(*value);
    } else if (argument.starts_with('-') || !result.message.empty()) {
      // Reached by an option not known here and by a second message name: in "A.M32 B.M32" it is
      // the second that is refused.
      throw UsageError{"unknown argument '" + std::string(argument) + "'"};
    } else {
      result.message = message_name_of(argument);
    }
  }
  // Help wins over the combination checks below, so "--help --end --for 10m" shows the help. A
  // malformed argument still throws in the loop before this point.
  if (result.help) return result;
  if (result.end && (!result.message.empty() || result.seconds || !result.signs.empty()))
    throw UsageError{"--end takes nothing else"};
  if (!result.end && result.message.empty()) throw UsageError{"alert needs a message, NAME.M32"};
  return result;
}

std::string where_text(const Alert& alert) {
  if (alert.signs.empty()) return "every sign";
  std::string text = alert.signs.size() == 1 ? "the sign" : "the signs";
  for (const std::string& sign : alert.signs) text += " " + sign;
  return text;
}

}  // namespace

int give_or_end_alert(std::span<const std::string> arguments, FileLayer& files, int64_t now,
                      std::ostream& out, std::ostream& errors) {
  try {
    const AlertArguments chosen = arguments_of(arguments);
    if (chosen.help) {
      out << usage << help;
      return 0;
    }
    if (chosen.end) {
      // Having no alert to end is not a failure: only the text differs, and the status is 0 either
      // way.
      out << (end_alert(files) ? "alert ended\n" : "no alert to end\n");
      return 0;
    }
    const Alert alert = alert_of(chosen.message, now, chosen.seconds, chosen.signs);
    give_alert(files, alert);
    // Reached only when give_alert has not thrown, so the operator is never told of an alert that
    // was refused or could not be written.
    out << "alert " << alert.message << " on " << where_text(alert) << ", until "
        << (alert.until ? iso_time_text_at(*alert.until)
                        : std::string("ended with msgshow alert --end"))
        << '\n';
    return 0;
  } catch (const UsageError& failure) {
    errors << "msgshow alert: " << failure.message << '\n' << usage;
    return 2;
  } catch (const DiskError& failure) {
    errors << "msgshow alert: " << failure.message << '\n';
    return 1;
  }
}

int run_alert_command(std::span<const std::string> arguments, std::ostream& out,
                      std::ostream& errors) {
  FileLayer files;
  return give_or_end_alert(arguments, files, wall_clock_seconds(), out, errors);
}

}  // namespace msgshow
