/*
 * Draws the change-message browser's background by running its picture command on a cleared
 * graphics screen, then hands over to the listing, which draws on top.
 */
#include "companions/command_line.h"
#include "services/drawing/drawing.h"
#include "shell/screens.h"

namespace msgshow {
namespace {
constexpr std::string_view browser_art_command = "change32.EXE /W00 /VGA /DIS";
}

void change_messages(Program& program) {
  set_graphics_mode(program.screen);
  clear_screen(program.screen);
  run_command_line(program.platform, program.screen, program.files, browser_art_command);
  hand_over(enter_message_listing);
}

}  // namespace msgshow
