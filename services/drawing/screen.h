#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "services/drawing/changed_area.h"
#include "services/drawing/colours.h"
#include "services/drawing/screen_size.h"

namespace msgshow {

enum class DisplayMode : uint8_t { text, graphics };

// One character of the 80 by 25 text screen. colour is 0 to 31: 0 to 15 plain,
// 16 to 31 the same colours blinking; the background is always black.
struct TextCell {
  uint8_t character = ' ';
  uint8_t colour = colours::light_grey;
  friend bool operator==(const TextCell&, const TextCell&) = default;
};

// The program's display memory: the 640 by 480 indexed framebuffer, the 80 by 25
// text screen, and the state that text output shares. Drawing writes here
// directly; the platform backend shows whichever buffer `mode` selects.
struct Screen {
  DisplayMode mode = DisplayMode::text;
  std::array<uint8_t, screen_width * screen_height> pixels{};
  std::array<TextCell, text_columns * text_screen_rows> cells{};

  // Text cursor and colour pair of the graphics screen (cursor counted from 0).
  int cursor_column = 0;
  int cursor_row = 0;
  Colour foreground_colour = colours::light_grey;
  Colour background_colour = colours::black;

  // Cursor (counted from 0) and colour of the text screen.
  int text_cursor_row = 0;
  int text_cursor_column = 0;
  int text_colour = colours::light_grey;  // 0 to 31, as in a cell

  // Bumped by every drawing operation (once per call, not per pixel), so the
  // backend can tell whether there is anything new to show.
  uint64_t changes = 0;
  // The pixels changed since the window last showed the screen: of the
  // framebuffer, or of the text screen's picture (a cell is 8 by 16 pixels).
  // Drawing marks only what it changes, so a picture drawn again as it was
  // leaves nothing here.
  ChangedArea changed;
  // Bells rung by drawn text (character 7) that the backend has not sounded yet.
  int pending_bells = 0;

  uint8_t& pixel(int x, int y) { return pixels[static_cast<size_t>(y) * screen_width + x]; }
  uint8_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * screen_width + x]; }
  TextCell& cell(int row, int column) {
    return cells[static_cast<size_t>(row) * text_columns + column];
  }
  const TextCell& cell(int row, int column) const {
    return cells[static_cast<size_t>(row) * text_columns + column];
  }
};

}  // namespace msgshow
