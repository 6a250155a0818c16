/*
 * Clears a widening run of boxes to black, draws the caller's two texts and some fixed wording
 * inside a frame, then waits for a key and hands over to the main menu.
 */
#include "messages/no_messages_notice.h"

#include "services/drawing/drawing.h"
#include "services/drawing/text_pieces.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

constexpr int cascade_steps = 11;
constexpr int cascade_spacing = 25;
constexpr int missing_indent = 8;
constexpr int press_indent = 5;

}  // namespace

void show_no_messages_notice(Program& program, const NoMessagesNotice& notice) {
  Screen& screen = program.screen;
  // k starts at 0, so the first box is cascade_first and the eleventh is 10 * 25 = 250 pixels
  // larger a side.
  for (int k = 0; k < cascade_steps; ++k) {
    fill_box(screen, spread_box(notice.cascade_first, cascade_spacing, k), colours::black);
  }
  fill_box(screen, notice.area, colours::black);
  draw_box(screen, notice.frame, colours::white);
  const int row = notice.origin.row;
  const int column = notice.origin.column;
  draw_pieces(screen, row, column + missing_indent, {{notice.missing_text, colours::light_blue}});
  draw_pieces(screen, row + 2, column, {{notice.purpose_text, colours::light_green}});
  draw_pieces(screen, row + 3, column,
              {{"and save a message using the ", colours::light_green},
               {"Create Message", colours::white},
               {" option", colours::light_green}});
  draw_pieces(screen, row + 4, column, {{"you find on the main menu.", colours::light_green}});
  draw_pieces(
      screen, row + 6, column + press_indent,
      {{"Press any key to return to the", colours::yellow}, {" Main Menu", colours::white}});
  // The notice stays up until a key arrives. hand_over must not return, since this function is
  // declared noreturn.
  program.platform.wait_key();
  hand_over(enter_main_menu);
}

}  // namespace msgshow
