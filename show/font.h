#pragma once

#include "messages/document.h"
#include "services/files.h"
#include "services/screen.h"
#include "show/font_state.h"

namespace msgshow {

// The font file name of a font number 1 to 4 ("arial.F32" ...); empty otherwise.
const char* font_file_name(int font_number);

// Loads the font file of `master_font` into font_data (allocating it if empty)
// and sets loaded_font and glyph_table_start. A number other than 1 to 4 loads
// HELV (loaded_font still names the number asked for, so it is not read again
// for the next message). Throws DiskError when the file is missing or has a
// bad marker.
void load_font(FileLayer& files, int master_font, FontState& font);

// Draws character `code` with its cell's left edge at x and its glyph origin at
// y0, y scaled by h, in the screen's foreground colour. Codes without an entry
// draw nothing, and nothing is read outside font_data.
void draw_glyph(Screen& screen, const FontState& font, int code, int x, int y0, int h);

}  // namespace msgshow
