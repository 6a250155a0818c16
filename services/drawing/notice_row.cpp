/*
 * Hides a notice by drawing as many blanks as the text has bytes, so hiding needs the text that
 * was shown.
 */
#include "services/drawing/notice_row.h"

#include <string>

#include "services/drawing/drawing.h"

namespace msgshow {

void draw_notice_row(Screen& screen, Cell cell, int colour, std::string_view text, bool shown) {
  const std::string drawn = shown ? std::string(text) : std::string(text.size(), ' ');
  draw_text_at(screen, cell.row, cell.column, colour, colours::black, drawn);
}

}  // namespace msgshow
