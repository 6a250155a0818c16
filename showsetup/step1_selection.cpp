// Step 1: the messages of the folder in a window of four columns, marks for the
// show, a preview of the highlighted message, deletion, and the ways on.

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "companions/command_line.h"
#include "messages/delete_message.h"
#include "messages/listed_messages.h"
#include "messages/more_messages_notice.h"
#include "messages/name_list.h"
#include "messages/no_messages_notice.h"
#include "messages/preview_rows.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "services/rounding.h"
#include "shell/screens.h"
#include "showsetup/step1_dialogs.h"
#include "showsetup/step_keys.h"

namespace msgshow {

namespace {

// The companion that paints the art of all the set-up screens.
constexpr std::string_view show_setup_art_command = "vgasho32.EXE /W00 /VGA /DIS";

// The window: 40 slots, 4 columns of 10; slot s shows name list_top_index + s.
constexpr int last_slot = 39;
constexpr int rows_per_column = 10;
constexpr int last_window_column = 3;
constexpr int list_first_row = 12;
constexpr int list_first_column = 38;
constexpr int column_spacing = 11;
// End puts the last name at most this slot, ten past the window, from which
// the cycle scrolls it into the last slot.
constexpr int end_slot = 49;

// The mark of slot (j, r): a small box just left of its name.
constexpr int mark_x = 286;
constexpr int mark_width = 7;
constexpr int mark_column_spacing = 88;
constexpr int mark_y = 176;  // of the first row
constexpr int mark_row_spacing = 16;
constexpr int mark_height = 14;
constexpr Colour mark_colour = colours::light_blue;
constexpr Colour unmarked_colour = colours::black;

// The names in white on black, the highlighted one in black on light cyan.
constexpr Colour name_colour = colours::white, name_background = colours::black;
constexpr Colour cursor_colour = colours::black, cursor_background = colours::light_cyan;

// The preview of the highlighted message: lines 1 to 22 from row 8; keys are
// looked at while its records are read too.
constexpr PreviewLayout preview_layout{22, 8, 3, {16, 110, 272, 462}, true};

constexpr NoMessagesNotice no_messages_notice{{350, 320, 288, 98},
                                              {97, 67, 544, 347},
                                              {97, 67, 544, 348},
                                              {9, 16},
                                              "I cannot find any messages to show.",
                                              "In order to show a message, you must first enter"};

// Above the list, in the names' first column: the row that tells when the
// folder holds more messages than the list keeps.
constexpr Cell more_messages_cell{10, 38};

constexpr Rect step2_area{0, 72, 639, 479};

// What a key leaves to do: run the whole drawing cycle, redraw marks and
// preview, or just wait for the next key.
enum class Next { redraw, marks, wait };

SelectionState& selection(Program& program) {
  return program.state.selection;
}

int cursor_index(const SelectionState& s) {
  return s.list_top_index + s.list_cursor_slot;
}

int name_count(const SelectionState& s) {
  return static_cast<int>(s.message_names.size());
}

// Columns 0 to this one are drawn: N / 10 rounded, at most the last column.
int last_drawn_column(const SelectionState& s) {
  return std::min<int>(round_half_even(name_count(s) / 10.0), last_window_column);
}

Cell slot_cell(int slot) {
  const int j = slot / rows_per_column;
  const int r = slot % rows_per_column;
  return {list_first_row + r, list_first_column + column_spacing * j};
}

void draw_slot(Program& program, int slot) {
  const SelectionState& s = selection(program);
  const Cell cell = slot_cell(slot);
  place_cursor(program.screen, cell.row, cell.column);
  draw_text(program.screen, shown_name(s.message_names, s.list_top_index + slot));
}

// Builds the list from the folder, marks none and puts the cursor on the first
// name; an empty folder ends in the notice.
void build_list(Program& program) {
  SelectionState& s = selection(program);
  CollectedNames collected = list_messages(program, no_messages_notice, more_messages_cell);
  s.message_names = std::move(collected.names);
  s.message_selected.assign(s.message_names.size(), false);
  s.more_messages_exist = collected.more_exist;
  s.list_cursor_slot = 0;
  s.list_top_index = 0;
  s.select_all_state = false;
}

// Step 1 of the cycle: the names of the window; a waiting key abandons it.
std::optional<std::string> draw_window(Program& program) {
  set_text_colours(program.screen, name_colour, name_background);
  const int columns = last_drawn_column(selection(program));
  for (int slot = 0; slot < (columns + 1) * rows_per_column; ++slot) {
    if (auto key = take_waiting_key(program.platform)) return key;
    draw_slot(program, slot);
  }
  return std::nullopt;
}

void draw_marks(Program& program) {
  const SelectionState& s = selection(program);
  const int columns = last_drawn_column(s);
  for (int j = 0; j <= columns; ++j) {
    for (int r = 0; r < rows_per_column; ++r) {
      const int index = s.list_top_index + rows_per_column * j + r;
      const bool marked =
          index < static_cast<int>(s.message_selected.size()) && s.message_selected[index];
      const int x = mark_x + mark_column_spacing * j;
      const int y = mark_y + mark_row_spacing * r;
      fill_box(program.screen, {x, y, x + mark_width, y + mark_height},
               marked ? mark_colour : unmarked_colour);
    }
  }
}

// Steps 5 to 7 of the cycle: marks, preview, then the next key.
std::string draw_marks_and_preview(Program& program) {
  draw_marks(program);
  SelectionState& s = selection(program);
  if (auto key = show_preview(program, preview_layout, shown_name(s.message_names, cursor_index(s)),
                              s.preview_text, s.preview_format))
    return *key;
  return program.platform.wait_key();
}

// The whole drawing cycle; returns the key to handle.
std::string draw_cycle(Program& program) {
  SelectionState& s = selection(program);
  for (;;) {
    if (auto key = draw_window(program)) return *key;
    if (auto key = take_waiting_key(program.platform)) return *key;
    if (s.list_cursor_slot <= last_slot) break;
    --s.list_cursor_slot;
    ++s.list_top_index;
  }
  if (auto key = take_waiting_key(program.platform)) return *key;
  set_text_colours(program.screen, cursor_colour, cursor_background);
  draw_slot(program, s.list_cursor_slot);
  return draw_marks_and_preview(program);
}

Next move_down(Program& program) {
  SelectionState& s = selection(program);
  ++s.list_cursor_slot;
  if (cursor_index(s) == name_count(s)) --s.list_cursor_slot;
  return Next::redraw;
}

Next move_up(Program& program) {
  SelectionState& s = selection(program);
  --s.list_cursor_slot;
  if (s.list_cursor_slot == -1) {
    if (s.list_top_index > 0) --s.list_top_index;
    s.list_cursor_slot = 0;
  }
  return Next::redraw;
}

Next move_right(Program& program) {
  SelectionState& s = selection(program);
  s.list_cursor_slot += rows_per_column;
  const int last_index = name_count(s) - 1;
  if (cursor_index(s) > last_index) s.list_cursor_slot = last_index - s.list_top_index;
  return Next::redraw;
}

Next move_left(Program& program) {
  SelectionState& s = selection(program);
  s.list_cursor_slot -= rows_per_column;
  if (s.list_cursor_slot < 0 && s.list_top_index > 0) {
    s.list_cursor_slot = 0;
    s.list_top_index -= rows_per_column;
  }
  if (s.list_top_index < 0) {
    s.list_top_index = 0;
    s.list_cursor_slot = 0;
  }
  if (s.list_cursor_slot < 0) s.list_cursor_slot = 0;
  return Next::redraw;
}

Next move_home(Program& program) {
  SelectionState& s = selection(program);
  s.list_cursor_slot = 0;
  s.list_top_index = 0;
  return Next::redraw;
}

Next move_end(Program& program) {
  SelectionState& s = selection(program);
  const int last_index = name_count(s) - 1;
  s.list_cursor_slot = std::min(last_index, end_slot);
  s.list_top_index = last_index - s.list_cursor_slot;
  return Next::redraw;
}

Next delete_message(Program& program) {
  SelectionState& s = selection(program);
  const std::string name = shown_name(s.message_names, cursor_index(s));
  if (!confirm_deletion(program, name)) return Next::wait;
  delete_message_file(program, name, "Step 1.");
  build_list(program);
  return Next::redraw;
}

Next toggle_all_marks(Program& program) {
  SelectionState& s = selection(program);
  s.select_all_state = !s.select_all_state;
  s.message_selected.assign(s.message_selected.size(), s.select_all_state);
  return Next::marks;
}

Next toggle_mark(Program& program) {
  SelectionState& s = selection(program);
  s.message_selected[cursor_index(s)].flip();
  return Next::marks;
}

Next quick_show(Program&) {
  hand_over(start_quick_show);
}

Next leave(Program&) {
  hand_over(enter_main_menu);
}

// Enter: the marked names, in list order, become the show's names.
Next collect_marks(Program& program) {
  SelectionState& s = selection(program);
  ShowSettings& show = program.state.show;
  s.preview_text.clear();
  s.preview_format.clear();
  show.show_names.clear();
  for (size_t index = 0; index < s.message_names.size(); ++index)
    if (s.message_selected[index]) show.show_names.push_back(s.message_names[index]);
  if (show.show_names.empty()) {
    show_no_marks_dialog(program);
    return Next::wait;
  }
  fill_box(program.screen, step2_area, colours::black);
  hand_over(enter_show_order);
}

using SelectionKey = KeyBinding<Next (*)(Program&)>;

// Every key not in the table moves the cursor down.
constexpr std::array<SelectionKey, 14> selection_keys{{
    {down_key, move_down},
    {up_key, move_up},
    {right_key, move_right},
    {page_down_key, move_right},
    {left_key, move_left},
    {page_up_key, move_left},
    {home_key, move_home},
    {end_key, move_end},
    {delete_key, delete_message},
    {function_key(1), toggle_all_marks},
    {function_key(10), quick_show},
    {enter_key, collect_marks},
    {escape_key, leave},
    {space_key, toggle_mark},
}};

[[noreturn]] void browse(Program& program) {
  Next next = Next::redraw;
  for (;;) {
    std::string key;
    switch (next) {
      case Next::redraw:
        key = draw_cycle(program);
        break;
      case Next::marks:
        key = draw_marks_and_preview(program);
        break;
      case Next::wait:
        key = program.platform.wait_key();
        break;
    }
    next = action_for(selection_keys, key, move_down)(program);
  }
}

void paint_art(Program& program) {
  clear_screen(program.screen);
  run_command_line(program.platform, program.screen, program.files, show_setup_art_command);
}

}  // namespace

void start_show_selection(Program& program) {
  set_graphics_mode(program.screen);
  paint_art(program);
  build_list(program);
  browse(program);
}

void return_to_show_selection(Program& program) {
  paint_art(program);
  draw_more_messages_notice(program.screen, more_messages_cell,
                            selection(program).more_messages_exist);
  browse(program);
}

}  // namespace msgshow
