/*
 * Lists the signs of a folder from their status files and judges how long ago each was heard from.
 * list_signs checks the whole command line, then reads every sign, and only then prints, as lines
 * or as JSON. A file that fails on its own becomes a damaged entry, while a folder that cannot be
 * listed ends the command. One `now` is passed all the way down, so the signs are judged against
 * the same moment.
 */
#include "kiosk/signs_command.h"

#include <algorithm>
#include <ostream>

#include "services/command_line_options.h"
#include "services/text/json_text.h"
#include "services/text/name_rules.h"
#include "services/time/local_time_text.h"

namespace msgshow {
namespace {

constexpr std::string_view usage_line = "usage: msgshow signs [--json]\n";
constexpr std::string_view help_text =
    "\n"
    "Lists every sign of the working folder's signs/ (the status files that\n"
    "--quickshow runs write), by name: how long ago each was seen, its show,\n"
    "message and last problem. A sign not heard from for more than three minutes\n"
    "is SILENT; a status file that cannot be read is damaged. A sign whose clock\n"
    "runs ahead is said to, and is judged by when its file changed on this\n"
    "machine.\n"
    "\n"
    "  --json   the same as a JSON array of one object a sign, with the keys\n"
    "           sign, damaged, silent, seconds_ago, clock_ahead_seconds, written,\n"
    "           version, show, message, since, window, problem and problem_at\n"
    "  --help   show this text\n"
    "\n"
    "Exit status: 0 when every sign listed is fresh and whole, 1 when one is\n"
    "SILENT or damaged or there is no signs/ folder, 2 for a wrong command line;\n"
    "a monitoring check can run it as it is.\n";

constexpr int64_t nanoseconds_per_second = 1'000'000'000;

// The sign names of the folder's status files, NAME.txt.
std::vector<std::string> sign_names(FileLayer& files) {
  std::vector<std::string> names;
  for (const std::string& file : list_folder(files, signs_folder)) {
    // The pictures, NAME.png, lie in the same folder and are passed over here. The test also keeps
    // the subtraction in the next line from going below zero.
    if (!file.ends_with(sign_status_extension)) continue;
    std::string name = file.substr(0, file.size() - sign_status_extension.size());
    if (is_sign_name(name)) names.push_back(std::move(name));
  }
  // Sorted so that the output does not depend on the order in which the folder is listed.
  std::sort(names.begin(), names.end());
  return names;
}

// Fills in the name first, so that an early return leaves a damaged sign that can still be named,
// with its times at their defaults.
SignReading read_sign(FileLayer& files, const std::string& name, int64_t now) {
  SignReading sign;
  sign.name = name;
  FileInFolder file;
  try {
    file = read_file_in_folder(files, signs_folder, status_file_name(name), status_byte_limit);
  } catch (const DiskError&) {
    // Caught for each file, so one unreadable status does not hide the other signs.
    return sign;
  }
  sign.status = read_status_text(file.bytes);
  if (!sign.status) return sign;
  // Dereferenced unchecked because read_status_text returns no status whose time of writing does
  // not parse.
  int64_t last_heard = *parse_iso_time(sign.status->written);
  if (last_heard > now + clock_ahead_after_seconds) {
    // Dated in the future: the sign's clock runs ahead. It was last heard
    // when this machine saw its file change: a sync engine carries the time
    // of change over from the sign (its clock's), the inode's change time is
    // always this machine's.
    const int64_t seen_here =
        std::min({file.modified_ns, file.changed_ns}) / nanoseconds_per_second;
    // For example, with now 1000, a status written at 1600 and a file changed here at 940, the
    // clock is 660 s ahead and the sign was seen 60 s ago. The smaller of now and seen_here is
    // taken because the file may have changed after `now` was read.
    sign.clock_ahead_seconds = last_heard - std::min(now, seen_here);
    last_heard = seen_here;
  }
  // A status dated up to 10 s ahead is not corrected above, so the difference can be negative:
  // written at 1005 with now 1000 counts as 0 s ago.
  sign.seconds_ago = std::max<int64_t>(0, now - last_heard);
  // Exactly 180 s is still fresh; 181 s is silent.
  sign.silent = sign.seconds_ago > silent_after_seconds;
  return sign;
}

void print_line(const SignReading& sign, std::ostream& out) {
  out << sign.name << ": ";
  if (!sign.status) {
    out << "damaged status file\n";
    return;
  }
  const SignStatus& status = *sign.status;
  if (sign.silent) out << "SILENT, ";
  if (status.rehearsal) out << "REHEARSAL, ";
  if (!status.alert.empty()) out << "ALERT " << status.alert << ", ";
  out << "seen " << span_text(sign.seconds_ago) << " ago";
  if (sign.clock_ahead_seconds > 0)
    out << ", clock ahead by " << span_text(sign.clock_ahead_seconds);
  out << ", show " << status.show;
  if (!status.message.empty()) out << ", message " << status.message;
  if (status.problem.empty())
    out << ", no problem\n";
  else
    out << ", last problem " << status.problem_at << ": " << status.problem << '\n';
}

void print_json(const SignReading& sign, std::ostream& out) {
  const bool whole = sign.status.has_value();
  // The conditional yields a temporary in both cases, a copy of the status or an empty one, and
  // the reference keeps it alive to the end of the function. The empty one only lets the members
  // be named below; the two lambdas print null instead of its values.
  const SignStatus& status = whole ? *sign.status : SignStatus{};
  const auto text = [&](const std::string& value) {
    return whole ? json_string(value) : std::string("null");
  };
  const auto number = [&](int64_t value) {
    return whole ? std::to_string(value) : std::string("null");
  };
  out << "{\"sign\":" << json_string(sign.name) << ",\"damaged\":" << (whole ? "false" : "true")
      << ",\"silent\":" << (whole ? (sign.silent ? "true" : "false") : "null")
      << ",\"seconds_ago\":" << number(sign.seconds_ago)
      << ",\"clock_ahead_seconds\":" << number(sign.clock_ahead_seconds)
      << ",\"written\":" << text(status.written) << ",\"version\":" << text(status.version)
      << ",\"show\":" << text(status.show) << ",\"message\":" << text(status.message)
      << ",\"since\":" << text(status.since) << ",\"window\":" << text(status.window)
      << ",\"problem\":" << text(status.problem) << ",\"problem_at\":" << text(status.problem_at)
      << ",\"alert\":" << text(status.alert)
      << ",\"rehearsal\":" << (whole ? (status.rehearsal ? "true" : "false") : "null") << '}';
}

}  // namespace

// Rounds down to whole units: 119 s is "1 min" and 7199 s is "1 h". A fresh sign at 180 s and a
// silent one at 181 s both read "3 min", so the text alone does not tell them apart.
std::string span_text(int64_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + " s";
  if (seconds < 3600) return std::to_string(seconds / 60) + " min";
  if (seconds < 86400) return std::to_string(seconds / 3600) + " h";
  return std::to_string(seconds / 86400) + " d";
}

std::string ago_text(int64_t seconds) {
  return span_text(seconds) + " ago";
}

// Damage has to be tested as well, since a damaged sign keeps `silent` at false.
bool is_fresh(const SignReading& sign) {
  return sign.status.has_value() && !sign.silent;
}

std::vector<SignReading> read_signs(FileLayer& files, int64_t now) {
  std::vector<SignReading> signs;
  for (const std::string& name : sign_names(files)) signs.push_back(read_sign(files, name, now));
  return signs;
}

int list_signs(std::span<const std::string> arguments, FileLayer& files, int64_t now,
               std::ostream& out, std::ostream& errors) {
  bool json = false;
  bool help = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string wrong;
    if (argument == end_of_options) {
      // A closing -- with nothing behind it is accepted.
      if (i + 1 == arguments.size()) break;
      wrong = "unexpected argument '" + arguments[i + 1] + "' after --";  // it takes no other word
    } else if (argument == help_option) {
      help = true;
    } else if (argument == "--json") {
      json = true;
    } else {
      wrong = "unknown option '" + argument + "'";
    }
    // The first wrong word ends the command, even after --help, which is acted on only once the
    // loop is through.
    if (!wrong.empty()) {
      errors << "msgshow signs: " << wrong << '\n' << usage_line;
      return 2;
    }
  }
  if (help) {
    out << usage_line << help_text;
    return 0;
  }
  std::vector<SignReading> signs;
  try {
    // All signs are read before anything is printed, so a failure here leaves `out` empty rather
    // than holding an unfinished JSON array.
    signs = read_signs(files, now);
  } catch (const DiskError& failure) {
    errors << "msgshow signs: " << failure.message << '\n';
    return 1;
  }
  if (json) out << '[';
  for (size_t k = 0; k < signs.size(); ++k) {
    if (json) {
      if (k > 0) out << ',';
      print_json(signs[k], out);
    } else {
      print_line(signs[k], out);
    }
  }
  if (json) out << "]\n";
  // all_of is true for an empty list, so a folder without status files gives 0, and "[]" with
  // --json.
  return std::all_of(signs.begin(), signs.end(), is_fresh) ? 0 : 1;
}

int run_signs_command(std::span<const std::string> arguments, std::ostream& out,
                      std::ostream& errors) {
  FileLayer files;
  return list_signs(arguments, files, wall_clock_seconds(), out, errors);
}

}  // namespace msgshow
