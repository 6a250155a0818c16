#include "services/drawing/text_screen.h"

#include <algorithm>

namespace msgshow {
namespace {

constexpr TextCell blank_cell{' ', colours::light_grey};

void scroll_text_screen_up(Screen& screen) {
  std::copy(screen.cells.begin() + text_columns, screen.cells.end(), screen.cells.begin());
  std::fill(screen.cells.end() - text_columns, screen.cells.end(), blank_cell);
  screen.changed.mark_all();
}

}  // namespace

void set_text_mode(Screen& screen) {
  screen.mode = DisplayMode::text;
  clear_text_screen(screen);
}

void clear_text_screen(Screen& screen) {
  screen.cells.fill(blank_cell);
  screen.changed.mark_all();
  screen.text_cursor_row = 0;
  screen.text_cursor_column = 0;
  ++screen.changes;
}

void set_text_screen_colour(Screen& screen, int colour) {
  screen.text_colour = colour & 31;
}

// Rows and columns outside the screen are brought to its nearest edge.
void locate_text_cursor(Screen& screen, int row, int column) {
  screen.text_cursor_row = std::clamp(row - 1, 0, text_screen_rows - 1);
  screen.text_cursor_column = std::clamp(column - 1, 0, text_columns - 1);
}

// The cursor may rest just past column 80 after the last cell of a row is
// written; the move to the next row (and any scroll) happens only when the next
// character comes, so filling the bottom-right cell does not scroll the screen.
void write_text_screen(Screen& screen, std::string_view text) {
  screen.text_cursor_row = std::clamp(screen.text_cursor_row, 0, text_screen_rows - 1);
  screen.text_cursor_column = std::clamp(screen.text_cursor_column, 0, text_columns);
  const auto colour = static_cast<uint8_t>(screen.text_colour & 31);
  for (char ch : text) {
    if (screen.text_cursor_column >= text_columns) {
      screen.text_cursor_column = 0;
      if (screen.text_cursor_row == text_screen_rows - 1)
        scroll_text_screen_up(screen);
      else
        ++screen.text_cursor_row;
    }
    // A cell written as it was is not marked.
    TextCell& cell = screen.cell(screen.text_cursor_row, screen.text_cursor_column);
    const TextCell written{static_cast<uint8_t>(ch), colour};
    if (cell != written) {
      cell = written;
      const int x = screen.text_cursor_column * cell_width;
      const int y = screen.text_cursor_row * cell_height;
      screen.changed.mark({x, y, x + cell_width - 1, y + cell_height - 1});
    }
    ++screen.text_cursor_column;
  }
  ++screen.changes;
}

}  // namespace msgshow
