/*
 * Moves the current line through the message, and opens or removes a line at it. Moves change only
 * current_line, while insertion and deletion shift the lines below and leave current_line where it
 * is. Text and format sit in parallel arrays under the same slot, so each shift must move both.
 * The functions return go_to_line so that the window is drawn anew, except when an insertion is
 * refused.
 */
#include <algorithm>

#include "editor/editor_actions.h"
#include "editor/editor_screen.h"
#include "messages/marker_lines.h"
#include "messages/message_file.h"

namespace msgshow {
namespace {

constexpr int page_lines = 10;
// A cursor block can be left beside the window by a move; these cells are wiped.
constexpr Cell after_step_cell{21, after_line_column};
constexpr Cell after_page_cell{current_line_row, after_line_column};

// Moves the current line within the message's lines; true when it moved.
bool move_to(Program& program, int slot) {
  int& current = program.state.editor.current_line;
  // A move past either end stops at it: ten up from slot 12 asks for 2 and gets 7.
  const int target = std::clamp(slot, first_line_slot, last_line_slot);
  const bool moved = target != current;
  current = target;
  return moved;
}

EditorStep step_by(Program& program, int lines) {
  // At the first or last line nothing moves, so no cell is wiped; page_by wipes in either case.
  if (move_to(program, program.state.editor.current_line + lines)) {
    wipe_cell(program, after_step_cell.row, after_step_cell.column);
  }
  return EditorStep::go_to_line;
}

EditorStep page_by(Program& program, int lines) {
  move_to(program, program.state.editor.current_line + lines);
  wipe_cell(program, after_page_cell.row, after_page_cell.column);
  return EditorStep::go_to_line;
}

// An empty line with the master format's settings.
void empty_line_at(Document& document, int slot) {
  document.line_text[static_cast<size_t>(slot)].clear();
  document.line_format[static_cast<size_t>(slot)] = document.line_format[master_slot];
}

}  // namespace

EditorStep go_to_first_line(Program& program) {
  program.state.editor.current_line = first_line_slot;
  return EditorStep::go_to_line;
}

EditorStep go_up(Program& program) {
  return step_by(program, -1);
}

EditorStep go_down(Program& program) {
  return step_by(program, 1);
}

EditorStep go_ten_up(Program& program) {
  return page_by(program, -page_lines);
}

EditorStep go_ten_down(Program& program) {
  return page_by(program, page_lines);
}

// In a message with no used line the larger value keeps current_line from falling below the first
// slot.
EditorStep go_to_last_line(Program& program) {
  program.state.editor.current_line =
      std::max(first_line_slot, last_used_slot(program.state.document));
  return EditorStep::go_to_line;
}

bool open_line_at_current(Program& program) {
  Document& document = program.state.document;
  // The last line would be pushed out of the message: its text would be lost.
  if (!is_empty_line(document.line_text[last_line_slot])) {
    program.platform.beep();
    return false;
  }
  const int current = program.state.editor.current_line;
  // Runs from the bottom up so that each slot is read before it is overwritten. With the current
  // line at 1003, 1004 goes to 1005, then 1003 to 1004, and 1003 is left to be emptied.
  for (int slot = last_line_slot; slot > current; --slot) {
    document.line_text[static_cast<size_t>(slot)] =
        std::move(document.line_text[static_cast<size_t>(slot - 1)]);
    document.line_format[static_cast<size_t>(slot)] =
        document.line_format[static_cast<size_t>(slot - 1)];
  }
  empty_line_at(document, current);
  return true;
}

EditorStep insert_line(Program& program) {
  if (!open_line_at_current(program)) return EditorStep::wait_for_key;
  return EditorStep::go_to_line;
}

EditorStep delete_line(Program& program) {
  Document& document = program.state.document;
  // Runs downward, the reverse of insertion, for the same reason. On the last line the loop does
  // nothing and the line is only emptied.
  for (int slot = program.state.editor.current_line; slot < last_line_slot; ++slot) {
    document.line_text[static_cast<size_t>(slot)] =
        std::move(document.line_text[static_cast<size_t>(slot + 1)]);
    document.line_format[static_cast<size_t>(slot)] =
        document.line_format[static_cast<size_t>(slot + 1)];
  }
  // The last slot's text was moved out and its format copied up, so it must be reset or the old
  // format would stand twice.
  empty_line_at(document, last_line_slot);
  return EditorStep::go_to_line;
}

}  // namespace msgshow
