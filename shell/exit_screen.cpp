#include "services/drawing/text_screen.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "shell/title_file.h"

namespace msgshow {
namespace {

constexpr Colour exit_text_colour = colours::yellow;
constexpr Colour final_text_colour = colours::white;

}  // namespace

void show_exit_screen(Program& program) {
  Screen& screen = program.screen;
  program.platform.set_close_request(CloseRequest::ends_program);
  set_text_mode(screen);
  set_text_screen_colour(screen, exit_text_colour);

  // No guard is armed here: a title file that cannot be read ends the program.
  TitleFile title(program.files);
  title.skip_lines(title_screen_lines);
  title.show_lines(screen, exit_screen_lines);

  while (program.platform.wait_key() != keys::escape) {
  }
  clear_text_screen(screen);
  set_text_screen_colour(screen, final_text_colour);
  throw ProgramExit{0};
}

}  // namespace msgshow
