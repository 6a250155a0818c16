/*
 * Paints the title file's lines on the text screen, each at the row, column and colour given by
 * its first six characters. The constructor reads the file, and show_lines then takes one line at
 * a time, parses it and draws it. The reading position carries over between calls, so the title's
 * lines must be shown or skipped before the exit screen's can be reached.
 */
#include "shell/title_file.h"

#include "services/drawing/text_screen.h"

namespace msgshow {
namespace {

constexpr size_t field_width = 2;
constexpr size_t text_start = 3 * field_width;
constexpr size_t longest_text = 80;
constexpr int last_colour = 31;
// 73 + 66 = 139 lines; at 6 + 80 + 2 = 88 bytes each, the limit below is 12,232 bytes.
constexpr size_t title_file_lines = title_screen_lines + exit_screen_lines;
// Its lines at their longest: the three fields, the text and CR LF.
constexpr size_t largest_title_file_bytes = title_file_lines * (text_start + longest_text + 2);

// The leading decimal number of a two-character field: leading blanks skipped,
// stops at the first character that is not a digit, no digit gives 0.
int field_value(std::string_view line, size_t start) {
  // The min keeps substr from throwing on a line that ends before the field; the field is then
  // empty and counts as 0.
  const std::string_view field = line.substr(std::min(start, line.size()), field_width);
  size_t i = 0;
  while (i < field.size() && field[i] == ' ') ++i;
  int value = 0;
  // " 7" gives 7, "1x" gives 1 and "-5" gives 0. Two digits cannot pass 99.
  for (; i < field.size() && field[i] >= '0' && field[i] <= '9'; ++i) {
    value = value * 10 + (field[i] - '0');
  }
  return value;
}

[[noreturn]] void bad_line(std::string_view what) {
  throw DiskError{std::string(title_file) + ": " + std::string(what)};
}

}  // namespace

TitleLine parse_title_line(std::string_view line) {
  TitleLine parsed;
  parsed.colour = field_value(line, 0);
  parsed.row = field_value(line, field_width);
  parsed.column = field_value(line, 2 * field_width);
  // No value is negative, so the upper limit is enough. A blank colour passes as 0, while a blank
  // row or column is refused below.
  if (parsed.colour > last_colour) bad_line("colour out of range");
  if (parsed.row < 1 || parsed.row > text_screen_rows) bad_line("row out of range");
  if (parsed.column < 1 || parsed.column > text_columns) bad_line("column out of range");
  if (line.size() > text_start) parsed.text = line.substr(text_start, longest_text);
  return parsed;
}

TitleFile::TitleFile(FileLayer& files)
    : reader_(read_file_lines(files, title_file, title_file_lines, Lookup::data_fallback,
                              largest_title_file_bytes)) {}

std::string TitleFile::next_line() {
  if (reader_.at_end()) {
    bad_line("the file ends at line " + std::to_string(line_number_) + " of " +
             std::to_string(title_screen_lines + exit_screen_lines));
  }
  // Counted before the read, so an error found in the line names that line.
  ++line_number_;
  return reader_.next_line();
}

void TitleFile::skip_lines(int count) {
  for (int i = 0; i < count; ++i) next_line();
}

void TitleFile::show_lines(Screen& screen, int count) {
  for (int i = 0; i < count; ++i) {
    const std::string line = next_line();
    TitleLine parsed;
    try {
      parsed = parse_title_line(line);
    } catch (const DiskError& failure) {
      throw DiskError{failure.message + " in line " + std::to_string(line_number_)};
    }
    set_text_screen_colour(screen, parsed.colour);
    locate_text_cursor(screen, parsed.row, parsed.column);
    write_text_screen(screen, parsed.text);
  }
}

}  // namespace msgshow
