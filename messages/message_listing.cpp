// The change-message browser's listing: the saved messages in a scrolling
// column on the right with the highlighted one in the middle row, a preview of
// its first lines in the Entry Window on the left, and its keys.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "messages/browser_picture.h"
#include "messages/listed_messages.h"
#include "messages/message_browser.h"
#include "messages/message_file.h"
#include "messages/name_list.h"
#include "messages/no_messages_notice.h"
#include "messages/preview_rows.h"
#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/drawing/text_pieces.h"
#include "services/key_table.h"
#include "services/text/text_helpers.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

constexpr int backing_values = 15801;  // indexes 0 to 15800

constexpr Rect key_area{0, 383, 639, 479};
constexpr Rect upper_backing{192, 77, 639, 217};
constexpr Rect lower_backing{192, 218, 639, 358};
constexpr Rect panel_inside{292, 77, 639, 357};
constexpr Rect panel_frame{292, 77, 639, 358};
constexpr Rect panel_corner{195, 78, 292, 120};
constexpr Rect name_column_frame{535, 82, 634, 315};
constexpr Colour panel_frame_colour = colours::white;
constexpr Colour name_column_colour = colours::light_cyan;

constexpr Colour instruction_colour = colours::light_green;
constexpr Colour highlight_word_colour = colours::white;

// The column: six names above the highlighted one, six below.
constexpr int names_around = 6;
constexpr int cursor_row = 13;
constexpr int column_first_column = 69;
constexpr Colour name_colour = colours::white;
constexpr Colour cursor_foreground = colours::light_cyan;
constexpr Colour cursor_background = colours::light_red;

// The preview in the Entry Window: lines 1 to 14 at rows 9 to 22, read without
// looking at the keys.
constexpr PreviewLayout preview_layout{14, 9, 3, {16, 128, 280, 351}, false};

// The notice for a folder without messages.
constexpr NoMessagesNotice no_messages_notice{{445, 329, 428, 107},
                                              {192, 77, 639, 357},
                                              {192, 77, 639, 358},
                                              {7, 27},
                                              "I cannot find any messages to edit.",
                                              "In order to change a message, you must first enter"};

// Under the panel, in the column of its texts: the row that tells when the
// folder holds more messages than the list keeps. It lies in the editor's line
// preview, which the listing clears and the editor covers.
constexpr Cell more_messages_cell{25, 39};

// How far Page Up and Page Down move.
constexpr int page_step = 15;

// What a key leaves to do: run the drawing cycle, or wait for the next key.
enum class Next { redraw, wait };

BrowserState& browser(Program& program) {
  return program.state.browser;
}

// The names of the folder's messages, and the row that tells when more exist;
// an empty folder ends in the notice and the main menu.
void build_name_column(Program& program) {
  BrowserState& b = browser(program);
  CollectedNames collected = list_messages(program, no_messages_notice, more_messages_cell);
  b.message_names = std::move(collected.names);
  b.more_messages_exist = collected.more_exist;
}

void save_backing(Program& program) {
  BrowserState& b = browser(program);
  b.browser_upper_backing.assign(backing_values, 0);
  b.browser_lower_backing.assign(backing_values, 0);
  capture_image(program.screen, upper_backing, b.browser_upper_backing, 0);
  capture_image(program.screen, lower_backing, b.browser_lower_backing, 0);
}

// The picture of the panel; the browser works without it.
void draw_panel_picture(Program& program) {
  std::vector<int16_t> buffer(browser_picture::buffer_values);
  try {
    load_bitmap_file(program.files, browser_picture::file, buffer);
  } catch (const DiskError&) {
    return;
  }
  put_image(program.screen, browser_picture::x, browser_picture::y, buffer, 0,
            PutMode::exclusive_or);
}

void draw_panel(Program& program) {
  Screen& screen = program.screen;
  fill_box(screen, panel_inside, colours::black);
  draw_box(screen, panel_frame, panel_frame_colour);
  fill_box(screen, panel_corner, colours::black);
  draw_pieces(screen, 6, 28, {{"Please select a message from the list", instruction_colour}});
  draw_pieces(screen, 7, 28, {{"that appears in the box on the right.", instruction_colour}});
  draw_pieces(screen, 9, 39, {{"A preview of the first 14", instruction_colour}});
  draw_pieces(screen, 10, 39, {{"lines of each message", instruction_colour}});
  draw_pieces(screen, 11, 39,
              {{"appears in the ", instruction_colour}, {"Entry Window", highlight_word_colour}});
  draw_pieces(screen, 12, 39, {{"in the box on the left.", instruction_colour}});
  draw_panel_picture(program);
  draw_box(screen, name_column_frame, name_column_colour);
}

void draw_column_row(Program& program, int row, int index) {
  const BrowserState& b = browser(program);
  place_cursor(program.screen, row, column_first_column);
  draw_text(program.screen, " " + shown_name(b.message_names, index) + " ");
}

// Thirteen rows around the highlighted name, which sits in the middle row;
// rows beyond either end of the list are blank.
void draw_column(Program& program) {
  const int cursor = browser(program).browser_cursor;
  set_text_colours(program.screen, name_colour, colours::black);
  for (int d = names_around; d >= 1; --d) draw_column_row(program, cursor_row - d, cursor - d);
  set_text_colours(program.screen, cursor_foreground, cursor_background);
  draw_column_row(program, cursor_row, cursor);
  set_text_colours(program.screen, name_colour, colours::black);
  for (int d = 1; d <= names_around; ++d) draw_column_row(program, cursor_row + d, cursor + d);
}

// The drawing cycle; returns the key to handle.
std::string draw_cycle(Program& program) {
  if (auto key = take_waiting_key(program.platform)) return *key;
  draw_column(program);
  BrowserState& b = browser(program);
  if (auto key = show_preview(program, preview_layout, highlighted_name(b), b.preview_text,
                              b.preview_format)) {
    return *key;
  }
  return program.platform.wait_key();
}

Next move_to(Program& program, int index) {
  BrowserState& b = browser(program);
  b.browser_cursor = std::clamp(index, 0, static_cast<int>(b.message_names.size()) - 1);
  return Next::redraw;
}

Next move_down(Program& program) {
  return move_to(program, browser(program).browser_cursor + 1);
}
Next move_up(Program& program) {
  return move_to(program, browser(program).browser_cursor - 1);
}
Next page_down(Program& program) {
  return move_to(program, browser(program).browser_cursor + page_step);
}
Next page_up(Program& program) {
  return move_to(program, browser(program).browser_cursor - page_step);
}
Next first_name(Program& program) {
  return move_to(program, 0);
}
Next last_name(Program& program) {
  return move_to(program, static_cast<int>(browser(program).message_names.size()) - 1);
}

Next load(Program& program) {
  load_highlighted_message(program);
}

Next leave(Program&) {
  hand_over(enter_main_menu);
}

Next delete_message(Program& program) {
  delete_highlighted_message(program);
  return Next::wait;
}

using BrowserKey = KeyBinding<Next (*)(Program&)>;

// Every key not in the table moves the cursor down.
constexpr std::array<BrowserKey, 9> browser_keys{{
    {enter_key, load},
    {escape_key, leave},
    {page_down_key, page_down},
    {page_up_key, page_up},
    {home_key, first_name},
    {end_key, last_name},
    {down_key, move_down},
    {up_key, move_up},
    {delete_key, delete_message},
}};

[[noreturn]] void browse(Program& program) {
  Next next = Next::redraw;
  for (;;) {
    const std::string key =
        next == Next::redraw ? draw_cycle(program) : program.platform.wait_key();
    next = action_for(browser_keys, key, move_down)(program);
  }
}

}  // namespace

std::string highlighted_name(const BrowserState& b) {
  return shown_name(b.message_names, b.browser_cursor);
}

void restore_browser_backing(Program& program) {
  const BrowserState& b = browser(program);
  fill_box(program.screen, {upper_backing.x1, upper_backing.y1, lower_backing.x2, lower_backing.y2},
           colours::black);
  put_image(program.screen, upper_backing.x1, upper_backing.y1, b.browser_upper_backing, 0,
            PutMode::exclusive_or);
  put_image(program.screen, lower_backing.x1, lower_backing.y1, b.browser_lower_backing, 0,
            PutMode::exclusive_or);
}

void enter_message_listing(Program& program) {
  program.platform.set_close_request(CloseRequest::ends_program);  // the editor drops it
  fill_box(program.screen, key_area, colours::black);
  build_name_column(program);
  save_backing(program);
  draw_panel(program);
  browser(program).browser_cursor = 0;
  browse(program);
}

}  // namespace msgshow
