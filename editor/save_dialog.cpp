// The save dialog: asks for the message's name, asks before an existing
// message of that name is replaced, writes the message file, and closes to
// the main menu, the change-message browser or back to the editor.

#include "editor/save_dialog.h"

#include <array>
#include <string>
#include <string_view>

#include "editor/recovery_copy.h"
#include "editor/shown_name.h"
#include "messages/message_file.h"
#include "messages/name_list.h"
#include "services/drawing.h"
#include "services/image.h"
#include "services/key_table.h"
#include "services/keys.h"
#include "services/rounding.h"
#include "services/text_entry.h"
#include "services/text_helpers.h"
#include "shell/disk_guard.h"
#include "shell/prompts.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

constexpr Rect dialog_area{317, 77, 639, 358};
constexpr Rect dialog_inside{318, 78, 638, 357};

// The opening effect: seven boxes growing around (478, 217).
constexpr int opening_boxes = 7;
constexpr int opening_step = 25;
constexpr Rect first_opening_box{478, 238, 478, 197};
constexpr int opening_inset = 2;

constexpr int white = 15;
constexpr int light_cyan = 11;
constexpr int green = 2;
constexpr int red = 4;
constexpr int light_red = 12;

constexpr Cell heading_cell{7, 54};
constexpr std::string_view heading = " SAVE MESSAGE ";
constexpr Cell help_cell{9, 42};
constexpr std::array<std::string_view, 8> help_lines{
    "Enter a name for this message.  The   ", "name must contain at least 1, but no  ",
    "more than 8 characters.  You can use  ", "any number or letter on the keyboard, ",
    "as well as the symbols (-), (_), (!), ", "(@), (#), and (&). If you have decided",
    "not to save the message, press Escape ", "to exit back to the editing screen.   ",
};
constexpr Cell title_cell{18, 53};
constexpr std::string_view title_heading = " MESSAGE TITLE ";
constexpr Rect title_box_upper{414, 270, 537, 287};
constexpr Rect title_box_lower{414, 287, 537, 304};

constexpr Cell name_cell{19, 56};
constexpr char name_cursor = '\xdb';
constexpr size_t name_capacity = 8;

// The two rows under the name where the question and the saving line go.
constexpr Cell question_cell{21, 42};
constexpr Cell answer_cell{22, 42};
constexpr std::string_view question_blank = "                                      ";
constexpr std::string_view exists_text = "A Message By That Name Already Exists.";
constexpr std::string_view replace_text = "  Replace The Message? ";

constexpr int saving_row = 21;
constexpr int saving_first_column = 33;
constexpr int saving_centring_width = 36;
constexpr std::string_view saving_text = " SAVING MESSAGE ";

enum class Answer { replace, keep, leave };

EditorState& editor(Program& program) {
  return program.state.editor;
}

void draw_opening_effect(Screen& screen) {
  for (int k = 0; k < opening_boxes; ++k) {
    const Rect box = spread_box(first_opening_box, opening_step, k);
    fill_box(screen, box, 0);
    draw_box(screen, box, white);
    draw_box(screen,
             {box.x1 + opening_inset, box.y1 + opening_inset, box.x2 - opening_inset,
              box.y2 - opening_inset},
             white);
  }
}

void draw_dialog(Screen& screen) {
  draw_opening_effect(screen);
  fill_box(screen, dialog_inside, 0);
  draw_box(screen, dialog_area, white);
  draw_text_at(screen, heading_cell.row, heading_cell.column, light_cyan, red, heading);
  for (size_t i = 0; i < help_lines.size(); ++i) {
    draw_text_at(screen, help_cell.row + static_cast<int>(i), help_cell.column, white, red,
                 help_lines[i]);
  }
  draw_text_at(screen, title_cell.row, title_cell.column, light_cyan, red, title_heading);
  draw_box(screen, title_box_upper, white);
  draw_box(screen, title_box_lower, white);
}

// The name and the cursor block after it.
void draw_name(Screen& screen, std::string_view name) {
  std::string shown(name);
  shown += name_cursor;
  draw_text_at(screen, name_cell.row, name_cell.column, white, red, shown);
}

void blank_question_rows(Screen& screen) {
  draw_text_at(screen, question_cell.row, question_cell.column, 0, 0, question_blank);
  draw_text_at(screen, answer_cell.row, answer_cell.column, 0, 0, question_blank);
}

// The file layer matches names the DOS way, so an existing demo.m32 is DEMO's.
bool message_file_exists(Program& program, std::string_view name) {
  return file_exists(program.files, message_file_name(name));
}

Answer ask_replace(Program& program) {
  Screen& screen = program.screen;
  draw_text_at(screen, question_cell.row, question_cell.column, white, light_red, exists_text);
  draw_text_at(screen, answer_cell.row, answer_cell.column, light_cyan, light_red, replace_text);
  draw_yes_no_hint(program);
  for (;;) {
    const std::string key = upper_case(program.platform.wait_key());
    if (key == "Y") return Answer::replace;
    if (key == "N") return Answer::keep;
    if (key == keys::escape) return Answer::leave;
  }
}

void draw_saving_line(Screen& screen, std::string_view name) {
  const int offset = static_cast<int>(
      round_half_even((saving_centring_width - static_cast<int>(name.size())) / 2.0));
  draw_text_at(screen, saving_row, saving_first_column + offset, white, green, saving_text);
  std::string shown(name);
  shown += ' ';
  set_text_colours(screen, light_cyan, green);
  draw_text(screen, shown);
}

// The former name back, and no leaving after the dialog.
void leave_unsaved(Program& program) {
  EditorState& e = editor(program);
  e.message_name = e.name_before_dialog;
  e.browse_after_save = 0;
  e.exit_after_save = 0;
}

// Writes the message file. A failure shows the disk-error box and goes back to
// the editor with the message, the former name and the current line as they
// were; the file layer leaves any former file of that name untouched.
void save_message(Program& program) {
  EditorState& e = editor(program);
  draw_saving_line(program.screen, e.message_name);
  try {
    write_message_file(program.files, e.message_name, program.state.document);
  } catch (const DiskError& failure) {
    show_disk_error_box(program, failure.notice);
    leave_unsaved(program);
    hand_over(resume_editor);
  }
  note_message_saved(program);
}

// Closing after a save or Esc: to the main menu, to the browser's listing, or
// back to the editor's key loop with the name shown after "NAME:".
void close_dialog(Program& program, SavedArea& saved) {
  EditorState& e = editor(program);
  if (e.exit_after_save == 1) hand_over(enter_main_menu);
  saved.restore();
  draw_shown_name(program);
  if (e.browse_after_save == 1) {
    e.browse_after_save = 0;
    forget_recovery_copy(program);
    hand_over(enter_message_listing);
  }
}

// The name being typed, kept in message_name and entry_count as it changes.
struct NameEntry {
  Program& program;
  TextEntry name{name_capacity, is_message_name_character};

  // Takes the text as the name without drawing it.
  void set(std::string_view text) {
    name.clear();
    for (char c : text) name.append(c);
    store();
  }
  void store() {
    program.state.editor.message_name = std::string(name.text());
    program.state.editor.entry_count = static_cast<int>(name.length());
  }
  void kept() {
    store();
    draw_name(program.screen, name.text());
  }
};

// What a key leaves the dialog to do.
enum class NameStep { go_on, close };

NameStep leave(NameEntry& entry, const std::string&) {
  leave_unsaved(entry.program);
  return NameStep::close;
}

// Enter: the name in capitals, the question when its file exists, the save.
NameStep confirm(NameEntry& entry, const std::string&) {
  Program& program = entry.program;
  EditorState& e = editor(program);
  if (entry.name.empty()) return NameStep::go_on;
  e.message_name = upper_case(entry.name.text());
  if (message_file_exists(program, e.message_name)) {
    const Answer answer = ask_replace(program);
    if (answer == Answer::leave) return leave(entry, {});  // Esc is no answer
    e.replace_answer = answer == Answer::replace ? 1 : 2;
    blank_question_rows(program.screen);
    if (answer == Answer::keep) {
      // The entry goes on with the name as it now stands, in capitals; the
      // screen shows it so from the next key on.
      entry.set(std::string(e.message_name));
      return NameStep::go_on;
    }
  }
  save_message(program);
  return NameStep::close;
}

// Backspace: the last character goes, and a blank wipes the old cursor block.
NameStep rub_out(NameEntry& entry, const std::string&) {
  if (!entry.name.rub_out()) return NameStep::go_on;
  entry.kept();
  set_text_colours(entry.program.screen, 0, 0);
  draw_text(entry.program.screen, " ");
  return NameStep::go_on;
}

// Any other key: a character a name can hold is added while there is room;
// extended keys and all else are ignored.
NameStep type(NameEntry& entry, const std::string& key) {
  if (key.size() == 1 && entry.name.append(key[0])) entry.kept();
  return NameStep::go_on;
}

using NameKey = KeyBinding<NameStep (*)(NameEntry&, const std::string&)>;

constexpr std::array<NameKey, 3> name_keys{{
    {escape_key, leave},
    {enter_key, confirm},
    {backspace_key, rub_out},
}};

// The name entry, the replace question and the save; returns when the dialog
// is to close.
void run_name_entry(Program& program) {
  NameEntry entry{program};
  entry.set(trim_blanks(editor(program).message_name));
  draw_name(program.screen, entry.name.text());
  for (;;) {
    const std::string key = program.platform.wait_key();
    blank_question_rows(program.screen);
    if (action_for(name_keys, key, type)(entry, key) == NameStep::close) return;
  }
}

}  // namespace

void open_save_dialog(Program& program) {
  EditorState& e = editor(program);
  e.name_before_dialog = e.message_name;
  SavedArea saved(program.screen, dialog_area);
  draw_dialog(program.screen);
  run_name_entry(program);
  close_dialog(program, saved);
}

}  // namespace msgshow
