#include "editor/editor_actions.h"
#include "editor/editor_loop.h"
#include "editor/editor_screen.h"
#include "editor/save_dialog.h"
#include "messages/marker_lines.h"
#include "services/key_table.h"
#include "services/text/text_helpers.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

// A close request while the editor waits for a key comes as this key.
constexpr KeyCode close_request_code =
    KeyCode::scan(static_cast<unsigned char>(close_request_key[1]));
// A typed character that code page 437 cannot show comes as this key.
constexpr KeyCode uncoded_character_code =
    KeyCode::scan(static_cast<unsigned char>(uncoded_character_key[1]));
// Codes from here up are characters (box drawing, Greek, the degree sign...)
// that a line cannot hold; below 32 and 127 are control keys.
constexpr int first_untypeable_character = 176;

EditorStep ignore_key(Program&) {
  return EditorStep::wait_for_key;
}

EditorStep open_master_format(Program&) {
  hand_over(show_master_format);
}

// Shift+F9: the save dialog returns to the key loop without redrawing.
EditorStep save_message(Program& program) {
  open_save_dialog(program, AfterSave::editor);
  return EditorStep::wait_for_key;
}

constexpr KeyBinding<EditorAction> extended_keys[] = {
    {function_key(1), next_justification},
    {function_key(2), next_text_colour},
    {function_key(3), next_screen_colour},
    {function_key(4), next_speed},
    {function_key(5), next_size},
    {function_key(6), toggle_underline},
    {function_key(7), pause_key},
    {function_key(8), clear_screen_key},
    {function_key(9), toggle_blink},
    {function_key(10), next_font},
    {home_key, go_to_first_line},
    {up_key, go_up},
    {page_up_key, go_ten_up},
    {end_key, go_to_last_line},
    {down_key, go_down},
    {page_down_key, go_ten_down},
    {insert_key, insert_line},
    {delete_key, delete_line},
    {shift_function_key(5), leave_for_browser},
    {shift_function_key(6), toggle_top},
    {shift_function_key(7), toggle_bottom},
    {shift_function_key(8), open_master_format},
    {shift_function_key(9), save_message},
    {shift_function_key(10), preview_whole_message},
    {close_request_code, leave_editor},
    {uncoded_character_code, refuse_character},
};

// One-character keys that act on every line, marker lines included.
constexpr KeyBinding<EditorAction> line_keys[] = {
    {enter_key, go_down},
    {escape_key, leave_editor},
};

// Typing on a text line; a character past the typed range is refused, and
// the other control codes move to the next line like Enter.
EditorStep character_key(Program& program, const std::string& key) {
  if (on_marker_line(program)) return EditorStep::wait_for_key;
  const int code = first_char_code(key);
  if (key_code(key) == backspace_key) return erase_last_character(program);
  if (is_typeable(code)) return type_character(program, key[0]);
  if (code >= first_untypeable_character) return refuse_character(program);
  return go_down(program);
}

}  // namespace

EditorStep act_on_editor_key(Program& program, const std::string& key) {
  if (key.empty()) return EditorStep::wait_for_key;
  if (key.size() >= 2) return action_for(extended_keys, key, ignore_key)(program);
  if (const auto* binding = find_binding(line_keys, key)) return binding->action(program);
  return character_key(program, key);
}

}  // namespace msgshow
