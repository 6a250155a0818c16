// The window surface's pieces: which rows changed, and scaling colour numbers
// into the window's pixels as a renderer with nearest-pixel scaling would.
#include <gtest/gtest.h>

#include <vector>

#include "services/platform/sdl/picture_scaling.h"
#include "services/platform/sdl/present_path.h"

namespace msgshow {
namespace {

std::vector<uint8_t> picture_with_rows_changed(int width, int rows,
                                               std::initializer_list<int> changed) {
  std::vector<uint8_t> picture(static_cast<size_t>(width) * rows, 3);
  for (int y : changed) picture[static_cast<size_t>(y) * width + width - 1] = 9;
  return picture;
}

TEST(ChangedRows, FindsTheChangedBandsAndJoinsNearOnes) {
  struct Case {
    std::initializer_list<int> changed;
    int join_gap;
    std::vector<RowBand> expected;
  };
  const Case cases[] = {
      {{}, 8, {}},
      {{0}, 8, {{0, 0}}},
      {{479}, 8, {{479, 479}}},
      {{10, 11, 12}, 0, {{10, 12}}},
      {{10, 12}, 0, {{10, 10}, {12, 12}}},
      {{10, 12}, 1, {{10, 12}}},  // one equal row between
      {{10, 20, 40}, 8, {{10, 10}, {20, 20}, {40, 40}}},
      {{10, 19, 40}, 8, {{10, 19}, {40, 40}}},
  };
  const auto before = picture_with_rows_changed(640, 480, {});
  for (const Case& c : cases) {
    const auto now = picture_with_rows_changed(640, 480, c.changed);
    EXPECT_EQ(changed_rows(before, now, 640, c.join_gap), c.expected);
  }
  // Pictures of different sizes have no rows in common to compare.
  EXPECT_TRUE(changed_rows(before, std::vector<uint8_t>(640 * 400), 640, 8).empty());
}

TEST(NearestSources, DuplicatesAtWholeScalesAndSamplesPixelCentresOtherwise) {
  EXPECT_EQ(nearest_sources(4, 8), (std::vector<int>{0, 0, 1, 1, 2, 2, 3, 3}));
  EXPECT_EQ(nearest_sources(4, 4), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(nearest_sources(4, 2), (std::vector<int>{1, 3}));
  // The text screen's 400 rows on 960: 2.4 output rows a row; the centres of
  // the first six output rows lie at 0.21, 0.63, 1.04, 1.46, 1.88 and 2.29.
  const std::vector<int> text_rows = nearest_sources(400, 960);
  EXPECT_EQ(text_rows.front(), 0);
  EXPECT_EQ(text_rows.back(), 399);
  EXPECT_EQ(std::vector<int>(text_rows.begin(), text_rows.begin() + 6),
            (std::vector<int>{0, 0, 1, 1, 1, 2}));
  EXPECT_TRUE(nearest_sources(640, 0).empty());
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

TEST(PictureScaler, DrawsEachSourcePixelAsABlockInsideTheTargetOnly) {
  // A 4 by 3 picture at three times its size, placed at (5, 2) on a 20 by 14 surface.
  const std::vector<uint8_t> picture = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0x1C};
  const PictureScaler scaler(4, 3, PictureRect{5, 2, 12, 9});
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

TEST(PictureScaler, ABandOfSourceRowsTouchesOnlyTheOutputRowsShowingThem) {
  const std::vector<uint8_t> picture(4 * 3, 7);
  const PictureScaler scaler(4, 3, PictureRect{0, 10, 8, 6});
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
  // Shrunk to one row, a source row that no output row shows has none.
  const PictureScaler shrunk(4, 3, PictureRect{0, 0, 2, 1});
  EXPECT_EQ(shrunk.output_rows({1, 1}), (RowBand{0, 0}));
  EXPECT_FALSE(shrunk.output_rows({0, 0}).has_value());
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
