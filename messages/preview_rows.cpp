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

// What reading the preview gave: the key that abandoned the reading, or a
// file that could not be read.
struct ReadPreview {
  std::optional<std::string> key;
  bool unreadable = false;
};

// How many lines a count line gives the preview: the lines of slots 7 to the
// message's last index, at most the layout's.
int previewed_lines(int last_index, const PreviewLayout& layout) {
  if (last_index < first_line_slot) return 0;
  return std::min(last_index - first_line_slot + 1, layout.lines);
}

// Reads the count line and the records of the lines previewed into tables of
// that many entries, and no more of the file than those lines. The tables are
// emptied when the file cannot be read. (Assigned, not cleared first, so their
// texts keep their storage from one preview to the next.)
ReadPreview read_preview(Program& program, const PreviewLayout& layout,
                         std::string_view listed_name, std::vector<std::string>& preview_text,
                         std::vector<FormatRecord>& preview_format) {
  const std::string file = message_file_name(listed_name);
  const size_t lines_shown = 1 + 2 * static_cast<size_t>(layout.lines);
  try {
    refuse_oversized_message_file(program.files, file);
    LineReader reader(read_file_lines(program.files, file, lines_shown, Lookup::working_only,
                                      largest_message_file_bytes));
    const int count = previewed_lines(parse_integer(reader.next_line()), layout);
    preview_text.assign(static_cast<size_t>(count), "");
    preview_format.assign(static_cast<size_t>(count), FormatRecord{});
    for (int k = 0; k < count; ++k) {
      if (layout.keys_while_reading) {
        if (auto key = take_waiting_key(program.platform)) return {std::move(key)};
      }
      read_line_record(reader, k, preview_text, preview_format);
    }
    return {};
  } catch (const DiskError&) {
    preview_text.clear();
    preview_format.clear();
    return {std::nullopt, true};
  }
}

}  // namespace

std::optional<std::string> show_preview(Program& program, const PreviewLayout& layout,
                                        std::string_view listed_name,
                                        std::vector<std::string>& preview_text,
                                        std::vector<FormatRecord>& preview_format) {
  ReadPreview read = read_preview(program, layout, listed_name, preview_text, preview_format);
  if (read.key) return read.key;

  Screen& screen = program.screen;
  fill_box(screen, layout.area, colours::black);
  if (read.unreadable) {
    draw_text_at(screen, layout.first_row, layout.column, unreadable_colour, colours::black,
                 unreadable_text);
    return std::nullopt;
  }
  for (size_t k = 0; k < preview_text.size(); ++k) {
    if (auto key = take_waiting_key(program.platform)) return key;
    const FormatRecord& format = preview_format[k];
    std::string text = preview_text[k].substr(0, line_positions);
    text.resize(static_cast<size_t>(line_positions), ' ');
    set_text_colours(screen, format[field::text_colour], format[field::screen_colour]);
    place_cursor(screen, layout.first_row + static_cast<int>(k), layout.column);
    draw_text(screen, text);
  }
  return std::nullopt;
}

}  // namespace msgshow
