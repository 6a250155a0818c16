// The save dialog: asks for the message's name, asks before an existing
// message of that name is replaced, writes the message file, and closes to
// the main menu, the change-message browser or back to the editor.

#include "editor/save_dialog.h"

#include <string>
#include <string_view>

#include "editor/recovery_copy.h"
#include "editor/shown_name.h"
#include "messages/message_file.h"
#include "messages/name_list.h"
#include "services/drawing/image.h"
#include "services/text/text_helpers.h"
#include "shell/disk_guard.h"
#include "shell/name_dialog.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

constexpr NameDialogTexts message_texts{
    {7, 54},
    " SAVE MESSAGE ",
    {"Enter a name for this message.  The   ", "name must contain at least 1, but no  ",
     "more than 8 characters.  You can use  ", "any number or letter on the keyboard, ",
     "as well as the symbols (-), (_), (!), ", "(@), (#), and (&). If you have decided",
     "not to save the message, press Escape ", "to exit back to the editing screen.   "},
    {18, 53},
    " MESSAGE TITLE ",
    "A Message By That Name Already Exists.",
    "  Replace The Message? ",
    " SAVING MESSAGE ",
};

EditorState& editor(Program& program) {
  return program.state.editor;
}

// The file layer matches names the DOS way, so an existing demo.m32 is DEMO's.
bool message_file_exists(Program& program, std::string_view name) {
  return file_exists(program.files, message_file_name(name));
}

// The name being typed is kept in message_name and entry_count as it changes.
void keep_typed_name(Program& program, std::string_view name) {
  program.state.editor.message_name = std::string(name);
  program.state.editor.entry_count = static_cast<int>(name.size());
}

void keep_answer(Program& program, bool replace) {
  program.state.editor.replace_answer = replace ? ReplaceAnswer::replace : ReplaceAnswer::keep;
}

constexpr NameDialogHooks message_hooks{message_file_exists, keep_typed_name, keep_answer};

// The former name back.
void leave_unsaved(Program& program) {
  EditorState& e = editor(program);
  e.message_name = e.name_before_dialog;
}

// Writes the message file. A failure shows the disk-error box and goes back to
// the editor with the message, the former name and the current line as they
// were; the file layer leaves any former file of that name untouched.
void save_message(Program& program) {
  EditorState& e = editor(program);
  draw_saving_line(program.screen, message_texts, e.message_name);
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
void close_dialog(Program& program, SavedArea& saved, AfterSave after_save) {
  if (after_save == AfterSave::main_menu) hand_over(enter_main_menu);
  saved.restore();
  draw_shown_name(program);
  if (after_save == AfterSave::browser) {
    forget_recovery_copy(program);
    hand_over(enter_message_listing);
  }
}

}  // namespace

void open_save_dialog(Program& program, AfterSave after_save) {
  EditorState& e = editor(program);
  e.name_before_dialog = e.message_name;
  SavedArea saved(program.screen, name_dialog_area);
  draw_name_dialog(program.screen, message_texts);
  const std::optional<std::string> name =
      take_name(program, message_texts, message_hooks, trim_blanks(e.message_name));
  if (name) {
    e.message_name = *name;
    save_message(program);
  } else {
    leave_unsaved(program);
    after_save = AfterSave::editor;
  }
  close_dialog(program, saved, after_save);
}

}  // namespace msgshow
