#include "kiosk/signs_command.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "kiosk/sign_status.h"
#include "services/command_line_options.h"
#include "services/json_text.h"
#include "services/local_time_text.h"
#include "services/sign_name.h"

namespace msgshow {
namespace {

constexpr std::string_view signs_usage = "usage: msgshow signs [--json]\n";
constexpr std::string_view signs_help =
    "\n"
    "Lists every sign of the current folder's signs/, from the status files\n"
    "signs/NAME.txt that signs running --quickshow write: how long ago each was\n"
    "seen, its show, its message and its last problem. A sign not heard from for\n"
    "more than three minutes is SILENT; a status file that cannot be read is\n"
    "listed as damaged.\n"
    "\n"
    "  --json  a JSON array of one object a sign, with the keys sign, damaged,\n"
    "          silent, seconds_ago, written, version, show, message, since,\n"
    "          window, problem and problem_at\n"
    "  --help  show this text\n"
    "\n"
    "Exit status: 0 when every sign listed is fresh and whole, 1 when one is\n"
    "SILENT or damaged or there is no signs/ to read, 2 for a wrong command\n"
    "line; a monitoring check can run it as it is.\n";

// Far more than a status file holds.
constexpr size_t status_byte_limit = 16 * 1024;

// The names of the signs of the folder, from the status files signs/NAME.txt.
std::vector<std::string> sign_names(const std::filesystem::path& folder, std::error_code& error) {
  std::vector<std::string> names;
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end;
       it.increment(error)) {
    const std::string file = it->path().filename().string();
    if (file.size() <= 4 || file.substr(file.size() - 4) != ".txt") continue;
    const std::string name = file.substr(0, file.size() - 4);
    if (is_sign_name(name)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

SignEntry read_sign(FileLayer& signs, const std::string& name, int64_t now) {
  SignEntry entry{name, std::nullopt};
  try {
    entry.status = read_status_text(
        read_file(signs, status_file_name(name), Lookup::working_only, status_byte_limit));
  } catch (const DiskError&) {
    return entry;
  }
  if (!entry.status) return entry;
  entry.seconds_ago = std::max<int64_t>(0, now - *parse_iso_time(entry.status->written));
  entry.silent = entry.seconds_ago > silent_after_seconds;
  return entry;
}

void print_line(const SignEntry& entry, std::ostream& out) {
  out << entry.name << ": ";
  if (!entry.status) {
    out << "damaged status file\n";
    return;
  }
  const SignStatus& status = *entry.status;
  if (entry.silent) out << "SILENT, ";
  out << "seen " << ago_text(entry.seconds_ago) << ", show " << status.show;
  if (!status.message.empty()) out << ", message " << status.message;
  if (status.problem.empty())
    out << ", no problem\n";
  else
    out << ", last problem " << status.problem_at << ": " << status.problem << '\n';
}

void print_json(const SignEntry& entry, std::ostream& out) {
  out << "{\"sign\":" << json_string(entry.name);
  if (!entry.status) {
    out << ",\"damaged\":true}";
    return;
  }
  const SignStatus& status = *entry.status;
  out << ",\"damaged\":false,\"silent\":" << (entry.silent ? "true" : "false")
      << ",\"seconds_ago\":" << entry.seconds_ago << ",\"written\":" << json_string(status.written)
      << ",\"version\":" << json_string(status.version) << ",\"show\":" << json_string(status.show)
      << ",\"message\":" << json_string(status.message)
      << ",\"since\":" << json_string(status.since) << ",\"window\":" << json_string(status.window)
      << ",\"problem\":" << json_string(status.problem)
      << ",\"problem_at\":" << json_string(status.problem_at) << '}';
}

}  // namespace

std::string ago_text(int64_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + " s ago";
  if (seconds < 3600) return std::to_string(seconds / 60) + " min ago";
  if (seconds < 86400) return std::to_string(seconds / 3600) + " h ago";
  return std::to_string(seconds / 86400) + " d ago";
}

std::vector<SignEntry> read_signs(FileLayer& files, int64_t now) {
  FileLayer signs = files;
  signs.working_directory = files.working_directory / std::string(signs_folder);
  std::error_code error;
  const std::vector<std::string> names = sign_names(signs.working_directory, error);
  if (error) throw DiskError{"cannot read " + std::string(signs_folder) + "/: " + error.message()};
  std::vector<SignEntry> entries;
  for (const std::string& name : names) entries.push_back(read_sign(signs, name, now));
  return entries;
}

int list_signs(std::span<const std::string> arguments, FileLayer& files, int64_t now,
               std::ostream& out, std::ostream& errors) {
  bool json = false;
  bool help = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    std::string wrong;
    if (argument == end_of_options) {
      if (i + 1 == arguments.size()) break;
      wrong = "unexpected argument '" + arguments[i + 1] + "' after --";  // it takes no other word
    } else if (argument == help_option) {
      help = true;
    } else if (argument == "--json") {
      json = true;
    } else {
      wrong = "unknown option '" + argument + "'";
    }
    if (!wrong.empty()) {
      errors << "msgshow signs: " << wrong << '\n' << signs_usage;
      return 2;
    }
  }
  if (help) {
    out << signs_usage << signs_help;
    return 0;
  }
  std::vector<SignEntry> entries;
  try {
    entries = read_signs(files, now);
  } catch (const DiskError& failure) {
    errors << "msgshow signs: " << failure.message << '\n';
    return 1;
  }
  if (json) out << '[';
  for (size_t k = 0; k < entries.size(); ++k) {
    const SignEntry& entry = entries[k];
    if (json) {
      if (k > 0) out << ',';
      print_json(entry, out);
    } else {
      print_line(entry, out);
    }
  }
  if (json) out << "]\n";
  return 0;
}

int run_signs_command(std::span<const std::string> arguments, std::ostream& out,
                      std::ostream& errors) {
  FileLayer files;
  return list_signs(arguments, files, wall_clock_seconds(), out, errors);
}

}  // namespace msgshow
