/*
 * Turns the show settings into the lines of a show file and back, and starts the saved show.
 * Encoding and decoding share one fixed line order with no field names, so a change to one needs
 * the same change in the other. Reading goes in two stages, the bounded fetch of the bytes and
 * then the parsing, and failures in either travel as DiskError. Options pass through number
 * conversions that accept any integer, so an odd number in a file does not stop the load.
 */
#include "showsetup/show_file.h"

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

int show_order_number(std::optional<ShowOrder> order) {
  if (!order) return 0;
  return *order == ShowOrder::random ? 1 : 2;
}

// Not an exact inverse: a file holding 7 loads as alphabetical and would be written back as 2.
std::optional<ShowOrder> show_order_from_number(int number) {
  if (number == 0) return std::nullopt;
  return number == 1 ? ShowOrder::random : ShowOrder::alphabetical;
}

int show_length_number(std::optional<ShowLength> length) {
  if (!length) return 0;
  switch (*length) {
    case ShowLength::continuous:
      return 1;
    case ShowLength::timed:
      return 2;
    case ShowLength::counted:
      return 3;
  }
  return 0;
}

std::optional<ShowLength> show_length_from_number(int number) {
  switch (number) {
    case 1:
      return ShowLength::continuous;
    case 2:
      return ShowLength::timed;
    case 3:
      return ShowLength::counted;
  }
  return std::nullopt;
}

int effect_number(IntervalEffect effect) {
  return static_cast<int>(effect);  // the effects are declared in the order of their numbers
}

IntervalEffect effect_from_number(int number) {
  // The range is tested before the cast, so the result is a declared effect. An effect added after
  // reload_font reads as none until this bound is moved.
  if (number < effect_number(IntervalEffect::none) ||
      number > effect_number(IntervalEffect::reload_font))
    return IntervalEffect::none;
  return static_cast<IntervalEffect>(number);
}

std::string encode_show_file(const ShowSettings& show) {
  std::string bytes;
  for (const int value :
       {show_length_number(show.show_length_mode), show_order_number(show.show_order),
        static_cast<int>(show.show_names.size()), show.show_count_times, show.show_hours,
        show.show_minutes, show.interval_minutes, show.interval_seconds,
        effect_number(show.interval_effect)}) {
    bytes += number_text(value) + " ";
    bytes += line_end;
  }
  // Must hold no line break, since decoding takes exactly one line here and the names would shift.
  bytes += show.show_reserved_text;
  bytes += line_end;
  for (const std::string& name : show.show_names) {
    bytes += name;
    bytes += line_end;
  }
  return bytes;
}

void decode_show_file(std::string_view bytes, ShowSettings& show) {
  LineReader reader{std::string(bytes)};
  // Parsing fills a copy, so a throw at any later step leaves the caller's settings untouched.
  ShowSettings read = show;
  read.show_length_mode = show_length_from_number(parse_integer(reader.next_line()));
  read.show_order = show_order_from_number(parse_integer(reader.next_line()));
  const int name_count = parse_integer(reader.next_line());
  for (int* value : {&read.show_count_times, &read.show_hours, &read.show_minutes,
                     &read.interval_minutes, &read.interval_seconds}) {
    *value = parse_integer(reader.next_line());
  }
  read.interval_effect = effect_from_number(parse_integer(reader.next_line()));
  read.show_reserved_text = reader.next_line();

  // Every value the show rules are written for is taken as it stands (a count
  // or time of 0 ends the show at once, a negative pause ends at once). Only
  // what could not run is refused: no names, more than the table holds, or a
  // name that is not a message of this folder.
  check(within(name_count, 1, max_show_names), "the number of names is out of range");
  read.show_names.clear();
  for (int k = 0; k < name_count; ++k) {
    const std::string line = reader.next_line();
    // Tested as it stands in the file; the blanks go afterwards, so "LUNCH   " is kept as "LUNCH".
    check(is_valid_message_name(line), "a name is not a message name");
    read.show_names.emplace_back(trim_blanks(line));
  }
  // A cut can leave a shorter name that is still valid, such as LUN from LUNCH, which the name
  // check alone would accept.
  check(!reader.last_line_cut(), "the file ends inside its last name");
  show = std::move(read);
}

std::string read_show_file(FileLayer& files, std::string_view name) {
  // The limit works out at 72 + 7 + 2 + 3550 = 3631 bytes.
  return read_file(files, name, Lookup::working_only, largest_show_file_bytes);
}

std::string read_named_show(FileLayer& files, std::string_view name, ShowSettings& show) {
  // Read outside the try, so the prefix below is added to decoding failures alone.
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
