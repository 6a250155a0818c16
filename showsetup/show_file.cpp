#include "showsetup/show_file.h"

#include "messages/name_list.h"
#include "services/files/files.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "shell/disk_guard.h"
#include "shell/screens.h"

namespace msgshow {

namespace {

constexpr std::string_view line_end = "\r\n";

void check(bool ok, std::string_view what) {
  if (!ok) throw DiskError{std::string(what)};
}

bool within(int value, int low, int high) {
  return value >= low && value <= high;
}

}  // namespace

std::string encode_show_file(const ShowSettings& show) {
  std::string bytes;
  for (const int value : {show.show_length_mode, show.show_order, show.show_name_count,
                          show.show_count_times, show.show_hours, show.show_minutes,
                          show.interval_minutes, show.interval_seconds, show.interval_effect}) {
    bytes += number_text(value) + " ";
    bytes += line_end;
  }
  bytes += show.show_reserved_text;
  bytes += line_end;
  for (int k = 1; k <= show.show_name_count; ++k) {
    bytes += show.show_names[k];
    bytes += line_end;
  }
  return bytes;
}

void decode_show_file(std::string_view bytes, ShowSettings& show) {
  LineReader reader{std::string(bytes)};
  ShowSettings read = show;
  for (int* value : {&read.show_length_mode, &read.show_order, &read.show_name_count,
                     &read.show_count_times, &read.show_hours, &read.show_minutes,
                     &read.interval_minutes, &read.interval_seconds, &read.interval_effect}) {
    *value = parse_integer(reader.next_line());
  }
  read.show_reserved_text = reader.next_line();

  // Every value the show rules are written for is taken as it stands (an
  // order other than 1 is alphabetical, a count or time of 0 ends the show at
  // once, an effect without figures means no interval). Only what could not
  // run is refused: no names, more than the table holds, or a name that is not
  // a message of this folder.
  check(within(read.show_name_count, 1, max_show_names), "the number of names is out of range");
  read.show_names.assign(name_table_entries, "");
  for (int k = 1; k <= read.show_name_count; ++k) {
    const std::string line = reader.next_line();
    check(is_valid_message_name(line), "a name is not a message name");
    read.show_names[k] = std::string(trim_blanks(line));
  }
  check(!reader.last_line_cut(), "the file ends inside its last name");
  show = std::move(read);
}

std::string read_show_file(FileLayer& files, std::string_view name) {
  return read_file(files, name, Lookup::working_only, largest_show_file_bytes);
}

std::string read_named_show(FileLayer& files, std::string_view name, ShowSettings& show) {
  std::string bytes = read_show_file(files, name);
  try {
    decode_show_file(bytes, show);
  } catch (const DiskError& failure) {
    throw DiskError{std::string(name) + ": " + failure.message};
  }
  return bytes;
}

void start_quick_show(Program& program) {
  with_disk_guard(program,
                  [&] { decode_show_file(read_show_file(program.files), program.state.show); });
  start_show(program);
}

}  // namespace msgshow
