/*
 * Turns a sign's status into the text of its file and back. One table ties keys to string members
 * and drives both directions, so a key cannot be written one way and read another. The rehearsal
 * flag is a bool and is handled beside the table.
 */
#include "kiosk/sign_status.h"

#include <array>
#include <utility>

#include "services/time/local_time_text.h"

namespace msgshow {
namespace {

using Field = std::pair<std::string_view, std::string SignStatus::*>;
// The order here is the order of the lines in the file.
constexpr std::array<Field, 10> fields{{
    {"sign", &SignStatus::sign},
    {"version", &SignStatus::version},
    {"show", &SignStatus::show},
    {"message", &SignStatus::message},
    {"alert", &SignStatus::alert},
    {"since", &SignStatus::since},
    {"window", &SignStatus::window},
    {"problem", &SignStatus::problem},
    {"problem at", &SignStatus::problem_at},
    {"written", &SignStatus::written},
}};
constexpr std::string_view rehearsal_key = "rehearsal";
constexpr std::string_view yes = "yes", no = "no";

std::string one_line(std::string_view value) {
  std::string line(value);
  // The cast matters where char is signed: a UTF-8 byte such as 0xC3 would be negative there,
  // count as below 0x20 and be blanked.
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
  return line;
}

}  // namespace

std::string status_file_name(std::string_view sign_name) {
  return std::string(sign_name) + std::string(sign_status_extension);
}

std::string picture_file_name(std::string_view sign_name) {
  return std::string(sign_name) + std::string(sign_picture_extension);
}

std::string status_file_text(const SignStatus& status) {
  std::string text;
  for (const auto& [key, member] : fields) {
    // With the time of writing last, a text cut off before it has no time and reads as damaged.
    if (member == &SignStatus::written) {
      text += std::string(rehearsal_key) + ": " + std::string(status.rehearsal ? yes : no) + '\n';
    }
    text += key;
    text += ": ";
    text += one_line(status.*member);
    text += '\n';
  }
  return text;
}

std::optional<SignStatus> read_status_text(std::string_view text) {
  SignStatus status;
  std::array<bool, fields.size()> seen{};
  bool rehearsal_seen = false;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty()) continue;
    const size_t colon = line.find(": ");
    // A key with nothing after its colon is accepted too: "alert:" has its first colon at index 5,
    // the last character, and gives an empty value. "alert" or "a:b" is refused.
    const size_t bare = line.size() - 1;
    if (colon == std::string_view::npos && line.find(':') != bare) return std::nullopt;
    const std::string_view key = line.substr(0, colon == std::string_view::npos ? bare : colon);
    const std::string_view value =
        colon == std::string_view::npos ? std::string_view{} : line.substr(colon + 2);
    if (key == rehearsal_key) {
      if (rehearsal_seen) return std::nullopt;
      rehearsal_seen = true;
      status.rehearsal = value == yes;
    }
    for (size_t k = 0; k < fields.size(); ++k) {
      if (fields[k].first != key) continue;
      if (seen[k]) return std::nullopt;
      seen[k] = true;
      status.*fields[k].second = one_line(value);
    }
  }
  // A caller may therefore take the time out of a returned status without checking that it parses,
  // as read_sign does.
  if (!parse_iso_time(status.written)) return std::nullopt;
  return status;
}

}  // namespace msgshow
