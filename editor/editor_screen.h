#pragma once

#include <string>

#include "messages/document.h"
#include "services/drawing/colours.h"
#include "services/drawing/geometry.h"
#include "shell/program.h"

namespace msgshow {

// The text entry editor's screen: the status lines at the top, the line
// number, the window of fourteen lines with the current line in its middle
// row, and the preview area at the bottom.

inline constexpr Rect preview_area{0, 383, screen_width - 1, screen_height - 1};
inline constexpr int current_line_row = 15;
inline constexpr int window_column = 3;
inline constexpr int after_line_column = window_column + line_positions;  // column 35
inline constexpr char cursor_block = '\xdb';

// The current line's text and settings.
std::string& current_text(Program& program);
FormatRecord& current_format(Program& program);
// True on a PAUSE or CLEAR SCREEN line.
bool on_marker_line(Program& program);

// Stores the current line's layout (first_column, last_column, start_x and,
// while underlined, underline_end_x) from its text and settings, as the show
// and the writer take it. Marker lines keep their fixed settings.
void lay_out_current_line(Program& program);

// The fixed parts: the "Line" label, the status labels and the name.
void draw_editor_frame(Program& program);

// The window around the current line, the working copies of its settings,
// its number, and the preview area filled with its screen colour.
void draw_window_around_current_line(Program& program);

// Re-aligns the current line by its justify (left, centre or right) and
// clears its row for the redraw.
void realign_current_line(Program& program);

// The current line's row: 32 blanks in its colours, then the first
// text_length characters and the cursor block.
void draw_current_line_row(Program& program);

// The current line's row again, and a preview refresh asked for.
void redraw_current_line(Program& program);

// The names of the current line's settings and the message's font.
void draw_status_lines(Program& program);

// One blank in black at a cell, wiping a cursor block left behind.
void wipe_cell(Program& program, int row, int column);

void fill_preview_area(Program& program, Colour colour);

// The row between the status lines and the line number that tells the
// recovery copy cannot be written, while that holds; blanked otherwise.
void draw_recovery_copy_notice(Program& program);

}  // namespace msgshow
