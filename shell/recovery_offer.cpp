// Before the main menu, when the editor left a copy of unsaved changes: the
// message's name and when it was last changed, and the choice to open it in
// the editor or to throw it away. A damaged copy is never opened: it is
// reported and set aside.

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "editor/format_vocabulary.h"
#include "messages/loaded_message_repair.h"
#include "messages/recovery_file.h"
#include "services/drawing/drawing.h"
#include "services/drawing/text_pieces.h"
#include "services/keys.h"
#include "shell/disk_guard.h"
#include "shell/error_box.h"
#include "shell/prompts.h"
#include "shell/screens.h"
#include "show/font_state.h"

namespace msgshow {
namespace {

constexpr Colour frame_colour = colours::white;
constexpr Colour text_colour = colours::light_cyan;
constexpr Colour value_colour = colours::white;

constexpr Cell first_line_cell{8, 5};
constexpr Cell second_line_cell{9, 5};
constexpr Cell question_cell{11, 5};
constexpr Cell press_cell{11, 29};

constexpr std::string_view unsaved_text =
    "A message was left unsaved when the program last stopped.";
constexpr std::string_view name_label = "Message: ";
constexpr std::string_view time_label = "     Last changed: ";
constexpr std::string_view open_question = "Open It In The Editor? ";
constexpr std::string_view throw_question = "Throw It Away For Good? ";
// Has to cover the longer question and the hint drawn behind it: 24 + 13 = 37 characters.
constexpr std::string_view question_blank = "                                        ";

constexpr std::string_view damaged_text =
    "The copy of a message left unsaved is damaged and cannot be opened.";
constexpr std::string_view kept_as_text = "It is kept in the working folder as ";
constexpr std::string_view not_moved_text = "It stays in the working folder as ";

// The local date and time, as "05-01-2024 14:03".
std::string date_and_time(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  // A four-digit year gives 16 characters, so with the closing zero 17 of the 32 bytes are used.
  char text[32] = {};
  std::strftime(text, sizeof text, "%m-%d-%Y %H:%M", &local);
  return text;
}

// Asks the question on its row of the box; true for "Y".
bool ask(Program& program, std::string_view question) {
  Screen& screen = program.screen;
  // Both questions share this row and can be asked again in turn. Without the wipe, the end of the
  // longer one and its hint would stay visible behind the shorter one.
  draw_text_at(screen, question_cell.row, question_cell.column, colours::black, colours::black,
               question_blank);
  draw_text_at(screen, question_cell.row, question_cell.column, text_colour, colours::black,
               question);
  // The hint goes wherever the cursor is, so nothing that moves the cursor may come between the
  // question and this call.
  draw_yes_no_hint(program);
  return wait_yes_no(program.platform);
}

[[noreturn]] void report_damaged_copy(Program& program) {
  Screen& screen = program.screen;
  std::string where;
  std::string_view kept = kept_as_text;
  // A failed move is caught here, so the damage is still reported, with the file under the name it
  // already has, and the user still gets to the menu.
  try {
    where = set_recovery_file_aside(program.files);
  } catch (const DiskError&) {
    where = recovery_file_name;
    kept = not_moved_text;
  }
  SavedArea box = open_error_box(screen, frame_colour);
  draw_text_at(screen, first_line_cell.row, first_line_cell.column, text_colour, colours::black,
               damaged_text);
  draw_pieces(screen, second_line_cell.row, second_line_cell.column,
              {{kept, text_colour}, {where, value_colour}});
  draw_press_prompt(screen, press_cell, "Enter", " To Continue");
  while (program.platform.wait_key() != keys::enter) {
  }
  hand_over(enter_main_menu);
}

// The recovered message in the document and the editor's hand-over, as the
// browser leaves a message it has loaded.
[[noreturn]] void open_in_editor(Program& program, RecoveredMessage& copy) {
  ProgramState& state = program.state;
  // The document is moved, not copied: after this line only the other fields of the copy may be
  // read.
  state.document = std::move(copy.document);
  repair_loaded_message(state.document);
  prepare_loaded_slots(state.document);
  state.font.font_data.assign(font_data_values, 0);
  // The editor's fields have to be filled before the hand-over, because nothing after that call
  // runs.
  state.editor.message_name = copy.message_name;
  state.editor.editing_existing = copy.editing_existing;
  state.editor.current_line = copy.current_line;
  hand_over(open_recovered_message);
}

}  // namespace

void offer_recovered_message(Program& program) {
  Screen& screen = program.screen;
  // The start-up comes here with the title still on the text screen, so the mode changes before
  // either box is drawn.
  set_graphics_mode(screen);
  RecoveredMessage copy;
  try {
    copy = read_recovery_file(program.files);
  } catch (const DiskError&) {
    // This does not return, so the code below runs only with a copy that was read without an
    // error.
    report_damaged_copy(program);
  }

  SavedArea box = open_error_box(screen, frame_colour);
  draw_text_at(screen, first_line_cell.row, first_line_cell.column, text_colour, colours::black,
               unsaved_text);
  const std::optional<std::time_t> changed = recovery_file_time(program.files);
  // Without a file time both the label and the value are empty pieces, and the line shows just the
  // message's name.
  const std::string when = changed ? date_and_time(*changed) : std::string();
  draw_pieces(screen, second_line_cell.row, second_line_cell.column,
              {{name_label, text_colour},
               {copy.message_name.empty() ? unnamed_text : std::string_view(copy.message_name),
                value_colour},
               {changed ? time_label : std::string_view(), text_colour},
               {when, value_colour}});
  // Only a Y leaves the loop. N to both questions brings the first one back, so refusing does not
  // delete the copy; N and then Y goes on to the removal.
  for (;;) {
    if (ask(program, open_question)) open_in_editor(program, copy);
    if (ask(program, throw_question)) break;
  }
  // The file goes before the menu opens, because the start-up makes this offer whenever it finds
  // one.
  with_disk_guard(program, [&] { remove_recovery_file(program.files); });
  hand_over(enter_main_menu);
}

}  // namespace msgshow
