#include "kiosk/signs_command.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>
#include <vector>

#include "kiosk/sign_status.h"
#include "services/json_text.h"
#include "services/local_time_text.h"
#include "services/sign_name.h"

namespace msgshow {
namespace {

// Far more than a status file holds.
constexpr size_t status_byte_limit = 16 * 1024;

struct SignEntry {
  std::string name;
  std::optional<SignStatus> status;  // nothing for a damaged file
  int64_t seconds_ago = 0;
  bool silent = false;
};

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

std::string ago_text(int64_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + " s ago";
  if (seconds < 3600) return std::to_string(seconds / 60) + " min ago";
  if (seconds < 86400) return std::to_string(seconds / 3600) + " h ago";
  return std::to_string(seconds / 86400) + " d ago";
}

void print_line(const SignEntry& entry, std::ostream& out) {
  out << entry.name << ": ";
  if (!entry.status) {
    out << "damaged status file\n";
    return;
  }
  const SignStatus& status = *entry.status;
  if (entry.silent) out << "SILENT, ";
  if (status.rehearsal) out << "REHEARSAL, ";
  if (!status.alert.empty()) out << "ALERT " << status.alert << ", ";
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
      << ",\"problem_at\":" << json_string(status.problem_at)
      << ",\"alert\":" << json_string(status.alert)
      << ",\"rehearsal\":" << (status.rehearsal ? "true" : "false") << '}';
}

}  // namespace

int list_signs(std::span<const std::string> arguments, FileLayer& files, int64_t now,
               std::ostream& out, std::ostream& errors) {
  bool json = false;
  for (const std::string& argument : arguments) {
    if (argument != "--json") {
      errors << "msgshow signs: unknown option '" << argument << "'\n"
             << "usage: msgshow signs [--json]\n";
      return 2;
    }
    json = true;
  }
  FileLayer signs = files;
  signs.working_directory = files.working_directory / std::string(signs_folder);
  std::error_code error;
  const std::vector<std::string> names = sign_names(signs.working_directory, error);
  if (error) {
    errors << "msgshow signs: cannot read " << signs_folder << "/: " << error.message() << '\n';
    return 1;
  }
  if (json) out << '[';
  for (size_t k = 0; k < names.size(); ++k) {
    const SignEntry entry = read_sign(signs, names[k], now);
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
