#include "messages/message_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "messages/name_list.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

// Width of each field of a format record, fields 1 to 16 in order.
constexpr std::array<int, format_field_bound> field_widths = {2, 2, 1, 1, 1, 1, 1, 1,
                                                              3, 3, 3, 2, 2, 1, 1, 1};
constexpr std::string_view line_end = "\r\n";
constexpr std::string_view master_text = " ";
constexpr size_t longest_name = padded_name_length;
static_assert(longest_name == longest_message_name);

// The characters the reader takes for field 1 to 16: its width, and up to two
// for the last field (on a 26-character record that is the same single one).
size_t characters_taken(int field) {
  return field == format_field_bound ? 2 : field_widths[static_cast<size_t>(field - 1)];
}

// " N ": the form of the count line and the font line.
std::string number_line(int value) {
  std::string line = number_text(value);
  line += ' ';
  return line;
}

// True when the number parser finds a number in the line: after the blanks
// and control codes it skips, an optional minus and at least one digit.
bool holds_number(std::string_view line) {
  size_t i = 0;
  while (i < line.size() && static_cast<unsigned char>(line[i]) <= ' ') ++i;
  if (i < line.size() && line[i] == '-') ++i;
  return i < line.size() && line[i] >= '0' && line[i] <= '9';
}

}  // namespace

int last_used_slot(const Document& document) {
  const int top = std::min<int>(last_line_slot, static_cast<int>(document.line_text.size()) - 1);
  for (int slot = top; slot >= first_line_slot; --slot) {
    if (!document.line_text[slot].empty()) return slot;
  }
  return first_line_slot - 1;
}

namespace {

const FormatRecord& format_of(const Document& document, int slot) {
  static const FormatRecord empty{};
  return slot < static_cast<int>(document.line_format.size()) ? document.line_format[slot] : empty;
}

// A bare message name fit to become a file name: no path parts, no control codes.
bool is_safe_file_stem(std::string_view name) {
  if (name.empty() || name.size() > longest_name) return false;
  return std::none_of(name.begin(), name.end(), [](char c) {
    return static_cast<unsigned char>(c) < 32 || c == '/' || c == '\\' || c == '.' || c == ':';
  });
}

// The file of a message name, refused when the name could reach outside the folder.
std::string checked_file_name(std::string_view name) {
  if (!is_safe_file_stem(trim_blanks(name))) {
    throw DiskError{"not a message name: \"" + std::string(name) + "\""};
  }
  return message_file_name(name);
}

}  // namespace

FormatRecord parse_format_record(std::string_view record) {
  FormatRecord fields{};
  size_t position = 0;
  for (int f = 1; f <= format_field_bound; ++f) {
    const size_t width = field_widths[f - 1];
    if (position < record.size()) {
      fields[f] = parse_integer(record.substr(position, characters_taken(f)));
    }
    position += width;
  }
  return fields;
}

std::string format_format_record(const FormatRecord& fields) {
  std::string record;
  record.reserve(26);
  for (int f = 1; f <= format_field_bound; ++f) {
    const std::string digits = std::to_string(fields[f]);
    const size_t width = field_widths[f - 1];
    if (digits.size() < width) record.append(width - digits.size(), ' ');
    record += digits;
  }
  return record;
}

FieldRange record_field_range(int field) {
  const size_t taken = characters_taken(field);
  const int16_t highest = taken == 1 ? 9 : taken == 2 ? 99 : 999;
  return {static_cast<int16_t>(taken == 1 ? 0 : -(highest / 10)), highest};
}

void clear_document(Document& document) {
  document.line_text.assign(document_slots, std::string());
  document.line_format.assign(document_slots, FormatRecord{});
  document.master_font = 0;
  document.message_last_index = 0;
}

std::string encode_message_file(const Document& document) {
  const int last = last_used_slot(document);
  std::string bytes;
  bytes.reserve(static_cast<size_t>(last - first_line_slot + 3) * 64);
  auto add_line = [&bytes](std::string_view line) {
    bytes += line;
    bytes += line_end;
  };
  add_line(number_line(last));
  for (int slot = first_line_slot; slot <= last; ++slot) {
    add_line(document.line_text[slot]);
    add_line(format_format_record(format_of(document, slot)));
  }
  add_line(master_text);
  add_line(format_format_record(format_of(document, master_slot)));
  add_line(number_line(document.master_font));
  return bytes;
}

void read_line_record(LineReader& reader, int slot, std::vector<std::string>& text,
                      std::vector<FormatRecord>& format) {
  std::string line = reader.next_line();
  const FormatRecord fields = parse_format_record(reader.next_line());
  // Both lines are always taken, so the reader stays in step, but nothing is
  // placed outside the tables.
  if (slot < 0) return;
  if (slot < static_cast<int>(text.size())) text[slot] = std::move(line);
  if (slot < static_cast<int>(format.size())) format[slot] = fields;
}

void decode_message_file(std::string_view bytes, Document& document) {
  clear_document(document);
  Document read;
  clear_document(read);
  LineReader reader{std::string(bytes)};
  const int last = parse_integer(reader.next_line());
  if (last > last_line_slot) {
    throw DiskError{"message file announces " + std::to_string(last) + " as its last slot"};
  }
  read.message_last_index = static_cast<int16_t>(last);
  for (int slot = first_line_slot; slot <= last; ++slot) {
    read_line_record(reader, slot, read.line_text, read.line_format);
  }
  read_line_record(reader, master_slot, read.line_text, read.line_format);
  const std::string font_line = reader.next_line();
  // A file cut inside its last line may still parse; it is not the message.
  if (reader.last_line_cut() || !holds_number(font_line)) {
    throw DiskError{"the message file ends before its font line is complete"};
  }
  read.master_font = parse_integer(font_line);
  // Only a complete read replaces the (already cleared) document.
  document = std::move(read);
}

void refuse_oversized_message_file(FileLayer& files, std::string_view file_name) {
  const std::optional<std::filesystem::path> path = find_file(files, file_name);
  if (!path) return;  // the read that follows says the file is missing
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(*path, error);
  if (!error && size > largest_message_file_bytes) {
    throw DiskError{"cannot read " + std::string(file_name) + ": " + std::to_string(size) +
                    " bytes is too large for a message file"};
  }
}

void read_message_file(FileLayer& files, std::string_view name, Document& document) {
  clear_document(document);
  const std::string file_name = checked_file_name(name);
  decode_message_file(read_file(files, file_name, Lookup::working_only, largest_message_file_bytes),
                      document);
}

namespace {

void forget_bytes(MessageFileCache& cache, CachedMessageFile& file) {
  cache.bytes_held -= file.bytes.size();
  file.bytes.clear();
  file.stamp = {};
}

void keep_bytes(MessageFileCache& cache, CachedMessageFile& file, const FileStamp& stamp,
                std::string bytes) {
  if (!is_settled(stamp) || cache.bytes_held + bytes.size() > most_cached_message_bytes) return;
  cache.bytes_held += bytes.size();
  file.bytes = std::move(bytes);
  file.stamp = stamp;
}

// A name the folder has no file for: the read says why in its own words, and
// the same is said again while the folder stays as it is.
void read_without_file(FileLayer& files, std::string_view name, Document& document,
                       CachedMessageFile& file) {
  const FileStamp& folder = file.lookup.folder;
  if (file.missing && folder.exists && folder == file.missing_in) throw *file.missing;
  try {
    read_message_file(files, name, document);
  } catch (const DiskError& failure) {
    file.missing = failure;
    file.missing_in = folder;
    throw;
  }
  file.lookup = {};  // it came meanwhile
}

// The read itself; `in_document` when the document holds the message as the
// cache last filled it.
void read_through_cache(FileLayer& files, std::string_view name, const std::string& file_name,
                        bool in_document, Document& document, MessageFileCache& cache) {
  CachedMessageFile& file = cache.files[file_name];
  const FileStamp stamp = stamp_of(files, file_name, file.lookup);
  if (!stamp.exists) {
    forget_bytes(cache, file);
    read_without_file(files, name, document, file);
    return;
  }
  if (stamp == file.stamp) {
    if (!in_document) decode_message_file(file.bytes, document);
    cache.in_document = file_name;
    return;
  }
  forget_bytes(cache, file);
  std::string bytes =
      read_file(files, file.lookup.found, Lookup::working_only, largest_message_file_bytes);
  decode_message_file(bytes, document);
  keep_bytes(cache, file, stamp, std::move(bytes));
  if (file.stamp.exists) cache.in_document = file_name;
}

}  // namespace

void read_message_file(FileLayer& files, std::string_view name, Document& document,
                       MessageFileCache& cache) {
  const std::string file_name = checked_file_name(name);
  // Until this read has filled it, the document holds no message for sure.
  const bool in_document = std::exchange(cache.in_document, std::string()) == file_name;
  read_through_cache(files, name, file_name, in_document, document, cache);
}

void write_message_file(FileLayer& files, std::string_view name, const Document& document) {
  if (!is_valid_message_name(name)) {
    throw DiskError{"not a message name: \"" + std::string(name) + "\""};
  }
  write_file(files, checked_file_name(name), encode_message_file(document));
}

bool write_changed_message_file(FileLayer& files, std::string_view name, const Document& document) {
  if (!is_valid_message_name(name)) {
    throw DiskError{"not a message name: \"" + std::string(name) + "\""};
  }
  const std::string file_name = checked_file_name(name);
  const std::string bytes = encode_message_file(document);
  const std::optional<std::filesystem::path> present = find_file(files, file_name);
  if (present && !is_read_only(*present)) {
    try {
      if (read_file(files, file_name, Lookup::working_only, largest_message_file_bytes) == bytes)
        return false;
    } catch (const DiskError&) {
      // Unreadable: written afresh below.
    }
  }
  write_file(files, file_name, bytes);
  return true;
}

}  // namespace msgshow
