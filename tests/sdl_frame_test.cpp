/*
 * Checks how a Screen becomes a 32-bit picture, in graphics and in text, and when blinking text is
 * shown. The tests fill a Screen, convert it into a buffer with a known filling, and compare each
 * pixel with standard_palette and cp437_glyphs. The blink phase is worked out from seconds by
 * blink_visible and handed to the text conversion as a plain bool, so pictures and timing are
 * tested apart. text_colour_numbers is checked against convert_text, which must give the same
 * picture once the palette is applied.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "services/drawing/glyphs.h"
#include "services/platform/sdl/frame.h"

namespace msgshow {
namespace {

constexpr uint32_t black = 0xFF000000;
// Fills the buffers beforehand, so a write past the end of a row shows up as a changed value.
constexpr uint32_t padding = 0x12345678;

TEST(FrameConversion, GraphicsPixelsTakeThePaletteAndRespectThePitch) {
  auto screen = std::make_unique<Screen>();
  for (int y = 0; y < screen_height; ++y) {
    // The diagonal pattern uses all sixteen colours and makes neighbours differ both across and
    // down, so a shift by one pixel or one row is caught.
    for (int x = 0; x < screen_width; ++x) screen->pixel(x, y) = static_cast<uint8_t>((x + y) % 16);
  }
  screen->pixel(5, 7) = 0x1C;  // a stray value reads its low four bits
  // The pitch counts pixels, not bytes. With three spare pixels a row, a conversion that stepped
  // by the width would already be three pixels off in row 1.
  const int pitch = screen_width + 3;
  std::vector<uint32_t> picture(static_cast<size_t>(pitch) * screen_height, padding);
  // Both row numbers are included, hence screen_height - 1.
  convert_graphics_rows(*screen, 0, screen_height - 1, picture.data(), pitch);

  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      const uint32_t expected = standard_palette[screen->pixel(x, y) & 15];
      ASSERT_EQ(picture[static_cast<size_t>(y) * pitch + x], expected) << x << "," << y;
    }
    for (int x = screen_width; x < pitch; ++x) {
      ASSERT_EQ(picture[static_cast<size_t>(y) * pitch + x], padding) << "row " << y;
    }
  }
  // The stray 0x1C was put at x 5, y 7; its low four bits are 12.
  EXPECT_EQ(picture[7 * pitch + 5], standard_palette[12]);
}

// The picture of a text screen, and a reader for one of its cells.
struct TextPicture {
  explicit TextPicture(int pitch_) : pitch(pitch_) {
    pixels.assign(static_cast<size_t>(pitch) * text_picture_height, padding);
  }
  uint32_t at(int row, int column, int glyph_row, int bit) const {
    const int y = row * cell_height + glyph_row;
    const int x = column * cell_width + bit;
    return pixels[static_cast<size_t>(y) * pitch + x];
  }
  int pitch;
  std::vector<uint32_t> pixels;
};

// Whether cell (row, column) shows `character` in `ink` on black.
void expect_glyph(const TextPicture& picture, int row, int column, uint8_t character,
                  uint32_t ink) {
  for (int glyph_row = 0; glyph_row < cell_height; ++glyph_row) {
    for (int bit = 0; bit < cell_width; ++bit) {
      // The highest bit of a glyph row is its leftmost pixel: bit 0 tests 0x80, bit 7 tests 0x01.
      const bool set = cp437_glyphs[character][glyph_row] & (0x80 >> bit);
      // A failed ASSERT leaves this helper only; the test that called it goes on with its next
      // cell.
      ASSERT_EQ(picture.at(row, column, glyph_row, bit), set ? ink : black)
          << "cell " << row << "," << column << " glyph row " << glyph_row << " bit " << bit;
    }
  }
}

TEST(FrameConversion, TextCellsAreGlyphsInTheirColourOnBlack) {
  auto screen = std::make_unique<Screen>();
  screen->cell(0, 0) = {'A', 14};
  screen->cell(24, 79) = {0xDB, 1};  // the full block, bottom right
  screen->cell(12, 40) = {0xB1, 4};
  TextPicture picture(text_picture_width + 5);
  // False says that no cell blinks: the colours used here are all below 16.
  EXPECT_FALSE(convert_text(*screen, true, picture.pixels.data(), picture.pitch));

  expect_glyph(picture, 0, 0, 'A', standard_palette[14]);
  expect_glyph(picture, 24, 79, 0xDB, standard_palette[1]);
  expect_glyph(picture, 12, 40, 0xB1, standard_palette[4]);
  expect_glyph(picture, 3, 3, ' ', standard_palette[7]);
  for (int y = 0; y < text_picture_height; ++y) {
    ASSERT_EQ(picture.pixels[static_cast<size_t>(y) * picture.pitch + text_picture_width], padding);
  }
}

TEST(FrameConversion, ColoursFrom16BlinkAndOnlyThemDependOnThePhase) {
  auto screen = std::make_unique<Screen>();
  // Adding 16 makes a colour blink; the ink itself is still 12, the same as the steady cell beside
  // it.
  screen->cell(2, 3) = {'X', 16 + 12};
  screen->cell(2, 4) = {'Y', 12};
  for (bool on : {true, false}) {
    TextPicture picture(text_picture_width);
    // The result is true in the hidden phase too: it tells that the screen has blinking cells, not
    // that they can be seen now.
    EXPECT_TRUE(convert_text(*screen, on, picture.pixels.data(), picture.pitch));
    expect_glyph(picture, 2, 3, 'X', on ? standard_palette[12] : black);
    expect_glyph(picture, 2, 4, 'Y', standard_palette[12]);
  }
}

TEST(Blink, ShowsSixteenFramesOf70HzThenHidesSixteen) {
  const double frame = 1.0 / 70;
  // The times lie a tenth of a frame to either side of a change, so rounding cannot tip them over.
  // 48.1 frames is in the fourth half period, a hidden one.
  const std::pair<double, bool> cases[] = {
      {0, true},
      {15.9 * frame, true},
      {16.1 * frame, false},
      {31.9 * frame, false},
      {32.1 * frame, true},
      {48.1 * frame, false},
      {700.0 * 16 * frame + 0.001, true},  // 700 half periods in: an even count
  };
  for (auto [seconds, visible] : cases) EXPECT_EQ(blink_visible(seconds), visible) << seconds;
}

TEST(Blink, TheNextChangeIsWhereTheVisibilityFlips) {
  const double half_period = 16.0 / 70;
  // The values include a change itself, half_period, where the answer must be the next change and
  // not zero.
  for (double seconds : {0.0, 0.001, 0.1, half_period - 0.001, half_period, 5.0, 1000.3}) {
    const double to_change = seconds_to_blink_change(seconds);
    EXPECT_GT(to_change, 0) << seconds;
    EXPECT_LE(to_change, half_period + 1e-9) << seconds;
    // A microsecond before the change the state is still the same; a microsecond after, it has
    // flipped.
    EXPECT_EQ(blink_visible(seconds + to_change - 1e-6), blink_visible(seconds)) << seconds;
    EXPECT_NE(blink_visible(seconds + to_change + 1e-6), blink_visible(seconds)) << seconds;
  }
}

TEST(FrameConversion, TextColourNumbersAreTheTextPictureBeforeThePalette) {
  auto screen = std::make_unique<Screen>();
  for (size_t i = 0; i < screen->cells.size(); ++i) {
    // The character wraps at 256, and since 7 is odd, 256 cells in a row take each character once.
    // Colours 0 to 31 cover steady and blinking text.
    screen->cells[i] = TextCell{static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i % 32)};
  }
  for (bool on : {true, false}) {
    // 0xEE is above 15, so a pixel that was not written fails the range check below.
    std::vector<uint8_t> numbers(text_picture_width * text_picture_height, 0xEE);
    TextPicture picture(text_picture_width);
    EXPECT_TRUE(text_colour_numbers(*screen, on, numbers.data()));
    convert_text(*screen, on, picture.pixels.data(), picture.pitch);
    for (size_t i = 0; i < numbers.size(); ++i) {
      // Asserted first, because the next line uses the number as an index into the palette.
      ASSERT_LT(numbers[i], 16) << i;
      ASSERT_EQ(standard_palette[numbers[i]], picture.pixels[i]) << i;
    }
  }
}

}  // namespace
}  // namespace msgshow
