/*
 * Shows the two dialogs of Step 1, the deletion question and the reminder that nothing is marked.
 * Both follow the same path: open a box that keeps the screen beneath it, draw the text, wait for
 * a key, put the screen back. Neither changes the list or the marks; acting on the answer is left
 * to the caller.
 */
#include "showsetup/step1_dialogs.h"

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/drawing/text_pieces.h"
#include "services/keys.h"
#include "shell/prompts.h"

namespace msgshow {

namespace {

constexpr Colour frame_colour = colours::white;
constexpr Colour question_colour = colours::light_blue;
constexpr Colour name_colour = colours::white;
constexpr Colour advice_colour = colours::light_green;
constexpr Colour hint_colour = colours::yellow;
constexpr Colour key_colour = colours::white;
constexpr Colour step_colour = colours::light_cyan;

// The deletion question.
constexpr Rect deletion_area{61, 141, 560, 224};
// Five pixels inside the saved area on each side, so the frame is covered by the restore.
constexpr Rect deletion_frame{66, 146, 555, 219};
constexpr std::string_view deletion_question = "Are you sure you want to delete ";
constexpr std::string_view deletion_warning =
    "(You will have to reselect the messages if you choose ";

// The no-marks dialog.
constexpr Rect message_area{61, 141, 560, 261};
// Taller than the deletion box because of its third text line: with 16-pixel rows, row 15 starts
// at y = 224, where the other area ends.
constexpr Rect message_frame{66, 146, 555, 256};

constexpr std::string_view no_marks_text = "You haven't selected any messages!  ";

}  // namespace

bool confirm_deletion(Program& program, std::string_view listed_name) {
  Screen& screen = program.screen;
  SavedArea saved = open_dialog_box(screen, deletion_area, deletion_frame, frame_colour);
  draw_pieces(
      screen, 11, 13,
      {{deletion_question, question_colour}, {listed_name, name_colour}, {" ", name_colour}});
  // Takes no position of its own, so it stays directly after the question and before row 13 is
  // drawn.
  draw_yes_no_hint(program);
  draw_pieces(screen, 13, 11,
              {{deletion_warning, question_colour}, {"Yes", hint_colour}, {")", question_colour}});
  const bool yes = wait_yes_no(program.platform);
  saved.restore();
  return yes;
}

void show_no_marks_dialog(Program& program) {
  Screen& screen = program.screen;
  SavedArea saved = open_dialog_box(screen, message_area, message_frame, frame_colour);
  draw_pieces(screen, 11, 10,
              {{no_marks_text, question_colour}, {"You must select at least", advice_colour}});
  draw_pieces(screen, 13, 10,
              {{"one message.  ", advice_colour},
               {"Use the ", hint_colour},
               {"SPACEBAR", key_colour},
               {" to Select/Unselect messages.", hint_colour}});
  draw_pieces(screen, 15, 23,
              {{"Press any key to return to ", key_colour}, {"Step 1.", step_colour}});
  // The key's value is dropped, so it does not also act as a Step 1 command.
  program.platform.wait_key();
  saved.restore();
}

}  // namespace msgshow
