#pragma once

#include "messages/document.h"
#include "services/drawing/screen.h"
#include "services/files/files.h"
#include "show/font_state.h"

namespace msgshow {

// The font file name of the font a message of this master_font is drawn in
// ("arial.F32" for 1 and for any number outside 1 to 4).
const char* font_file_name(int master_font);

// Loads the font file of `master_font` (HELV for a number outside 1 to 4) into
// font_data, allocating it if empty, and sets loaded_font to the font loaded
// and glyph_table_start. Throws DiskError when the file is missing or has a bad
// marker; loaded_font is then empty.
void load_font(FileLayer& files, int master_font, FontState& font);

// True when font_data already holds the font a message of this master_font is
// drawn in.
bool holds_font(const FontState& font, int master_font);

// Draws character `code` with its cell's left edge at x and its glyph origin at
// y0, y scaled by h, in the screen's foreground colour. Codes without an entry
// draw nothing, and nothing is read outside font_data.
void draw_glyph(Screen& screen, const FontState& font, int code, int x, int y0, int h);

}  // namespace msgshow
