#include "messages/preview_rows.h"

#include <algorithm>

#include "messages/message_file.h"
#include "messages/name_list.h"
#include "services/drawing/drawing.h"
#include "services/key_table.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

// Shown in place of the preview when the message file cannot be read (missing,
// damaged, ending early or too large): the screen goes on and the message can
// still be deleted.
constexpr std::string_view unreadable_text = "This message cannot be read.";
constexpr Colour unreadable_colour = colours::light_red;

// What reading the preview gave: the last slot read, the key that abandoned
// the reading, or a file that could not be read.
struct ReadPreview {
  int last = 0;
  std::optional<std::string> key;
  bool unreadable = false;
};

// Reads the count line and the records of slots 7 to the last one previewed,
// and no more of the file than those lines.
ReadPreview read_preview(Program& program, const PreviewLayout& layout,
                         std::string_view listed_name, std::vector<std::string>& preview_text,
                         std::vector<FormatRecord>& preview_format) {
  const std::string file = message_file_name(listed_name);
  const size_t lines_shown = 1 + 2 * static_cast<size_t>(layout.last_slot - first_line_slot + 1);
  try {
    refuse_oversized_message_file(program.files, file);
    LineReader reader(read_file_lines(program.files, file, lines_shown, Lookup::working_only,
                                      largest_message_file_bytes));
    const int last = std::min<int>(parse_integer(reader.next_line()), layout.last_slot);
    for (int k = first_line_slot; k <= last; ++k) {
      if (layout.keys_while_reading) {
        if (auto key = take_waiting_key(program.platform)) return {last, std::move(key)};
      }
      read_line_record(reader, k, preview_text, preview_format);
    }
    return {last, std::nullopt};
  } catch (const DiskError&) {
    return {0, std::nullopt, true};
  }
}

}  // namespace

std::optional<std::string> show_preview(Program& program, const PreviewLayout& layout,
                                        std::string_view listed_name,
                                        std::vector<std::string>& preview_text,
                                        std::vector<FormatRecord>& preview_format) {
  preview_text.assign(static_cast<size_t>(layout.table_entries), "");
  preview_format.assign(static_cast<size_t>(layout.table_entries), FormatRecord{});
  ReadPreview read = read_preview(program, layout, listed_name, preview_text, preview_format);
  if (read.key) return read.key;

  Screen& screen = program.screen;
  fill_box(screen, layout.area, colours::black);
  if (read.unreadable) {
    draw_text_at(screen, layout.first_row, layout.column, unreadable_colour, colours::black,
                 unreadable_text);
    return std::nullopt;
  }
  for (int k = first_line_slot; k <= read.last; ++k) {
    if (auto key = take_waiting_key(program.platform)) return key;
    const FormatRecord& format = preview_format[static_cast<size_t>(k)];
    std::string text = preview_text[static_cast<size_t>(k)].substr(0, line_positions);
    text.resize(static_cast<size_t>(line_positions), ' ');
    set_text_colours(screen, format[field::text_colour], format[field::screen_colour]);
    place_cursor(screen, layout.first_row + k - first_line_slot, layout.column);
    draw_text(screen, text);
  }
  return std::nullopt;
}

}  // namespace msgshow
