#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "services/drawing/colours.h"
#include "services/drawing/screen.h"

namespace msgshow {

// A piece of a line of text and its colour; the background is black.
struct TextPiece {
  std::string_view text;
  Colour colour = colours::white;
};

// Draws the pieces one after another from the cursor.
void draw_pieces(Screen& screen, std::span<const TextPiece> pieces);

// Draws the pieces one after another from the cell (row and column from 1).
void draw_pieces(Screen& screen, int row, int column, std::initializer_list<TextPiece> pieces);

}  // namespace msgshow
