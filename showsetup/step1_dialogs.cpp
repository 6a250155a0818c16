#include "showsetup/step1_dialogs.h"

#include "services/drawing.h"
#include "services/image.h"
#include "services/keys.h"
#include "services/text_pieces.h"
#include "shell/prompts.h"
#include "shell/screens.h"

namespace msgshow {

namespace {

// The notice for an empty folder: a shrinking cascade of black boxes, then a framed box.
constexpr int cascade_steps = 11;
constexpr int cascade_spacing = 25;
constexpr Rect cascade_first{350, 320, 288, 98};
constexpr Rect notice_area{97, 67, 544, 347};
constexpr Rect notice_frame{97, 67, 544, 348};

// The deletion question.
constexpr Rect deletion_area{61, 141, 560, 224};
constexpr Rect deletion_frame{66, 146, 555, 219};
constexpr std::string_view deletion_question = "Are you sure you want to delete ";
constexpr std::string_view deletion_warning =
    "(You will have to reselect the messages if you choose ";

// The box for a message that could not be deleted, and the no-marks dialog.
constexpr Rect message_area{61, 141, 560, 261};
constexpr Rect message_frame{66, 146, 555, 256};
constexpr std::string_view could_not_delete = "Could not delete ";

constexpr std::string_view no_marks_text = "You haven't selected any messages!  ";

}  // namespace

void show_no_messages_notice(Program& program) {
  Screen& screen = program.screen;
  for (int k = 0; k < cascade_steps; ++k) {
    const int d = cascade_spacing * k;
    fill_box(
        screen,
        {cascade_first.x1 - d, cascade_first.y1 - d, cascade_first.x2 + d, cascade_first.y2 + d},
        0);
  }
  fill_box(screen, notice_area, 0);
  draw_box(screen, notice_frame, 15);
  draw_pieces(screen, 9, 24, {{"I cannot find any messages to show.", 9}});
  draw_pieces(screen, 11, 16, {{"In order to show a message, you must first enter", 10}});
  draw_pieces(screen, 12, 16,
              {{"and save a message using the ", 10}, {"Create Message", 15}, {" option", 10}});
  draw_pieces(screen, 13, 16, {{"you find on the main menu.", 10}});
  draw_pieces(screen, 15, 21, {{"Press any key to return to the", 14}, {" Main Menu", 15}});
  program.platform.wait_key();
  hand_over(enter_main_menu);
}

bool confirm_deletion(Program& program, std::string_view listed_name) {
  Screen& screen = program.screen;
  SavedArea saved = open_dialog_box(screen, deletion_area, deletion_frame, 15);
  draw_pieces(screen, 11, 13, {{deletion_question, 9}, {listed_name, 15}, {" ", 15}});
  draw_yes_no_hint(program);
  draw_pieces(screen, 13, 11, {{deletion_warning, 9}, {"Yes", 14}, {")", 9}});
  const bool yes = wait_yes_no(program.platform);
  saved.restore();
  return yes;
}

void show_deletion_failed(Program& program, std::string_view file_name, std::string_view reason) {
  Screen& screen = program.screen;
  SavedArea saved = open_dialog_box(screen, message_area, message_frame, 15);
  draw_pieces(screen, 11, 10, {{could_not_delete, 9}, {file_name, 15}});
  draw_pieces(screen, 13, 10, {{reason, 10}});
  draw_pieces(screen, 15, 23, {{"Press any key to return to ", 15}, {"Step 1.", 11}});
  program.platform.wait_key();
  saved.restore();
}

void show_no_marks_dialog(Program& program) {
  Screen& screen = program.screen;
  SavedArea saved = open_dialog_box(screen, message_area, message_frame, 15);
  draw_pieces(screen, 11, 10, {{no_marks_text, 9}, {"You must select at least", 10}});
  draw_pieces(screen, 13, 10,
              {{"one message.  ", 10},
               {"Use the ", 14},
               {"SPACEBAR", 15},
               {" to Select/Unselect messages.", 14}});
  draw_pieces(screen, 15, 23, {{"Press any key to return to ", 15}, {"Step 1.", 11}});
  program.platform.wait_key();
  saved.restore();
}

}  // namespace msgshow
