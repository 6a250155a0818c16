// The GIF writer and the frame recorder: what each frame paints, and that the
// file is handed on frame by frame instead of being kept until the end.

#include "render/gif_writer.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "render/frame_recorder.h"
#include "tests/picture_decoding.h"

namespace msgshow {
namespace {

using picture_test::decode_gif;
using picture_test::Gif;

// The GIF so far, ended where it stands.
Gif gif_so_far(const std::string& bytes) {
  return decode_gif(bytes + ';');
}

long changed_pixels(const Pixels& before, const Pixels& after) {
  long changed = 0;
  for (size_t i = 0; i < before.size(); ++i) changed += before[i] != after[i] ? 1 : 0;
  return changed;
}

void fill(Pixels& pixels, int x1, int y1, int x2, int y2, int colour) {
  for (int y = y1; y <= y2; ++y)
    for (int x = x1; x <= x2; ++x)
      pixels[static_cast<size_t>(y) * screen_width + x] = static_cast<uint8_t>(colour);
}

// Each frame paints the pixels that changed and leaves the others of its
// rectangle transparent, or paints them as they are where that only goes on a
// run of their colour (dots hidden on a line of one colour); a frame whose
// changes take all sixteen colours has none to spare and paints its
// rectangle; a held picture paints nothing.
TEST(GifWriter, FramesPaintOnlyWhatChangedAndReachTheSinkAsTheyAreAdded) {
  std::vector<Pixels> pictures(1);
  pictures[0].fill(1);
  pictures.push_back(pictures.back());
  fill(pictures.back(), 200, 100, 299, 149, 4);  // a box and two far pixels
  fill(pictures.back(), 10, 400, 10, 400, 14);
  fill(pictures.back(), 600, 20, 600, 20, 0);
  pictures.push_back(pictures.back());
  for (int colour = 0; colour < 16; ++colour)
    fill(pictures.back(), 10 + colour, 300, 10 + colour, 300, colour == 1 ? 9 : colour);
  fill(pictures.back(), 250, 120, 250, 120, 1);
  for (int shown = 1; shown >= 0; --shown) {  // dots on a row shown, then hidden again
    pictures.push_back(pictures.back());
    for (int x = 5; x < screen_width; x += 10) fill(pictures.back(), x, 450, x, 450, shown ? 2 : 1);
  }
  pictures.push_back(pictures.back());  // held for 1000 seconds
  const long long centiseconds[] = {10, 10, 10, 10, 10, 100000};

  std::string bytes;
  GifWriter writer([&bytes](std::string_view more) { bytes += more; }, false);
  for (size_t k = 0; k < pictures.size(); ++k) {
    SCOPED_TRACE(k);
    const size_t before = bytes.size();
    writer.add_frame(pictures[k], centiseconds[k]);
    EXPECT_GT(bytes.size(), before) << "the frame went to the sink at once";
    const Gif gif = gif_so_far(bytes);
    ASSERT_FALSE(gif.frames.empty());
    EXPECT_PICTURE(gif.frames.back().pixels, pictures[k]);
  }
  writer.finish();
  const Gif gif = decode_gif(bytes);
  ASSERT_EQ(gif.frames.size(), 7u) << "the long hold is split where a GIF frame ends";
  EXPECT_EQ(gif.frames[1].opaque, changed_pixels(pictures[0], pictures[1]));
  EXPECT_EQ(gif.frames[2].opaque, 241 * 181) << "all sixteen colours: the whole rectangle";
  EXPECT_EQ(gif.frames[3].opaque, changed_pixels(pictures[2], pictures[3]));
  EXPECT_EQ(gif.frames[5].opaque + gif.frames[6].opaque, 0) << "a hold paints nothing";
  EXPECT_DOUBLE_EQ(gif.frames[5].seconds + gif.frames[6].seconds, 1000);
}

// The recorder keeps only the picture on show: each earlier picture has gone
// to the file once the screen showed the next one.
TEST(FrameRecorder, HandsEachPictureOnOnceTheScreenShowsTheNext) {
  std::string bytes;
  FrameRecorder recorder([&bytes](std::string_view more) { bytes += more; }, false);
  Screen screen;
  recorder.attach(screen);
  for (int k = 0; k < 12; ++k) {
    screen.pixels.fill(static_cast<uint8_t>(k % 16));
    ++screen.changes;
    recorder.wait(2 * FrameRecorder::frame_seconds);
    if (k == 0) continue;
    const Gif gif = gif_so_far(bytes);
    ASSERT_EQ(gif.frames.size(), static_cast<size_t>(k)) << "after picture " << k;
    EXPECT_EQ(gif.frames.back().pixels[0], (k - 1) % 16);
  }
}

}  // namespace
}  // namespace msgshow
