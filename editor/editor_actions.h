#pragma once

#include "editor/editor_loop.h"
#include "shell/program.h"

namespace msgshow {

// The actions behind the editor's keys. Each gives the step the editor goes
// on with; an action that leaves the editor hands over instead.
using EditorAction = EditorStep (*)(Program& program);

// Typing (editor/typing.cpp): the character onto the current line, within its
// 32 positions; Backspace takes the last one back. A character a line cannot
// hold is refused with the beep (on a marker line it is ignored, as all
// typing is).
EditorStep type_character(Program& program, char typed);
EditorStep erase_last_character(Program& program);
EditorStep refuse_character(Program& program);

// Moving between lines (editor/line_moves.cpp).
EditorStep go_to_first_line(Program& program);
EditorStep go_up(Program& program);
EditorStep go_down(Program& program);
EditorStep go_ten_up(Program& program);
EditorStep go_ten_down(Program& program);
EditorStep go_to_last_line(Program& program);
// Insert and Delete move the lines below the current one; a new or freed line
// takes the master format.
EditorStep insert_line(Program& program);
EditorStep delete_line(Program& program);
// Moves the current line and those below it down one, leaving an empty line in
// its place; false (and a beep) when the last line holds text it would push out.
bool open_line_at_current(Program& program);

// The setting keys (editor/line_settings.cpp).
EditorStep next_justification(Program& program);
EditorStep next_text_colour(Program& program);
EditorStep next_screen_colour(Program& program);
EditorStep next_speed(Program& program);
EditorStep next_size(Program& program);
EditorStep toggle_underline(Program& program);
EditorStep toggle_blink(Program& program);
EditorStep next_font(Program& program);
EditorStep toggle_top(Program& program);
EditorStep toggle_bottom(Program& program);

// PAUSE and CLEAR SCREEN lines (editor/marker_keys.cpp, editor/pause_entry.cpp).
EditorStep pause_key(Program& program);
EditorStep clear_screen_key(Program& program);
// Once the status lines are drawn: the marker line asked for by pending_marker.
EditorStep make_pending_marker(Program& program);
// How the line that becomes a marker came: an empty line taken as it is, or a
// new line inserted before the one with text.
enum class MarkerLineOrigin { converted, inserted };
// The current line becomes a PAUSE line of the seconds the operator types. Esc
// cancels the entry: a converted line is back as it was, an inserted one goes
// again.
EditorStep enter_pause_line(Program& program, MarkerLineOrigin origin);
// The current line becomes a CLEAR SCREEN line.
EditorStep make_clear_screen_line(Program& program);
// The working copies of a line just made a marker: its colours, and a
// text_length past its 32 positions.
void set_marker_working_copies(Program& program);
inline constexpr int marker_text_length = 33;

// Leaving (editor/leaving.cpp): Esc, and Shift+F5 while changing a message.
EditorStep leave_editor(Program& program);
EditorStep leave_for_browser(Program& program);

// The other screens (editor/editor_keys.cpp, editor/full_preview.cpp).
EditorStep preview_whole_message(Program& program);

}  // namespace msgshow
