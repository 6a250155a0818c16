/*
 * Draws pieces of text in their own colours on black, each starting where the one before left the
 * cursor. The last piece's colours stay set afterwards.
 */
#include "services/drawing/text_pieces.h"

#include "services/drawing/drawing.h"

namespace msgshow {

void draw_pieces(Screen& screen, std::span<const TextPiece> pieces) {
  for (const TextPiece& piece : pieces) {
    set_text_colours(screen, piece.colour, colours::black);
    draw_text(screen, piece.text);
  }
}

void draw_pieces(Screen& screen, int row, int column, std::initializer_list<TextPiece> pieces) {
  place_cursor(screen, row, column);
  draw_pieces(screen, std::span<const TextPiece>(pieces.begin(), pieces.size()));
}

}  // namespace msgshow
