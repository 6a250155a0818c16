// The window surface's pieces: which rows changed, scaling colour numbers into
// the window's pixels as a renderer would, nearest pixel or sharp, and keeping
// the scaled picture up to date with only what the drawing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <tuple>
#include <vector>

#include "services/drawing/drawing.h"
#include "services/platform/sdl/picture_scaling.h"
#include "services/platform/sdl/present_path.h"
#include "services/platform/sdl/scaled_picture.h"

namespace msgshow {
namespace {

std::vector<uint8_t> picture_with_rows_changed(int width, int rows,
                                               std::initializer_list<int> changed) {
  std::vector<uint8_t> picture(static_cast<size_t>(width) * rows, 3);
  for (int y : changed) picture[static_cast<size_t>(y) * width + width - 1] = 9;
  return picture;
}

TEST(ChangedRows, FindsTheChangedBandsOfTheAreaAndJoinsNearOnes) {
  // Each changed row differs in its last column only.
  constexpr Rect all{0, 0, 639, 479};
  struct Case {
    std::initializer_list<int> changed;
    Rect area;
    int join_gap;
    std::vector<RowBand> expected;
  };
  const Case cases[] = {
      {{}, all, 8, {}},
      {{0}, all, 8, {{0, 0}}},
      {{479}, all, 8, {{479, 479}}},
      {{10, 11, 12}, all, 0, {{10, 12}}},
      {{10, 12}, all, 0, {{10, 10}, {12, 12}}},
      {{10, 12}, all, 1, {{10, 12}}},  // one equal row between
      {{10, 20, 40}, all, 8, {{10, 10}, {20, 20}, {40, 40}}},
      {{10, 19, 40}, all, 8, {{10, 19}, {40, 40}}},
      // Only the area's rows and columns are compared.
      {{10, 19, 40}, {0, 15, 639, 479}, 8, {{19, 19}, {40, 40}}},
      {{10, 19, 40}, {0, 0, 639, 39}, 8, {{10, 19}}},
      {{10, 19, 40}, {0, 0, 638, 479}, 8, {}},
      {{10, 19, 40}, {639, 40, 639, 40}, 8, {{40, 40}}},
  };
  const auto before = picture_with_rows_changed(640, 480, {});
  for (const Case& c : cases) {
    const auto now = picture_with_rows_changed(640, 480, c.changed);
    EXPECT_EQ(changed_rows(before, now, 640, c.area, c.join_gap), c.expected);
  }
  // Pictures of different sizes have no rows in common to compare.
  EXPECT_TRUE(changed_rows(before, std::vector<uint8_t>(640 * 400), 640, all, 8).empty());
}

TEST(ChangedColumns, SpansTheFirstToTheLastDifferingColumnOfTheAreasRows) {
  struct Case {
    std::vector<std::pair<int, int>> changed;  // (x, y)
    Rect area;
    std::optional<RowBand> expected;
  };
  const Case cases[] = {
      {{}, {0, 0, 39, 29}, std::nullopt},
      {{{5, 3}}, {0, 0, 39, 29}, RowBand{5, 5}},
      {{{5, 3}, {20, 9}, {12, 4}}, {0, 0, 39, 29}, RowBand{5, 20}},
      {{{20, 3}, {5, 9}, {39, 29}}, {0, 0, 39, 29}, RowBand{5, 39}},
      {{{0, 0}, {39, 0}}, {0, 0, 39, 0}, RowBand{0, 39}},
      // Only the area counts.
      {{{5, 3}, {20, 9}}, {6, 0, 39, 29}, RowBand{20, 20}},
      {{{5, 3}, {20, 9}}, {0, 0, 39, 8}, RowBand{5, 5}},
      {{{5, 3}, {20, 9}}, {6, 0, 19, 29}, std::nullopt},
  };
  const std::vector<uint8_t> before(40 * 30, 3);
  for (const Case& c : cases) {
    auto now = before;
    for (auto [x, y] : c.changed) now[y * 40 + x] = 9;
    EXPECT_EQ(changed_columns(before, now, 40, c.area), c.expected)
        << c.area.x1 << "," << c.area.y1 << " to " << c.area.x2 << "," << c.area.y2;
  }
}

// The source pixels of each sample, where every sample is a single one.
std::vector<int> sources_of(const std::vector<AxisSample>& samples) {
  std::vector<int> sources;
  for (const AxisSample& s : samples) {
    EXPECT_EQ(s.weight, 0);
    sources.push_back(s.first);
  }
  return sources;
}

TEST(AxisSamples, NearestDuplicatesAtWholeScalesAndSamplesPixelCentresOtherwise) {
  EXPECT_EQ(sources_of(axis_samples(4, 8, false)), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(sources_of(axis_samples(4, 4, false)), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(sources_of(axis_samples(4, 2, false)), (std::vector<int>{1, 3}));
  // The text screen's 400 rows on 960: 2.4 output rows a row; the centres of
  // the first six output rows lie at 0.21, 0.63, 1.04, 1.46, 1.88 and 2.29.
  const std::vector<int> text_rows = sources_of(axis_samples(400, 960, false));
  EXPECT_EQ(text_rows.front(), 0);
  EXPECT_EQ(text_rows.back(), 399);
  EXPECT_EQ(std::vector<int>(text_rows.begin(), text_rows.begin() + 6),
            (std::vector<int>{0, 0, 1, 1, 1, 2}));
  EXPECT_TRUE(axis_samples(640, 0, false).empty());
  EXPECT_TRUE(axis_samples(640, 0, true).empty());
}

TEST(AxisSamples, SharpAtAWholeFactorIsNearestPixelExactly) {
  for (auto [source, target] :
       {std::pair{4, 8}, {640, 640}, {640, 1280}, {480, 1440}, {400, 800}}) {
    EXPECT_EQ(axis_samples(source, target, true), axis_samples(source, target, false))
        << source << " to " << target;
  }
}

TEST(AxisSamples, SharpGivesEverySourcePixelTheSameShareWhereTheFactorIsNotWhole) {
  // The display sizes signs use, and the text screen's rows in a window.
  for (auto [source, target] : {std::pair{640, 1024},
                                {480, 768},
                                {480, 1080},
                                {640, 1440},
                                {480, 2160},
                                {640, 2880},
                                {400, 960},
                                {400, 1080},
                                {640, 933}}) {
    const std::vector<AxisSample> samples = axis_samples(source, target, true);
    std::vector<double> share(source, 0.0);
    for (const AxisSample& s : samples) {
      // Only neighbours blend, and a blend is of two pixels.
      ASSERT_TRUE(s.second == s.first + 1 || (s.second == s.first && s.weight == 0));
      share[s.first] += 1 - s.weight / 256.0;
      share[s.second] += s.weight / 256.0;
    }
    // Nearest pixels would give some a whole output pixel more than others:
    // uneven stripes. The outermost pixels lose the half beyond the edge.
    const double factor = static_cast<double>(target) / source;
    for (int i = 1; i + 1 < source; ++i) {
      ASSERT_NEAR(share[i], factor, 0.25) << source << " to " << target << " pixel " << i;
    }
  }
}

// An output surface with a border that nothing may touch.
struct Surface {
  Surface(int width_, int height_, int pitch_)
      : width(width_), height(height_), pitch(pitch_), pixels(size_t(pitch_) * height_, border) {}
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * pitch + x]; }
  static constexpr uint32_t border = 0xDEADBEEF;
  int width, height, pitch;
  std::vector<uint32_t> pixels;
};

std::array<uint32_t, 16> numbered_palette() {
  std::array<uint32_t, 16> palette;
  for (uint32_t i = 0; i < 16; ++i) palette[i] = 0xFF000000 | i;
  return palette;
}

TEST(PictureScaler, AtAWholeFactorDrawsEachSourcePixelAsABlockInsideTheTargetOnly) {
  // A 4 by 3 picture at three times its size, placed at (5, 2) on a 20 by 14 surface.
  const std::vector<uint8_t> picture = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x1C};
  for (ScaleMode mode : {ScaleMode::fill, ScaleMode::whole}) {
    PictureScaler scaler(4, 3, PictureRect{5, 2, 12, 9}, mode);
    Surface surface(20, 14, 22);
    scaler.draw(picture.data(), {0, 2}, numbered_palette(), surface.pixels.data(), surface.pitch);
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.pitch; ++x) {
        const bool inside = x >= 5 && x < 17 && y >= 2 && y < 11;
        const uint32_t expected =
            inside ? 0xFF000000 | (picture[(y - 2) / 3 * 4 + (x - 5) / 3] & 15) : Surface::border;
        ASSERT_EQ(surface.at(x, y), expected) << x << "," << y;
      }
    }
  }
}

// Colours whose four bytes all differ, so a blend shows in each.
std::array<uint32_t, 16> spread_palette() {
  std::array<uint32_t, 16> palette;
  for (uint32_t i = 0; i < 16; ++i)
    palette[i] = (i * 0x11u) << 24 | (255 - i * 13) << 16 | (i * 7) << 8 | (i * 29 % 256);
  return palette;
}

// The picture enlarged `prescale` times each way by repeating pixels, then
// sampled linearly at the centres of the target's pixels: what the sharp
// scaling stands for, worked out directly.
std::vector<uint32_t> enlarged_then_linear(const std::vector<uint8_t>& picture, int width,
                                           int height, int target_width, int target_height,
                                           const std::array<uint32_t, 16>& palette) {
  const int kx = whole_prescale(width, target_width);
  const int ky = whole_prescale(height, target_height);
  auto enlarged = [&](int x, int y, int byte) {
    x = std::clamp(x, 0, width * kx - 1);
    y = std::clamp(y, 0, height * ky - 1);
    return static_cast<double>(palette[picture[(y / ky) * width + x / kx] & 15] >> (8 * byte) &
                               255);
  };
  std::vector<uint32_t> out;
  for (int y = 0; y < target_height; ++y) {
    for (int x = 0; x < target_width; ++x) {
      const double u = (x + 0.5) * width * kx / target_width - 0.5;
      const double v = (y + 0.5) * height * ky / target_height - 0.5;
      const int u0 = static_cast<int>(std::floor(u));
      const int v0 = static_cast<int>(std::floor(v));
      const double fu = u - u0;
      const double fv = v - v0;
      uint32_t pixel = 0;
      for (int byte = 0; byte < 4; ++byte) {
        const double top = enlarged(u0, v0, byte) * (1 - fu) + enlarged(u0 + 1, v0, byte) * fu;
        const double bottom =
            enlarged(u0, v0 + 1, byte) * (1 - fu) + enlarged(u0 + 1, v0 + 1, byte) * fu;
        pixel |= static_cast<uint32_t>(std::lround(top * (1 - fv) + bottom * fv)) << (8 * byte);
      }
      out.push_back(pixel);
    }
  }
  return out;
}

// A picture of colour numbers that changes every pixel or two.
std::vector<uint8_t> busy_picture(int width, int height, int seed) {
  std::vector<uint8_t> picture(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < picture.size(); ++i)
    picture[i] = static_cast<uint8_t>((i * 7 + i / 3 + seed) % 16);
  return picture;
}

TEST(PictureScaler, SharpIsThePictureEnlargedByAWholeFactorThenScaledLinearly) {
  const auto palette = spread_palette();
  // 1.6, 2.25 and 0.8 times; the text screen's 2.4 rows on 2 columns.
  const std::tuple<int, int, int, int> sizes[] = {
      {40, 30, 64, 48}, {32, 24, 72, 54}, {40, 30, 32, 24}, {16, 10, 32, 24}};
  for (auto [width, height, target_width, target_height] : sizes) {
    const auto picture = busy_picture(width, height, 0);
    PictureScaler scaler(width, height, PictureRect{3, 2, target_width, target_height},
                         ScaleMode::fill);
    Surface surface(target_width + 6, target_height + 4, target_width + 7);
    scaler.draw(picture.data(), {0, height - 1}, palette, surface.pixels.data(), surface.pitch);
    const auto expected =
        enlarged_then_linear(picture, width, height, target_width, target_height, palette);
    for (int y = 0; y < surface.height; ++y) {
      for (int x = 0; x < surface.pitch; ++x) {
        const bool inside = x >= 3 && x < 3 + target_width && y >= 2 && y < 2 + target_height;
        const uint32_t got = surface.at(x, y);
        if (!inside) {
          ASSERT_EQ(got, Surface::border) << x << "," << y;
          continue;
        }
        const uint32_t want = expected[static_cast<size_t>(y - 2) * target_width + x - 3];
        for (int byte = 0; byte < 4; ++byte) {
          ASSERT_NEAR(static_cast<int>(got >> (8 * byte) & 255),
                      static_cast<int>(want >> (8 * byte) & 255), 2)
              << width << "x" << height << " to " << target_width << "x" << target_height << " at "
              << x << "," << y;
        }
      }
    }
  }
}

// The picture with every colour number inside the area turned to another.
std::vector<uint8_t> inverted_in(std::vector<uint8_t> picture, int width, Rect area) {
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) {
      picture[y * width + x] = static_cast<uint8_t>(15 - picture[y * width + x]);
    }
  }
  return picture;
}

TEST(PictureScaler, ABandRedrawnEqualsTheWholePictureDrawnAgain) {
  // Output rows that blend a changed row with its unchanged neighbour belong
  // to the band's redraw too.
  const auto palette = spread_palette();
  for (ScaleMode mode : {ScaleMode::fill, ScaleMode::whole}) {
    for (RowBand band : {RowBand{10, 12}, RowBand{0, 0}, RowBand{29, 29}, RowBand{7, 7}}) {
      const auto before = busy_picture(40, 30, 0);
      const auto after = inverted_in(before, 40, {0, band.first, 39, band.last});
      PictureScaler scaler(40, 30, PictureRect{0, 1, 64, 48}, mode);
      Surface redrawn(64, 50, 64);
      scaler.draw(before.data(), {0, 29}, palette, redrawn.pixels.data(), redrawn.pitch);
      scaler.draw(after.data(), band, palette, redrawn.pixels.data(), redrawn.pitch);
      Surface fresh(64, 50, 64);
      scaler.draw(after.data(), {0, 29}, palette, fresh.pixels.data(), fresh.pitch);
      ASSERT_EQ(redrawn.pixels, fresh.pixels) << band.first << " to " << band.last;
      // The rows the band names are the rows that changed.
      const std::optional<RowBand> rows = scaler.output_rows(band);
      ASSERT_TRUE(rows.has_value());
      Surface old(64, 50, 64);
      scaler.draw(before.data(), {0, 29}, palette, old.pixels.data(), old.pitch);
      for (int y = 0; y < 50; ++y) {
        const bool differs =
            !std::equal(old.pixels.begin() + y * 64, old.pixels.begin() + y * 64 + 64,
                        fresh.pixels.begin() + y * 64);
        EXPECT_EQ(differs, y >= rows->first && y <= rows->last) << "row " << y;
      }
    }
  }
}

TEST(PictureScaler, AnAreaRedrawnEqualsTheWholePictureDrawnAgainAndTouchesOnlyItsOutput) {
  // Output columns and rows that blend a changed pixel with its unchanged
  // neighbour belong to the area's redraw too.
  const auto palette = spread_palette();
  for (ScaleMode mode : {ScaleMode::fill, ScaleMode::whole}) {
    for (Rect area : {Rect{10, 10, 12, 12}, Rect{0, 0, 0, 29}, Rect{39, 29, 39, 29},
                      Rect{7, 3, 30, 3}, Rect{20, 0, 21, 29}}) {
      const auto before = busy_picture(40, 30, 0);
      const auto after = inverted_in(before, 40, area);
      PictureScaler scaler(40, 30, PictureRect{2, 1, 64, 48}, mode);
      Surface old(68, 50, 68);
      scaler.draw(before.data(), {0, 29}, palette, old.pixels.data(), old.pitch);
      Surface redrawn = old;
      scaler.draw_area(after.data(), area, palette, redrawn.pixels.data(), redrawn.pitch);
      Surface fresh(68, 50, 68);
      scaler.draw(after.data(), {0, 29}, palette, fresh.pixels.data(), fresh.pitch);
      ASSERT_EQ(redrawn.pixels, fresh.pixels) << area.x1 << "," << area.y1;
      // The output area named is the box of the pixels that changed.
      const std::optional<PictureRect> shown = scaler.output_area(area);
      ASSERT_TRUE(shown.has_value());
      PictureRect differing{68, 50, 0, 0};
      int right = -1;
      int bottom = -1;
      for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < 68; ++x) {
          if (old.at(x, y) == fresh.at(x, y)) continue;
          differing.x = std::min(differing.x, x);
          differing.y = std::min(differing.y, y);
          right = std::max(right, x);
          bottom = std::max(bottom, y);
        }
      }
      differing.width = right - differing.x + 1;
      differing.height = bottom - differing.y + 1;
      EXPECT_EQ(*shown, differing)
          << area.x1 << "," << area.y1 << " to " << area.x2 << "," << area.y2;
    }
  }
}

TEST(PictureScaler, ABandOfSourceRowsTouchesOnlyTheOutputRowsShowingThem) {
  const std::vector<uint8_t> picture(4 * 3, 7);
  PictureScaler scaler(4, 3, PictureRect{0, 10, 8, 6}, ScaleMode::whole);
  Surface surface(8, 20, 8);
  scaler.draw(picture.data(), {1, 1}, numbered_palette(), surface.pixels.data(), surface.pitch);
  const std::optional<RowBand> rows = scaler.output_rows({1, 1});
  ASSERT_TRUE(rows.has_value());
  EXPECT_EQ(*rows, (RowBand{12, 13}));
  for (int y = 0; y < surface.height; ++y) {
    const bool drawn = y >= 12 && y <= 13;
    EXPECT_EQ(surface.at(3, y), drawn ? 0xFF000007u : Surface::border) << y;
  }
  EXPECT_EQ(scaler.output_rows({0, 2}), (RowBand{10, 15}));
  // Four rows on six, sharp: rows 0, 0|1, 1, 2, 2|3, 3, where a|b blends two.
  const PictureScaler sharp(4, 4, PictureRect{0, 10, 6, 6}, ScaleMode::fill);
  EXPECT_EQ(sharp.output_rows({1, 1}), (RowBand{11, 12}));
  EXPECT_EQ(sharp.output_rows({2, 2}), (RowBand{13, 14}));
  EXPECT_EQ(sharp.output_rows({0, 3}), (RowBand{10, 15}));
  // Shrunk to one row, a source row that no output row shows has none.
  const PictureScaler shrunk(4, 3, PictureRect{0, 0, 2, 1}, ScaleMode::whole);
  EXPECT_EQ(shrunk.output_rows({1, 1}), (RowBand{0, 0}));
  EXPECT_FALSE(shrunk.output_rows({0, 0}).has_value());
}

// A picture kept scaled by updates, and the same picture drawn whole again.
struct ScaledCase {
  ScaleMode mode;
  Rotation rotation;
  PictureRect target;
};

constexpr ScaledCase scaled_cases[] = {
    {ScaleMode::fill, Rotation::none, {3, 2, 832, 624}},  // 1.3 times: blends both ways
    {ScaleMode::fill, Rotation::none, {0, 0, 512, 384}},  // smaller: rows and columns skipped
    {ScaleMode::whole, Rotation::none, {1, 1, 1280, 960}},
    {ScaleMode::fill, Rotation::quarter, {2, 0, 624, 832}},
    {ScaleMode::fill, Rotation::half, {0, 3, 832, 624}},
    {ScaleMode::whole, Rotation::three_quarters, {0, 0, 480, 640}},
    // A 4K display, upright and turned: 4.5 output pixels a picture pixel,
    // where a rectangle costs few picture pixels and a row's close changes join.
    {ScaleMode::fill, Rotation::none, {480, 0, 2880, 2160}},
    {ScaleMode::fill, Rotation::quarter, {0, 840, 2160, 2880}},
};

struct Output {
  explicit Output(const PictureRect& target)
      : pitch(target.x + target.width + 3),
        pixels(static_cast<size_t>(pitch) * (target.y + target.height + 2), Surface::border) {}
  int pitch;
  std::vector<uint32_t> pixels;
};

// One figure of any primitive, at random, often partly off the screen.
void draw_random_figure(Screen& screen, std::mt19937& random) {
  auto any = [&](int low, int high) { return std::uniform_int_distribution(low, high)(random); };
  const int x = any(-100, 739);
  const int y = any(-100, 579);
  set_text_colours(screen, any(0, 15), any(0, 15));
  switch (any(0, 6)) {
    case 0:
      draw_line(screen, x, y, any(-100, 739), any(-100, 579));
      break;
    case 1:
      draw_circle(screen, x, y, any(0, 300), any(0, 15));
      break;
    case 2:
      draw_box(screen, {x, y, x + any(-50, 50), y + any(-50, 50)}, any(0, 15));
      break;
    case 3:
      fill_box(screen, {x, y, x + any(0, 40), y + any(0, 30)}, any(0, 15));
      break;
    case 4:
      plot_pixel(screen, x, y, any(0, 15));
      break;
    case 5:
      draw_text_at(screen, any(1, 30), any(1, 80), any(0, 15), any(0, 15), "text\n");
      break;
    default:  // drawing what is there already changes nothing
      fill_box(screen, {x, y, x + 20, y + 20},
               screen.pixel(std::clamp(x, 0, 639), std::clamp(y, 0, 479)));
      break;
  }
}

TEST(ScaledPicture, UpdatesOfWhatDrawingMarkedEqualThePictureDrawnWholeAgain) {
  const auto palette = spread_palette();
  std::mt19937 random(22);
  for (const ScaledCase& c : scaled_cases) {
    auto screen = std::make_unique<Screen>();
    set_graphics_mode(*screen);
    ScaledPicture kept(screen_width, screen_height, c.target, c.mode, c.rotation);
    Output updated(c.target);
    for (int round = 0; round < 12; ++round) {
      const int figures = std::uniform_int_distribution(0, 8)(random);
      for (int i = 0; i < figures; ++i) draw_random_figure(*screen, random);
      kept.update(screen->pixels.data(), screen->changed, false, palette, updated.pixels.data(),
                  updated.pitch);
      screen->changed.clear();
      ScaledPicture fresh(screen_width, screen_height, c.target, c.mode, c.rotation);
      Output whole(c.target);
      fresh.update(screen->pixels.data(), ChangedArea{}, true, palette, whole.pixels.data(),
                   whole.pitch);
      ASSERT_EQ(updated.pixels, whole.pixels) << "rotation " << static_cast<int>(c.rotation)
                                              << " target " << c.target.width << " round " << round;
    }
  }
}

TEST(ScaledPicture, AnUpdateWritesOnlyAroundWhatChanged) {
  const auto palette = spread_palette();
  auto screen = std::make_unique<Screen>();
  set_graphics_mode(*screen);
  const PictureRect target{3, 2, 624, 832};
  ScaledPicture kept(screen_width, screen_height, target, ScaleMode::fill, Rotation::quarter);
  Output out(target);
  EXPECT_EQ(kept.update(screen->pixels.data(), screen->changed, false, palette, out.pixels.data(),
                        out.pitch),
            (std::vector<PictureRect>{target}))
      << "the first update is whole";
  screen->changed.clear();
  auto update = [&] {
    const auto written = kept.update(screen->pixels.data(), screen->changed, false, palette,
                                     out.pixels.data(), out.pitch);
    screen->changed.clear();
    return written;
  };
  EXPECT_TRUE(update().empty()) << "nothing drawn";
  plot_pixel(*screen, 100, 50, 0);
  EXPECT_TRUE(update().empty()) << "a pixel drawn in the colour it had";
  plot_pixel(*screen, 100, 50, 9);
  // Turned a quarter, pixel (100, 50) is at (429, 100) of 480 by 640; at 1.3
  // times it shows on output pixels 557 or 558 across, 130 down, and those
  // blending it with its neighbours.
  const std::vector<PictureRect> written = update();
  ASSERT_EQ(written.size(), size_t{1});
  const PictureRect& r = written.front();
  EXPECT_LE(r.width * r.height, 9);
  EXPECT_TRUE(r.x <= 3 + 557 && r.x + r.width > 3 + 557 && r.y <= 2 + 130 &&
              r.y + r.height > 2 + 130)
      << r.x << "," << r.y << " " << r.width << "x" << r.height;
}

TEST(ScaledPicture, AnOutlineIsSentAlongItsLineNotAsItsBox) {
  // On a 4K display a picture pixel shows on some 20 output pixels. An
  // outline's box holds tens of times the pixels that change; the rectangles
  // along its line a few times, as a rectangle or a row of one costs the
  // window system as much as some pixels do.
  const auto palette = spread_palette();
  const PictureRect target{480, 0, 2880, 2160};
  const struct {
    const char* name;
    void (*draw)(Screen&);
  } figures[] = {
      {"circle", [](Screen& s) { draw_circle(s, 320, 240, 200, 14); }},
      {"circle off the edges", [](Screen& s) { draw_circle(s, 600, 100, 500, 9); }},
      {"slanting line", [](Screen& s) { draw_line(s, 10, 20, 600, 450); }},
      {"box",
       [](Screen& s) {
         draw_box(s, {100, 50, 540, 430}, 12);
       }},
  };
  for (const auto& figure : figures) {
    auto screen = std::make_unique<Screen>();
    set_graphics_mode(*screen);
    ScaledPicture kept(screen_width, screen_height, target, ScaleMode::fill, Rotation::none);
    Output out(target);
    kept.update(screen->pixels.data(), screen->changed, false, palette, out.pixels.data(),
                out.pitch);
    screen->changed.clear();
    const std::vector<uint32_t> before = out.pixels;
    figure.draw(*screen);
    long long written = 0;
    for (const PictureRect& r : kept.update(screen->pixels.data(), screen->changed, false, palette,
                                            out.pixels.data(), out.pitch)) {
      written += static_cast<long long>(r.width) * r.height;
    }
    long long changed = 0;
    for (size_t i = 0; i < before.size(); ++i) changed += before[i] != out.pixels[i];
    EXPECT_LE(written, 10 * changed) << figure.name << ": " << changed << " pixels changed";
  }
}

TEST(PresentPath, TheRendererOnlyWhereAGraphicsDeviceDrawsForUs) {
  struct Case {
    GraphicsMachine machine;
    PresentPath expected;
  };
  const Case cases[] = {
      {{.render_device = true}, PresentPath::renderer},
      {{.render_device = false}, PresentPath::window_surface},
      {{.render_device = true, .software_forced = true}, PresentPath::window_surface},
      {{.render_device = true, .surface_driver = true}, PresentPath::window_surface},
  };
  for (const Case& c : cases) EXPECT_EQ(choose_present_path(c.machine), c.expected);
}

TEST(PresentPath, SoftwareRasterisersAreKnownByName) {
  for (const char* name : {"llvmpipe (LLVM 15.0.6, 256 bits)", "softpipe", "Software Rasterizer",
                           "SWR", "Google SwiftShader"}) {
    EXPECT_EQ(is_software_rasteriser(name), std::string_view(name) != "SWR") << name;
  }
  for (const char* name : {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "AMD Radeon RX 6600",
                           "NVIDIA GeForce GTX 1060/PCIe/SSE2", "virgl"}) {
    EXPECT_FALSE(is_software_rasteriser(name)) << name;
  }
}

}  // namespace
}  // namespace msgshow
