#pragma once

#include <string_view>

#include "services/drawing/colours.h"
#include "services/drawing/screen.h"

namespace msgshow {

// Switches to the 80 by 25 text screen and clears it.
void set_text_mode(Screen& screen);

// Clears the text screen (blanks in colour 7) and homes its cursor.
void clear_text_screen(Screen& screen);

// Colour for text written afterwards: 0 to 15, or 16 to 31 for blinking.
void set_text_screen_colour(Screen& screen, int colour);

// Places the text-screen cursor at a row (1 to 25) and column (1 to 80).
void locate_text_cursor(Screen& screen, int row, int column);

// Writes text at the cursor; past column 80 it continues on the next row, and
// below row 25 the screen scrolls up.
void write_text_screen(Screen& screen, std::string_view text);

}  // namespace msgshow
