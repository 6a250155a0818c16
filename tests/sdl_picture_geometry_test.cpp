// Where the picture goes on the output, and turning it for a display mounted
// on its side or upside down.
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <span>
#include <vector>

#include "services/platform/sdl/picture_geometry.h"

namespace msgshow {
namespace {

// An output size with its settings, and the place the picture should take on it as left, top,
// width and height.
struct RectCase {
  int width, height;
  ScaleMode mode;
  Rotation rotation;
  PictureRect expected;
};

void expect_rects(std::span<const RectCase> cases) {
  for (const RectCase& c : cases) {
    EXPECT_EQ(picture_rect(c.width, c.height, c.mode, c.rotation), c.expected)
        << c.width << "x" << c.height << " turned " << static_cast<int>(c.rotation);
  }
}

constexpr auto fill = ScaleMode::fill;
constexpr auto whole = ScaleMode::whole;
constexpr auto upright = Rotation::none;

TEST(PictureRect, FillIsTheLargest4By3TheOutputHoldsWithBarsOnlyWhereNeeded) {
  // For 1366x768 the height decides: 768 * 4 / 3 = 1024 wide, with (1366 - 1024) / 2 = 171 on the
  // left. For 1280x1024 the width does: 1280 * 3 / 4 = 960, with 32 above. Fractions are dropped,
  // so 1000x700 gives 933 wide and 33 on the left. An output of no size gives an empty rectangle.
  const RectCase cases[] = {
      {1366, 768, fill, upright, {171, 0, 1024, 768}},
      {1920, 1080, fill, upright, {240, 0, 1440, 1080}},
      {3840, 2160, fill, upright, {480, 0, 2880, 2160}},
      {1280, 960, fill, upright, {0, 0, 1280, 960}},
      {1280, 1024, fill, upright, {0, 32, 1280, 960}},
      {1000, 700, fill, upright, {33, 0, 933, 700}},
      {320, 240, fill, upright, {0, 0, 320, 240}},
      {0, 0, fill, upright, {0, 0, 0, 0}},
      {1920, 1080, fill, Rotation::half, {240, 0, 1440, 1080}},
      // On its side the picture is 3:4.
      {1080, 1920, fill, Rotation::quarter, {0, 240, 1080, 1440}},
      {768, 1366, fill, Rotation::three_quarters, {0, 171, 768, 1024}},
      {1920, 1080, fill, Rotation::quarter, {555, 0, 810, 1080}},
  };
  expect_rects(cases);
}

TEST(PictureRect, WholeIsAWholeMultipleWhereItFitsOtherwiseTheLargest4By3) {
  // The unit is 640x480, or 480x640 on its side. 1920x1080 holds it twice, since three times would
  // need 1440 rows. 1279x959 is one pixel short of twice each way and drops to once. Both sides
  // must fit: 400x480 is high enough but too narrow, so it gets the fitted 400x300. 1080x1920
  // turned takes 960x1280, twice the unit.
  const RectCase cases[] = {
      {640, 480, whole, upright, {0, 0, 640, 480}},
      {1280, 960, whole, upright, {0, 0, 1280, 960}},
      {1366, 768, whole, upright, {363, 144, 640, 480}},
      {1920, 1080, whole, upright, {320, 60, 1280, 960}},
      {2560, 1440, whole, upright, {320, 0, 1920, 1440}},
      {1279, 959, whole, upright, {319, 239, 640, 480}},
      {320, 240, whole, upright, {0, 0, 320, 240}},  // smaller than one: fitted
      {600, 240, whole, upright, {140, 0, 320, 240}},
      {400, 480, whole, upright, {0, 90, 400, 300}},
      {1080, 1920, whole, Rotation::quarter, {60, 320, 960, 1280}},
      {0, 0, whole, upright, {0, 0, 0, 0}},
  };
  expect_rects(cases);
}

// A picture of `width` by `height` whose pixels all differ (modulo 256).
std::vector<uint8_t> numbered_picture(int width, int height) {
  std::vector<uint8_t> picture(static_cast<size_t>(width) * height);
  // Counting from 1 keeps small pictures free of 0, the value turned() clears its output to.
  // Larger ones wrap from 255 to 0.
  std::iota(picture.begin(), picture.end(), uint8_t{1});
  return picture;
}

std::vector<uint8_t> turned(const std::vector<uint8_t>& picture, int width, int height,
                            Rotation rotation) {
  std::vector<uint8_t> out(picture.size(), 0);
  // The area's corners are both included, so the whole picture ends at width - 1 and height - 1.
  // After a quarter turn the output has the same number of pixels, but its rows are `height` long.
  turn_picture_area(picture.data(), width, height, rotation, {0, 0, width - 1, height - 1},
                    out.data());
  return out;
}

TEST(BarsAround, CoverTheOutputBesideThePictureOnceAndNothingElse) {
  // The sizes give bars at the sides, above and below, or all round, and 7x5 is far smaller than
  // the picture's unit.
  for (auto [width, height] :
       {std::pair{1366, 768}, {3840, 2160}, {1024, 768}, {800, 900}, {1280, 1024}, {7, 5}}) {
    for (Rotation rotation : {Rotation::none, Rotation::quarter}) {
      const PictureRect picture = picture_rect(width, height, ScaleMode::whole, rotation);
      // One counter for each output pixel: a gap leaves 0 and an overlap gives 2, so all ones
      // means that the picture and its bars cover the output exactly.
      std::vector<int> covered(static_cast<size_t>(width) * height, 0);
      auto cover = [&](const PictureRect& r) {
        for (int y = r.y; y < r.y + r.height; ++y)
          for (int x = r.x; x < r.x + r.width; ++x) ++covered[static_cast<size_t>(y) * width + x];
      };
      cover(picture);
      for (const PictureRect& bar : bars_around(picture, width, height)) {
        // A side without a bar must be left out of the list, not returned as an empty rectangle.
        ASSERT_GT(bar.width * bar.height, 0);
        cover(bar);
      }
      EXPECT_TRUE(std::all_of(covered.begin(), covered.end(), [](int n) { return n == 1; }))
          << width << "x" << height;
    }
  }
  // The picture fills the output, so no bars remain.
  EXPECT_TRUE(bars_around({0, 0, 640, 480}, 640, 480).empty());
}

TEST(TurnPicture, TurnsClockwiseByTheRotation) {
  // 1 2 3
  // 4 5 6
  const std::vector<uint8_t> picture = numbered_picture(3, 2);
  EXPECT_EQ(turned(picture, 3, 2, upright), picture);
  // The result is 2 wide and 3 high: 4 1, then 5 2, then 6 3. The left column, read from the
  // bottom up, becomes the top row.
  EXPECT_EQ(turned(picture, 3, 2, Rotation::quarter), (std::vector<uint8_t>{4, 1, 5, 2, 6, 3}));
  EXPECT_EQ(turned(picture, 3, 2, Rotation::half), (std::vector<uint8_t>{6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(turned(picture, 3, 2, Rotation::three_quarters),
            (std::vector<uint8_t>{3, 6, 2, 5, 1, 4}));
}

TEST(TurnPicture, QuarterTurnsAddUpAcrossTilesOfAnySize) {
  // Sizes that are not multiples of the tiles the turn works in.
  const int width = 37;
  const int height = 21;
  const std::vector<uint8_t> picture = numbered_picture(width, height);
  const auto quarter = turned(picture, width, height, Rotation::quarter);
  // The quarter picture is `height` wide and `width` high, so the sizes swap here; the half
  // picture has the first sizes again.
  const auto half = turned(quarter, height, width, Rotation::quarter);
  EXPECT_EQ(half, turned(picture, width, height, Rotation::half));
  EXPECT_EQ(turned(half, width, height, Rotation::quarter),
            turned(picture, width, height, Rotation::three_quarters));
  // One quarter and three quarters make a full turn, which must give the picture back.
  EXPECT_EQ(turned(quarter, height, width, Rotation::three_quarters), picture);
  // The top-left pixel goes to the top-right corner.
  EXPECT_EQ(quarter[height - 1], picture[0]);
}

TEST(TurnPicture, AnAreaTurnsIntoWhereTurnedAreaSaysAndLeavesTheRestAlone) {
  const int width = 37;
  const int height = 21;
  const std::vector<uint8_t> picture = numbered_picture(width, height);
  for (Rotation rotation : {upright, Rotation::quarter, Rotation::half, Rotation::three_quarters}) {
    // The areas are the whole picture, an inner strip of 18 by 2, the last column and the single
    // pixel at the bottom left.
    for (Rect area :
         {Rect{0, 0, 36, 20}, Rect{3, 5, 20, 6}, Rect{36, 0, 36, 20}, Rect{0, 20, 0, 20}}) {
      // The turn of the whole picture is the reference: turning a part must write the same values
      // to the same places.
      const auto whole = turned(picture, width, height, rotation);
      std::vector<uint8_t> out(picture.size(), 0);
      turn_picture_area(picture.data(), width, height, rotation, area, out.data());
      const Rect at = turned_area(area, width, height, rotation);
      // A sideways turn swaps the row length, which is needed to get x and y back from the index.
      const int turned_width = turns_sideways(rotation) ? height : width;
      int inside = 0;
      for (size_t i = 0; i < out.size(); ++i) {
        const int x = static_cast<int>(i) % turned_width;
        const int y = static_cast<int>(i) / turned_width;
        const bool in = x >= at.x1 && x <= at.x2 && y >= at.y1 && y <= at.y2;
        inside += in;
        // Outside the turned area the output must still hold the 0 it was filled with.
        ASSERT_EQ(out[i], in ? whole[i] : 0)
            << static_cast<int>(rotation) << " at " << x << "," << y;
      }
      // The loop sees only pixels on the output, so this count also fails if turned_area reaches
      // past its edge or changes the area's size.
      EXPECT_EQ(inside, (area.x2 - area.x1 + 1) * (area.y2 - area.y1 + 1));
    }
  }
}

TEST(WholePrescale, IsTheWholeFactorAtOrAboveTheScale) {
  // The factor is target / source rounded up: 1024 / 640 = 1.6 gives 2, 1280 is exactly 2, and
  // 1281 already needs 3. It does not go below 1 when the target is smaller, and a source of 0
  // gives 1 as well.
  const std::tuple<int, int, int> cases[] = {
      {640, 1024, 2}, {640, 1280, 2}, {640, 1281, 3}, {480, 2160, 5},
      {400, 960, 3},  {640, 640, 1},  {640, 320, 1},  {0, 100, 1},
  };
  for (auto [source, target, expected] : cases) {
    EXPECT_EQ(whole_prescale(source, target), expected) << source << " to " << target;
  }
}

}  // namespace
}  // namespace msgshow
