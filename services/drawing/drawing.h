#pragma once

#include <string_view>

#include "services/drawing/colours.h"
#include "services/drawing/geometry.h"
#include "services/drawing/screen.h"

namespace msgshow {

// Switches to the 640 by 480 graphics screen: every pixel 0, text cursor at the
// top-left cell.
void set_graphics_mode(Screen& screen);

// Sets the colour pair of graphics text; each value is taken modulo 16.
void set_text_colours(Screen& screen, int foreground, int background);

// Places the text cursor at a row and column counted from 1.
void place_cursor(Screen& screen, int row, int column);

// Sets one pixel; points off the screen are ignored.
void plot_pixel(Screen& screen, int x, int y, int colour);

// Draws a line in the foreground colour, both end points included: one pixel
// for each step along the longer axis, the other coordinate stepping by the
// midpoint rule, a tie stepping it.
void draw_line(Screen& screen, int x1, int y1, int x2, int y2);

// Draws text at the cursor in the current colours and moves the cursor;
// carriage return, line feed, backspace, tab and bell move it instead. A new
// line on the last row scrolls the screen up by one text row.
void draw_text(Screen& screen, std::string_view text);

// set_text_colours, place_cursor and draw_text in one call.
void draw_text_at(Screen& screen, int row, int column, int foreground, int background,
                  std::string_view text);

// Draws a number with its one leading blank (or minus sign) so that its last
// digit lands in `last_column` of the row; the blank wipes a longer old value.
void draw_number_ending_at(Screen& screen, int row, int last_column, long long value,
                           int foreground, int background);

// Fills the whole graphics screen with colour 0; cursor and colours unchanged.
void clear_screen(Screen& screen);

// Filled box and box outline; corners in any order, clipped to the screen.
void fill_box(Screen& screen, Rect box, int colour);
void draw_box(Screen& screen, Rect box, int colour);

// Circle outline of the given radius, clipped to the screen or to `clip`.
void draw_circle(Screen& screen, int centre_x, int centre_y, int radius, int colour);
void draw_circle(Screen& screen, int centre_x, int centre_y, int radius, int colour, Rect clip);

// Moves the text cells of rows top..bottom and columns left..right (counted
// from 0) up by `lines` text rows and fills the rows freed at the bottom with
// the colour; `lines` 0 fills the whole window.
void scroll_text_window(Screen& screen, int lines, int colour, int top, int left, int bottom,
                        int right);

// Draws every character of the text as its glyph at the cursor, control codes
// included (a line's text is shown as it is stored), and moves the cursor.
void draw_glyphs(Screen& screen, std::string_view text);

}  // namespace msgshow
