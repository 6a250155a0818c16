/*
 * Captures rectangles of a 16-colour screen into tables of 16-bit values and draws them back,
 * checking the packing, the drawing modes, the screen edges and tables that are too short. Many
 * checks build two noise screens from one seed: one is drawn on, the other stays as the untouched
 * reference that the comparison helpers read. The later tests cover the area saved under a dialog,
 * then a byte format with a seven-byte header, which is decoded into such tables, encoded from
 * them and loaded from a working or a data folder.
 */
#include "services/drawing/image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>

#include "services/drawing/drawing.h"
#include "services/drawing/memory_image.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

using namespace std::literals;

// The same seed gives the same pixels on each call, which is what lets a test rebuild a screen's
// earlier state instead of copying it.
std::unique_ptr<Screen> noise_screen(unsigned seed) {
  auto screen = std::make_unique<Screen>();
  set_graphics_mode(*screen);
  std::mt19937 random(seed);
  // The remainder keeps colours in 0 to 15, the four bits that the four planes can hold.
  for (auto& pixel : screen->pixels) pixel = static_cast<uint8_t>(random() % 16);
  return screen;
}

std::unique_ptr<Screen> filled_screen(int colour) {
  auto screen = std::make_unique<Screen>();
  set_graphics_mode(*screen);
  screen->pixels.fill(static_cast<uint8_t>(colour));
  return screen;
}

// Byte `offset` of an image array laid over the table from element `first`.
int image_byte(const std::vector<int16_t>& table, int first, int offset) {
  // The cast to unsigned matters for negative elements: -1 must give 0xFF as its high byte, but
  // shifting the signed value would give -1. Even offsets are the low byte, so offset 5 with
  // `first` 0 is the high byte of element 2.
  const auto value = static_cast<uint16_t>(table[first + offset / 2]);
  return offset % 2 ? value >> 8 : value & 0xFF;
}

// True when the rectangle of `screen` at (x, y) shows `source`'s rectangle
// `from`, each pixel passed through `expected(source pixel, old pixel)`.
template <class Expected>
bool shows(const Screen& screen, int x, int y, const Screen& source, Rect from,
           const Screen& before, Expected expected) {
  // Rectangles include both corners, so {0, 0, 63, 19} is 64 by 20 pixels.
  for (int sy = from.y1; sy <= from.y2; ++sy)
    for (int sx = from.x1; sx <= from.x2; ++sx) {
      const int tx = x + sx - from.x1, ty = y + sy - from.y1;
      if (screen.pixel(tx, ty) != expected(source.pixel(sx, sy), before.pixel(tx, ty)))
        return false;
    }
  return true;
}

// True when the two screens agree everywhere outside the rectangle.
bool same_outside(const Screen& a, const Screen& b, Rect r) {
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x)
      if ((x < r.x1 || x > r.x2 || y < r.y1 || y > r.y2) && a.pixel(x, y) != b.pixel(x, y))
        return false;
  return true;
}

// A plane row is rounded up to whole bytes. Width 242 needs 31 bytes, so 27 rows of four planes
// take 3348 bytes; with 4 bytes for the size that is 3352 bytes, or 1676 values. Widths 8 and 9
// show the step from one byte to two.
TEST(ImageValues, FollowsTheSizeOfWidthHeightAndPlaneRows) {
  const struct {
    int width, height, values;
  } cases[] = {{242, 27, 1676},  {1, 1, 4},       {8, 1, 4},        {9, 1, 6},
               {599, 87, 13052}, {141, 51, 1838}, {640, 480, 76802}};
  for (const auto& c : cases) EXPECT_EQ(image_values(c.width, c.height), c.values) << c.width;
}

TEST(CaptureImage, PacksFourPlanesPerRowLeftmostPixelInBit7) {
  auto screen = filled_screen(0);
  const Rect area{195, 239, 436, 265};
  screen->pixel(195, 239) = 5;   // planes 0 and 2, first byte of row 0
  // The pixel is 241 columns into the area, and 241 = 30 * 8 + 1, hence byte 30 and the second bit
  // from the left, 0x40.
  screen->pixel(436, 239) = 10;  // planes 1 and 3, last byte (31st) of row 0, bit 6
  // This pixel would land in bit 5 of that same byte. The row's last six bits are padding and must
  // stay clear, so the 0x40 expected below fails if the capture runs one column too far.
  screen->pixel(437, 239) = 15;  // just outside: no bits
  screen->pixel(203, 265) = 8;   // plane 3, second byte of the last row, bit 7

  // The extra last element is a sentinel that the capture must leave alone.
  std::vector<int16_t> table(image_values(242, 27) + 1, 0x7777);
  capture_image(*screen, area, table, 0);
  EXPECT_EQ(table.size() - 1, 3352u / 2);
  EXPECT_EQ(table[0], 242);
  EXPECT_EQ(table[1], 27);
  EXPECT_EQ(table.back(), 0x7777);  // nothing written past the image

  // Bytes in one row across all planes. Width and height fill the first 4 bytes, so plane p of row
  // r starts at 4 + r * 124 + p * 31.
  const int row = 4 * 31;
  const struct {
    int offset, byte;
  } bytes[] = {{4 + 0 * 31, 0x80},
               {4 + 1 * 31, 0x00},
               {4 + 2 * 31, 0x80},
               {4 + 3 * 31, 0x00},
               {4 + 0 * 31 + 30, 0x00},
               {4 + 1 * 31 + 30, 0x40},
               {4 + 3 * 31 + 30, 0x40},
               {4 + 26 * row + 3 * 31 + 1, 0x80},
               {4 + 26 * row + 3 * 31, 0x00},
               {4 + 26 * row + 2 * 31 + 1, 0x00}};
  for (auto [offset, byte] : bytes) EXPECT_EQ(image_byte(table, 0, offset), byte) << offset;
}

TEST(CaptureImage, NeverWritesPastTheTableAndKeepsWhatFits) {
  auto screen = noise_screen(7);
  const Rect area{10, 20, 109, 59};
  // The full image takes 1042 values: 13 bytes for each of 4 planes in 40 rows, plus the size. The
  // 300 elements of the small table and the 20 left after element 290 therefore both cut it short.
  std::vector<int16_t> full(image_values(100, 40));
  capture_image(*screen, area, full, 0);

  // Too small a table, and an image that starts near its end.
  std::vector<int16_t> small(300, 0);
  capture_image(*screen, area, small, 0);
  EXPECT_TRUE(std::equal(small.begin(), small.end(), full.begin()));
  std::vector<int16_t> tail(310, -1);
  capture_image(*screen, area, tail, 290);
  EXPECT_TRUE(std::equal(tail.begin() + 290, tail.end(), full.begin()));
  EXPECT_EQ(tail[289], -1);
}

TEST(PutImage, RoundTripsInEveryMode) {
  auto source = noise_screen(1);
  const Rect area{195, 239, 436, 265};
  std::vector<int16_t> table(image_values(242, 27));
  capture_image(*source, area, table, 0);

  auto as_stored = [](int stored, int) { return stored; };
  // 15 - stored flips all four colour bits, so 5 becomes 10.
  auto inverted = [](int stored, int) { return 15 - stored; };
  auto exclusive_or = [](int stored, int old) { return stored ^ old; };

  // as_stored over the same place changes nothing.
  auto screen = noise_screen(1);
  put_image(*screen, 195, 239, table, 0, PutMode::as_stored);
  EXPECT_EQ(screen->pixels, source->pixels);

  // inverted twice shows the inverted form both times.
  auto before = noise_screen(2);
  screen = noise_screen(2);
  // The second pass catches a mode that mixes in the old pixel: inverting must depend on the
  // stored image alone.
  for (int pass = 0; pass < 2; ++pass) {
    put_image(*screen, 195, 239, table, 0, PutMode::inverted);
    EXPECT_TRUE(shows(*screen, 195, 239, *source, area, *before, inverted)) << pass;
  }
  EXPECT_TRUE(same_outside(*screen, *before, area));

  // exclusive_or over black gives the image; over the image itself, black.
  screen = filled_screen(0);
  put_image(*screen, 195, 239, table, 0, PutMode::exclusive_or);
  auto black = filled_screen(0);
  EXPECT_TRUE(shows(*screen, 195, 239, *source, area, *black, as_stored));
  put_image(*screen, 195, 239, table, 0, PutMode::exclusive_or);
  EXPECT_EQ(screen->pixels, black->pixels);

  // exclusive_or over other pixels, at another place whose bytes do not align.
  before = noise_screen(3);
  screen = noise_screen(3);
  put_image(*screen, 3, 401, table, 0, PutMode::exclusive_or);
  EXPECT_TRUE(shows(*screen, 3, 401, *source, area, *before, exclusive_or));
  // The image is 242 by 27, so from (3, 401) its last column is 244 and its last row 427.
  EXPECT_TRUE(same_outside(*screen, *before, {3, 401, 244, 427}));
}

TEST(PutImage, SkipsPixelsOffTheScreen) {
  auto source = noise_screen(4);
  std::vector<int16_t> table(image_values(50, 30));
  capture_image(*source, {100, 100, 149, 129}, table, 0);
  // The first two places leave a 30 by 20 corner visible, the third only the image's last column,
  // the fourth only its top left pixel, and the last two nothing.
  const struct {
    int x, y;
  } places[] = {{-20, -10}, {610, 460}, {-49, 200}, {639, 479}, {-1000, 5}, {5, 5000}};
  for (auto [x, y] : places) {
    auto before = noise_screen(5);
    auto screen = noise_screen(5);
    put_image(*screen, x, y, table, 0, PutMode::as_stored);
    for (int py = 0; py < screen_height; ++py)
      for (int px = 0; px < screen_width; ++px) {
        const bool covered = px >= x && px < x + 50 && py >= y && py < y + 30;
        const int want =
            covered ? source->pixel(100 + px - x, 100 + py - y) : before->pixel(px, py);
        // ASSERT ends the test at the first wrong pixel; a misplaced image could otherwise report
        // thousands.
        ASSERT_EQ(screen->pixel(px, py), want) << x << "," << y << " at " << px << "," << py;
      }
  }
}

TEST(PutImage, ReadsNothingPastTheTable) {
  auto source = noise_screen(6);
  std::vector<int16_t> table(1 + image_values(64, 20));
  capture_image(*source, {0, 0, 63, 19}, table, 1);  // several images may share a table

  auto screen = filled_screen(0);
  put_image(*screen, 300, 100, table, 1, PutMode::as_stored);
  // The screen stands in for its own earlier state here, which is harmless because the lambda
  // ignores the old pixel.
  EXPECT_TRUE(shows(*screen, 300, 100, *source, {0, 0, 63, 19}, *screen,
                    [](int stored, int) { return stored; }));

  // Cut the table after 12 full rows: those are drawn, the rest is left alone.
  table.resize(1 + 2 + 12 * 2 * 8 + 5);
  screen = filled_screen(9);
  put_image(*screen, 300, 100, table, 1, PutMode::as_stored);
  EXPECT_TRUE(shows(*screen, 300, 100, *source, {0, 0, 63, 11}, *screen,
                    [](int stored, int) { return stored; }));
  // One row takes 16 elements (four planes of 8 bytes), so the cut table holds the leading
  // element, the size, 12 rows and 5 elements of a thirteenth. That partial row must not be drawn,
  // so changes end at y = 111.
  EXPECT_TRUE(same_outside(*screen, *filled_screen(9), {300, 100, 363, 111}));

  // First elements at or past the end, or before the start, and nonsense sizes.
  for (int first : {-1, static_cast<int>(table.size()) - 1, static_cast<int>(table.size()), 5000})
    put_image(*screen, 300, 100, table, first, PutMode::as_stored);
  // The first two elements are read as the size, here a width of -8 and a height of 4.
  std::vector<int16_t> negative{-8, 4, 0, 0, 0, 0};
  put_image(*screen, 0, 0, negative, 0, PutMode::as_stored);
  // The screen still shows the 12 rows drawn from the cut table, so their rectangle is exempt
  // again.
  EXPECT_TRUE(same_outside(*screen, *filled_screen(9), {300, 100, 363, 111}));
}

TEST(SavedArea, RestoreGivesBackWhatTheDialogCovered) {
  auto before = noise_screen(8);
  auto screen = noise_screen(8);
  const Rect area{22, 100, 620, 186};
  SavedArea saved = open_dialog_box(*screen, area, {30, 105, 610, 180}, 14);
  // The corner of the saved area lies outside the frame, yet it is cleared too: the whole area
  // turns to 0 and only the inner rectangle's outline gets colour 14.
  EXPECT_EQ(screen->pixel(22, 100), 0);
  EXPECT_EQ(screen->pixel(30, 105), 14);
  EXPECT_EQ(screen->pixel(610, 150), 14);
  EXPECT_EQ(screen->pixel(100, 150), 0);
  EXPECT_TRUE(same_outside(*screen, *before, area));
  // Restoring has to undo whatever was drawn after the dialog opened, not just the dialog itself.
  draw_text_at(*screen, 8, 10, 15, 4, "scribbled over the dialog");
  saved.restore();
  EXPECT_EQ(screen->pixels, before->pixels);

  // A rectangle reaching off the screen restores what is on it.
  SavedArea edge(*screen, {600, 450, 700, 520});
  // Overwriting the whole screen makes sure that the noise found afterwards came from the restore.
  fill_box(*screen, {0, 0, 639, 479}, 3);
  edge.restore();
  EXPECT_TRUE(shows(*screen, 600, 450, *before, {600, 450, 639, 479}, *screen,
                    [](int stored, int) { return stored; }));
}

std::string memory_image(std::string_view data, int length_field = -1) {
  // A given `length_field` lets the header claim a length that differs from the data, for the
  // cases with surplus or absent bytes.
  const int n = length_field < 0 ? static_cast<int>(data.size()) : length_field;
  // The length sits in bytes 5 and 6, low byte first: 1200 bytes are written as 0xB0, 0x04. Bytes
  // 1 to 4 differ from the zeros that the encoder writes, and the tests expect the decoder to take
  // both.
  std::string bytes = {'\xFD',
                       '\x00',
                       '\xA0',
                       '\x00',
                       '\x00',
                       static_cast<char>(n & 0xFF),
                       static_cast<char>(n >> 8)};
  return bytes + std::string(data);
}

TEST(MemoryImage, CopiesTheDataLowByteFirstAndLeavesTheRest) {
  // The data literals carry the sv suffix because they contain zero bytes, at which a plain C
  // string would end.
  const struct {
    const char* name;
    std::string bytes;
    size_t table_size;
    std::vector<int16_t> want;
  } cases[] = {
      {"two values", memory_image("\x34\x12\xFF\xFF"sv), 4, {0x1234, -1, 0x5555, 0x5555}},
      {"odd count sets the low byte", memory_image("\x01\x02\x03"sv), 3, {0x0201, 0x5503, 0x5555}},
      {"cut at the table's end", memory_image("\x01\x00\x02\x00\x03\x00"sv), 2, {1, 2}},
      {"bytes past the length ignored", memory_image("\x07\x00\x1A\x1A"sv, 2), 2, {7, 0x5555}},
      {"no data", memory_image(""sv), 1, {0x5555}},
      {"empty table", memory_image("\x01\x02"sv), 0, {}},
  };
  for (const auto& c : cases) {
    // The filler 0x5555 exposes each byte left unwritten: three data bytes end with 03 in a low
    // byte, giving 0x5503.
    std::vector<int16_t> table(c.table_size, 0x5555);
    decode_memory_image(c.bytes, table);
    EXPECT_EQ(table, c.want) << c.name;
  }

  std::string large(600 * 2, '\0');
  // Values above 255 exercise the high byte: 599 is 0x0257, stored as 0x57, 0x02.
  for (int i = 0; i < 600; ++i) large[2 * i] = static_cast<char>(i), large[2 * i + 1] = i >> 8;
  std::vector<int16_t> table(600);
  decode_memory_image(memory_image(large), table);
  for (int i = 0; i < 600; ++i) ASSERT_EQ(table[i], i);
}

TEST(MemoryImage, EncodesWhatTheDecoderReadsBack) {
  const std::vector<int16_t> values = {0x1234, -1, 0, 0x7F80, -32768};
  const std::string bytes = encode_memory_image(values);
  // Five values make 10 data bytes, hence the length 0x0A. The explicit count of 7 keeps the zeros
  // in the expected string.
  EXPECT_EQ(bytes.substr(0, 7), std::string("\xFD\0\0\0\0\x0A\0", 7));
  EXPECT_EQ(bytes.substr(7), "\x34\x12\xFF\xFF\x00\x00\x80\x7F\x00\x80"s);
  std::vector<int16_t> table(values.size(), 0x5555);
  decode_memory_image(bytes, table);
  EXPECT_EQ(table, values);

  // 0xFFFF is the largest length that two bytes can hold; one byte more must throw rather than
  // wrap round to 0.
  EXPECT_EQ(encode_memory_image(std::string(0xFFFF, 'x')).size(), 7u + 0xFFFF);
  EXPECT_THROW(encode_memory_image(std::string(0x10000, 'x')), std::length_error);
}

TEST(MemoryImage, RejectsBadMarkersAndShortFiles) {
  const struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"empty file", ""},
      {"marker only", "\xFD"},
      {"wrong marker", "\xFE" + memory_image("\x01\x00"sv).substr(1)},
      {"text file", "hello world"},
      {"length longer than the file", memory_image("\x01\x00\x02"sv, 4)},
      {"header cut short", memory_image(""sv).substr(0, 6)},
  };
  for (const auto& c : cases) {
    // The nines must survive each failure, so the decoder has to check marker and length before it
    // writes. Data longer than the table is merely cut, whereas data shorter than its stated
    // length is an error.
    std::vector<int16_t> table(4, 9);
    EXPECT_THROW(decode_memory_image(c.bytes, table), DiskError) << c.name;
    EXPECT_EQ(table, (std::vector<int16_t>(4, 9))) << c.name;
  }
}

TEST(LoadBitmapFile, ReadsFromTheWorkingFolderThenTheDataFolder) {
  const TemporaryFolder temporary{"msgshow-image"};
  const std::filesystem::path& root = temporary.path();
  std::filesystem::create_directories(root / "work");
  std::filesystem::create_directories(root / "data");
  auto write = [](const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  };
  write(root / "data" / "PICTURE.BIT", memory_image("\x02\x00"sv));
  // Eight bytes are enough for a header, so it is the first byte, 0x00 instead of 0xFD, that makes
  // this file fail.
  write(root / "data" / "broken.bit", std::string("\x00\x01\x02\x03\x04\x05\x06\x07", 8));
  FileLayer files{root / "work", root / "data", {}};

  std::vector<int16_t> table(2, 0);
  // The name differs in case from the file on disk, so the lookup has to ignore case.
  load_bitmap_file(files, "picture.bit", table);
  EXPECT_EQ(table, (std::vector<int16_t>{2, 0}));
  write(root / "work" / "picture.bit", memory_image("\x03\x00"sv));
  // Both folders now hold the picture; the value 3 shows that the working folder's copy wins.
  load_bitmap_file(files, "PICTURE.BIT", table);
  EXPECT_EQ(table[0], 3);

  EXPECT_THROW(load_bitmap_file(files, "broken.bit", table), DiskError);
  EXPECT_THROW(load_bitmap_file(files, "missing.bit", table), DiskError);
}

}  // namespace
}  // namespace msgshow
