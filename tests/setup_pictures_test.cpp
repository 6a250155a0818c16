// The step pictures: drawn by exclusive-or at their places, cut at their
// buffers, skipped when missing.

#include <gtest/gtest.h>

#include <string>

#include "services/drawing/drawing.h"
#include "showsetup/step_pictures.h"
#include "tests/scenario.h"

namespace msgshow {
namespace {

bool box_is_black(const Scenario& s, const PictureRecord& record, int width, int height) {
  return s.all_pixels(record.x, record.y, record.x + width - 1, record.y + height - 1, 0);
}

TEST(StepPictures, EveryListDrawsEachPictureAtItsPlaceAndTwiceGivesBlackAgain) {
  for (const PictureList& list : picture_lists) {
    Scenario s;
    set_graphics_mode(s.program().screen);
    const int count = static_cast<int>(list.records.size());
    draw_step_pictures(s.program(), list, count);
    for (const PictureRecord& record : list.records) {
      // Something of the picture shows in its first 16 rows from its corner.
      EXPECT_FALSE(box_is_black(s, record, 200, 16)) << record.file;
    }
    // Nothing is drawn above or left of the list's area.
    if (list.area.y1 > 0) {
      EXPECT_TRUE(s.all_pixels(0, 0, 639, list.area.y1 - 1, 0));
    }
    draw_step_pictures(s.program(), list, count);
    EXPECT_TRUE(s.all_pixels(0, 0, 639, 479, 0)) << list.records[0].file;
  }
}

TEST(StepPictures, OnlyTheFirstCountPicturesAreDrawn) {
  Scenario s;
  set_graphics_mode(s.program().screen);
  draw_step_pictures(s.program(), picture_lists[1], 1);
  EXPECT_FALSE(box_is_black(s, pictures::length[0], 200, 16));
  EXPECT_TRUE(s.all_pixels(0, 149, 639, 479, 0));
}

TEST(StepPictures, AMissingPictureIsSkipped) {
  Scenario s;
  s.program().files.data_directory.clear();
  set_graphics_mode(s.program().screen);
  s.write_file("step2b.bit", "not a picture");
  EXPECT_NO_THROW(draw_step_pictures(s.program(), picture_lists[0], 2));
  EXPECT_TRUE(s.all_pixels(0, 0, 639, 479, 0));
}

TEST(StepPictures, APictureLargerThanItsBufferIsCutAtTheBuffer) {
  // A 640 by 200 picture of colour 15 where step2a's 6,791 values are expected.
  const int width = 640, height = 200, row_bytes = width / 8;
  std::string data;
  auto put16 = [&](int v) {
    data += static_cast<char>(v & 0xFF);
    data += static_cast<char>(v >> 8);
  };
  put16(width);
  put16(height);
  data += std::string(static_cast<size_t>(height) * 4 * row_bytes, '\xff');
  std::string file = "\xfd";
  file += std::string(4, '\0');
  file += static_cast<char>(data.size() & 0xFF);
  file += static_cast<char>(data.size() >> 8);
  Scenario s;
  s.write_file("step2a.bit", file + data);
  set_graphics_mode(s.program().screen);
  draw_step_pictures(s.program(), picture_lists[0], 1);
  // 6,789 values after width and height hold 42 whole rows of 160 values.
  const int whole_rows = (6790 + 1 - 2) / (2 * row_bytes);
  EXPECT_TRUE(s.all_pixels(50, 100, 639, 100 + whole_rows - 1, 15));
  EXPECT_TRUE(s.all_pixels(0, 100 + whole_rows + 1, 639, 479, 0));
}

}  // namespace
}  // namespace msgshow
