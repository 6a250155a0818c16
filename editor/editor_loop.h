#pragma once

#include <string>

#include "shell/program.h"

namespace msgshow {

// Where the editor goes on after an action. Each step leads to the next one
// down, ending at a key: the window around the current line, the current
// line re-aligned, the current line redrawn, the status lines (which also turn
// a pending marker line into one), the preview cleared and drawn, the preview
// drawn over the old one, or no drawing at all.
enum class EditorStep {
  go_to_line,
  realign_line,
  redraw_line,
  status_lines,
  refresh_preview,
  draw_preview,
  wait_for_key,
};

// The editor's key loop from the given step: draws, takes a key, acts on it,
// until an action hands over to another screen.
[[noreturn]] void run_editor(Program& program, EditorStep first);

// Draws from the step on until a key is taken, and gives that key. A key found
// while the preview is drawn ends the drawing at once.
std::string editor_key_after(Program& program, EditorStep step);

// Acts on one key of the editor; gives the step to go on with.
EditorStep act_on_editor_key(Program& program, const std::string& key);

}  // namespace msgshow
