// Delete in the change-message browser: the question in a strip under the
// panel, then the file deleted and the folder listed again.

#include <string>
#include <string_view>

#include "messages/delete_message.h"
#include "messages/message_browser.h"
#include "services/drawing/drawing.h"
#include "services/drawing/text_pieces.h"
#include "services/keys.h"
#include "shell/prompts.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

// Starts at y 329, one row below the browser picture's area, which ends at 328, so blanking the
// strip leaves the picture alone.
constexpr Rect prompt_strip{196, 329, 635, 355};
constexpr Colour strip_frame_colour = colours::light_cyan;
constexpr Cell question_cell{22, 26};
constexpr std::string_view question_text = "Are you sure you want to delete ";
constexpr Colour question_colour = colours::light_blue;
constexpr Colour name_colour = colours::white;
constexpr std::string_view return_text = "the list.";

}  // namespace

void delete_highlighted_message(Program& program) {
  Screen& screen = program.screen;
  // A copy, so the name stays the same through the question and the deletion.
  const std::string name = highlighted_name(program.state.browser);
  fill_box(screen, prompt_strip, colours::black);
  draw_box(screen, prompt_strip, strip_frame_colour);
  draw_pieces(screen, question_cell.row, question_cell.column,
              {{question_text, question_colour}, {name, name_colour}, {" ", name_colour}});
  draw_yes_no_hint(program);
  if (!wait_yes_no(program.platform)) {
    // On a no, only the strip was drawn over, so blanking it is enough and the browser carries on.
    fill_box(screen, prompt_strip, colours::black);
    return;
  }
  // The result is not needed: a failure has already been explained in its box, and either way the
  // folder is listed afresh.
  delete_message_file(program, name, return_text);
  // Must come before the new listing, which saves the screen under the panel again and would
  // otherwise save the old panel.
  restore_browser_backing(program);
  hand_over(enter_message_listing);
}

}  // namespace msgshow
