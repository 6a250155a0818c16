// Enter in the change-message browser: the highlighted message is read into
// the document, made ready for the editor, and handed to it.

#include <string>
#include <string_view>

#include "messages/loaded_message_repair.h"
#include "messages/message_browser.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/rounding.h"
#include "services/text/text_helpers.h"
#include "shell/disk_guard.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

constexpr Rect loading_area{256, 157, 468, 210};
constexpr Rect loading_frame_outer{260, 160, 464, 206};
constexpr Rect loading_frame_inner{262, 162, 462, 204};
constexpr Colour loading_frame_colour = colours::white;
constexpr Cell loading_cell{12, 39};
constexpr std::string_view loading_text = "Loading Message";
constexpr Colour loading_colour = colours::light_cyan;

// The name at row 3: a blank field, then the name centred in 8 columns.
constexpr int name_row = 3;
constexpr int name_blank_column = 7;
constexpr std::string_view name_blank = "             ";
constexpr int name_first_column = 9;
constexpr int name_width = 8;
constexpr Colour name_colour = colours::white;

void draw_loading_box(Screen& screen) {
  fill_box(screen, loading_area, colours::black);
  draw_box(screen, loading_frame_outer, loading_frame_colour);
  draw_box(screen, loading_frame_inner, loading_frame_colour);
  draw_text_at(screen, loading_cell.row, loading_cell.column, loading_colour, colours::black,
               loading_text);
}

void draw_loaded_name(Screen& screen, std::string_view name) {
  draw_text_at(screen, name_row, name_blank_column, colours::black, colours::black, name_blank);
  const int offset =
      static_cast<int>(round_half_even((name_width - static_cast<int>(name.size())) / 2.0));
  draw_text_at(screen, name_row, name_first_column + offset, name_colour, colours::black, name);
}

}  // namespace

void load_highlighted_message(Program& program) {
  BrowserState& browser = program.state.browser;
  browser.preview_text.clear();
  browser.preview_format.clear();
  draw_loading_box(program.screen);

  // The reader fills the document only when the whole file has been read, so a
  // failed load leaves nothing half-filled for the editor.
  Document& document = program.state.document;
  clear_document(document);
  const std::string name(trim_blanks(highlighted_name(browser)));
  with_disk_guard(program, [&] { read_message_file(program.files, name, document); });
  repair_loaded_message(document);
  prepare_loaded_slots(document);

  draw_loaded_name(program.screen, name);
  program.state.editor.message_name = name;

  restore_browser_backing(program);
  browser.browser_upper_backing.clear();
  browser.browser_lower_backing.clear();
  hand_over(edit_loaded_message);
}

}  // namespace msgshow
