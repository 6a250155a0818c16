/*
 * Handles the two ways out of the editor, to the main menu and to the message listing. Both put
 * the save-first question, then open the save dialog, hand over to the next screen or go on
 * waiting for a key. The recovery copy is dropped only where the editor is left without saving.
 */
#include <algorithm>
#include <string_view>

#include "editor/editor_actions.h"
#include "editor/recovery_copy.h"
#include "editor/save_dialog.h"
#include "messages/marker_lines.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/text/text_helpers.h"
#include "shell/prompts.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

constexpr Rect question_area{46, 160, 587, 206};
constexpr Colour question_frame_colour = colours::white;

enum class Answer { save, leave, stay };

struct AnswerKey {
  std::string_view key;  // upper-cased
  Answer answer;
};
constexpr AnswerKey answer_keys[] = {
    {"Y", Answer::save},
    {"N", Answer::leave},
    {"C", Answer::stay},
    {"\x1b", Answer::stay},
};

// The save-first question in its box; the screen under the box comes back.
// Other keys are dropped.
Answer ask_save_first(Program& program) {
  // Keeps the screen under the box, which is put back before the answer is returned, so whatever
  // follows draws on a screen without the question.
  SavedArea under_question =
      open_dialog_box(program.screen, question_area, question_area, question_frame_colour);
  draw_save_first_prompt(program);
  for (;;) {
    const std::string key = upper_case(program.platform.wait_key());
    for (const AnswerKey& answer : answer_keys) {
      if (answer.key != key) continue;
      under_question.restore();
      return answer.answer;
    }
  }
}

// The slots from first_line_slot to last_line_slot count, the last one included, hence the + 1 for
// the end iterator. The search stops at the first line that is not empty.
bool message_has_text(const Document& document) {
  const auto first = document.line_text.begin() + first_line_slot;
  const auto last = document.line_text.begin() + last_line_slot + 1;
  return std::any_of(first, last, [](const std::string& text) { return !is_empty_line(text); });
}

// Asks the question; "Y" saves first (the dialog then leads on as
// `after_save` says), "N" leaves at once for `leave_to`.
EditorStep save_first_then(Program& program, AfterSave after_save, Entry leave_to) {
  switch (ask_save_first(program)) {
    case Answer::save:
      open_save_dialog(program, after_save);
      break;
    case Answer::leave:
      // Has to come before hand_over: the code counts on control not coming back from there, since
      // a return would run on into the stay case.
      forget_recovery_copy(program);
      hand_over(leave_to);
    case Answer::stay:
      break;
  }
  return EditorStep::wait_for_key;
}

}  // namespace

// A message without text leaves without a question. Here too hand_over must not return, or the
// question would be asked after all.
EditorStep leave_editor(Program& program) {
  if (!message_has_text(program.state.document)) {
    forget_recovery_copy(program);
    hand_over(enter_main_menu);
  }
  return save_first_then(program, AfterSave::main_menu, enter_main_menu);
}

// Does nothing for a message that did not come from the browser. Unlike leave_editor, it asks even
// when every line is empty.
EditorStep leave_for_browser(Program& program) {
  if (!program.state.editor.editing_existing) return EditorStep::wait_for_key;
  return save_first_then(program, AfterSave::browser, enter_message_listing);
}

}  // namespace msgshow
