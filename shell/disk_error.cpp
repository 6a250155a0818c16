#include <string_view>

#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/keys.h"
#include "shell/disk_guard.h"
#include "shell/error_box.h"
#include "shell/password_gate.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

constexpr Colour frame_colour = colours::light_cyan;

constexpr Cell first_line_cell{8, 5};
constexpr std::string_view first_line =
    "There has been a disk error.  There may not be enough disk space, a file";
constexpr Cell second_line_cell{9, 7};
constexpr std::string_view second_line =
    "may be missing or corrupted, or a drive may not be ready to be used.  ";
constexpr Colour message_colour = colours::light_blue;
// What the failure itself says when the general text is not enough (a
// read-only file), on the free row between the text and the prompt.
constexpr Cell notice_cell{10, 7};
constexpr Colour notice_colour = colours::white;
constexpr size_t longest_notice = 70;

constexpr Cell press_cell{11, 29};

}  // namespace

void show_disk_error_box(Program& program, std::string_view notice) {
  Screen& screen = program.screen;
  SavedArea error_backing = open_error_box(screen, frame_colour);
  draw_text_at(screen, first_line_cell.row, first_line_cell.column, message_colour, colours::black,
               first_line);
  draw_text_at(screen, second_line_cell.row, second_line_cell.column, message_colour,
               colours::black, second_line);
  if (!notice.empty())
    draw_text_at(screen, notice_cell.row, notice_cell.column, notice_colour, colours::black,
                 notice.substr(0, longest_notice));
  draw_press_prompt(screen, press_cell, "Enter", " To Continue");

  // A show with a password stays locked: the window's close request counts
  // as Enter, which opens the password gate rather than the menu.
  const bool locked = show_is_locked(program);
  for (;;) {
    const std::string key = program.platform.wait_key();
    if (key == keys::enter || (locked && key == close_request_key)) break;
  }
  error_backing.restore();
}

void recover_from_disk_error(Program& program, RecoveryForm form, std::string_view notice) {
  // At start-up the title is on the text screen; the box needs the graphics one.
  if (form == RecoveryForm::start_up) set_graphics_mode(program.screen);
  show_disk_error_box(program, notice);

  // The failed work was abandoned by the throw that brought us here: its files
  // closed as it unwound. Only the right password leads from a locked show to
  // the menu; otherwise the show starts again from its first message (and a
  // message that still fails brings this box back).
  if (show_is_locked(program) && !show_password_typed(program)) hand_over(start_show);
  hand_over(enter_main_menu);
}

}  // namespace msgshow
