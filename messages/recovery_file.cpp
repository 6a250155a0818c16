/*
 * Packs a message being edited into one checked byte string and takes it apart again, and keeps
 * that string as a file in the working folder. Encoding and decoding work on bytes alone; the
 * functions after them do the disk work, and reading is a bounded file read followed by the
 * decoding. The header constants are shared by both directions, so a change to a key or to the
 * line order makes copies already on disk unreadable. Every refusal in decoding ends as a
 * DiskError that names the recovery file.
 */
#include "messages/recovery_file.h"

#include <sys/stat.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "messages/message_file.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

constexpr std::string_view line_end = "\r\n";
constexpr std::string_view form_line = "msgshow recovery copy";
constexpr std::string_view name_key = "name ";
constexpr std::string_view existing_key = "existing ";
constexpr std::string_view line_key = "line ";
constexpr std::string_view message_key = "message ";
// Must equal the number of lines encode_recovery_file writes; decode_recovery_file picks them out
// by index, 0 to 4.
constexpr int header_lines = 5;
// The longest header line split_header takes, line end left out. In encoding it is merely a hint
// for reserving memory, so a longer header still fits.
constexpr size_t largest_header_bytes = 128;
constexpr std::string_view aside_prefix = ".msgshow-recovery.damaged-";
constexpr int most_set_aside = 999;

[[noreturn]] void damaged(std::string_view why) {
  throw DiskError{std::string(recovery_file_name) + " is damaged: " + std::string(why)};
}

[[noreturn]] void not_set_aside(std::string_view why) {
  throw DiskError{"cannot set " + std::string(recovery_file_name) + " aside: " + std::string(why)};
}

// FNV-1a over the bytes: a changed, lost or added byte changes it.
uint32_t check_value(std::string_view bytes) {
  uint32_t hash = 2166136261u;
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 16777619u;
  }
  return hash;
}

// Eight lower-case digits with leading zeros; the ninth char holds the terminator. Decoding
// compares this text, not the number, so the form must stay the same.
std::string hex8(uint32_t value) {
  std::array<char, 9> text{};
  std::snprintf(text.data(), text.size(), "%08x", static_cast<unsigned>(value));
  return text.data();
}

// A whole number of at most nine decimal digits only, within the bounds;
// nothing otherwise.
std::optional<long long> plain_number(std::string_view text, long long lowest, long long highest) {
  // Length is tested before parsing, so the value stays at or below 999999999 whatever the bounds
  // are.
  const auto value = text.size() > 9 ? std::nullopt : digits_value(text);
  if (!value || *value < lowest || *value > highest) return std::nullopt;
  return value;
}

// The value after the key on a header line, or damaged.
std::string_view value_of(std::string_view line, std::string_view key) {
  // The key includes its blank: "name " with nothing after it is a valid line and gives an empty
  // value.
  if (!line.starts_with(key)) damaged("no \"" + std::string(trim_blanks(key)) + "\" line");
  return line.substr(key.size());
}

// The lines are views into the bytes given to split_header, which must outlive them.
struct Header {
  std::array<std::string_view, header_lines> lines;
  size_t size = 0;  // bytes, line ends included
};

Header split_header(std::string_view bytes) {
  Header header;
  for (std::string_view& line : header.lines) {
    // The size so far doubles as the start of the next line: the form line has 21 characters, so
    // its end is found at 21 and the second line starts at 23.
    const size_t end = bytes.find(line_end, header.size);
    if (end == std::string_view::npos || end - header.size > largest_header_bytes)
      damaged("its header is not complete");
    line = bytes.substr(header.size, end - header.size);
    header.size = end + line_end.size();
  }
  return header;
}

}  // namespace

// An empty message gives the last header line "message 0 811c9dc5", as the check value of no bytes
// is its starting value.
std::string encode_recovery_file(std::string_view message_name, bool editing_existing,
                                 int current_line, std::string_view message_bytes) {
  std::string bytes;
  bytes.reserve(message_bytes.size() + largest_header_bytes);
  for (const std::string& line :
       {std::string(form_line), std::string(name_key) + std::string(message_name),
        std::string(existing_key) + (editing_existing ? "1" : "0"),
        std::string(line_key) + std::to_string(current_line),
        std::string(message_key) + std::to_string(message_bytes.size()) + " " +
            hex8(check_value(message_bytes))}) {
    bytes += line;
    bytes += line_end;
  }
  // The message goes in raw with no line end after it. It may hold line ends itself, since
  // decoding stops looking for them after the fifth.
  bytes += message_bytes;
  return bytes;
}

RecoveredMessage decode_recovery_file(std::string_view bytes) {
  const Header header = split_header(bytes);
  if (header.lines[0] != form_line) damaged("it is not a recovery copy");
  RecoveredMessage copy;
  copy.message_name = std::string(value_of(header.lines[1], name_key));
  // An empty name passes, as a message never saved has none. A name that trimming would shorten is
  // refused even if the name rule takes it.
  if (!copy.message_name.empty() &&
      (!is_valid_message_name(copy.message_name) ||
       trim_blanks(copy.message_name).size() != copy.message_name.size()))
    damaged("its message name is not a name");
  const auto existing = plain_number(value_of(header.lines[2], existing_key), 0, 1);
  const auto line =
      plain_number(value_of(header.lines[3], line_key), first_line_slot, last_line_slot);
  if (!existing || !line) damaged("where it was edited is out of range");
  copy.editing_existing = *existing == 1;
  copy.current_line = static_cast<int>(*line);

  const std::string_view message_line = value_of(header.lines[4], message_key);
  const size_t blank = message_line.find(' ');
  // Without a blank the whole line is taken as the size and may well parse, so the missing blank
  // is tested separately below, before blank + 1 is used.
  const auto size = plain_number(message_line.substr(0, blank), 0,
                                 static_cast<long long>(largest_message_file_bytes));
  const std::string_view message = bytes.substr(header.size);
  // The size must match exactly: a copy cut short and one with bytes added are both refused here,
  // before the check value is worked out.
  if (!size || blank == std::string_view::npos || message.size() != static_cast<size_t>(*size))
    damaged("its message is not of the size it was written with");
  if (message_line.substr(blank + 1) != hex8(check_value(message)))
    damaged("its message is not as it was written");
  // The reader's own refusal is passed on through damaged(), so the user sees which file it is
  // about.
  try {
    decode_message_file(message, copy.document);
  } catch (const DiskError& failure) {
    damaged(failure.message);
  }
  return copy;
}

bool recovery_file_exists(const FileLayer& files) {
  return file_exists(files, recovery_file_name);
}

std::optional<std::time_t> recovery_file_time(const FileLayer& files) {
  const auto path = find_file(files, recovery_file_name);
  struct stat status {};
  // A copy that vanishes between the lookup and this call also gives nothing.
  if (!path || ::stat(path->c_str(), &status) != 0) return std::nullopt;
  return status.st_mtime;
}

void write_recovery_file(FileLayer& files, std::string_view bytes) {
  write_file(files, recovery_file_name, bytes);
}

RecoveredMessage read_recovery_file(FileLayer& files) {
  // The limit is the largest message plus 640 bytes of header, so an oversized file is not taken
  // into memory whole.
  return decode_recovery_file(
      read_file(files, recovery_file_name, Lookup::working_only,
                largest_message_file_bytes + header_lines * largest_header_bytes));
}

void remove_recovery_file(FileLayer& files) {
  if (recovery_file_exists(files)) remove_file(files, recovery_file_name);
}

std::string set_recovery_file_aside(FileLayer& files) {
  const auto path = find_file(files, recovery_file_name);
  if (!path) not_set_aside("it is gone");
  std::error_code error;
  // The lowest free number wins: with 1 and 3 taken, the copy becomes number 2.
  for (int n = 1; n <= most_set_aside; ++n) {
    const std::string aside = std::string(aside_prefix) + std::to_string(n);
    const std::filesystem::path target = path->parent_path() / aside;
    // The link itself is looked at, not its target, so a dangling link counts as taken. Without
    // this test the rename could replace a copy kept earlier.
    if (std::filesystem::exists(std::filesystem::symlink_status(target, error))) continue;
    // Overwrites any error the status call left, so the test below sees the rename's result alone.
    // The target is in the same folder, so the file never has to move between file systems.
    std::filesystem::rename(*path, target, error);
    if (error) not_set_aside(error.message());
    return aside;
  }
  not_set_aside("too many damaged copies are kept");
}

}  // namespace msgshow
