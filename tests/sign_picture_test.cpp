// A named sign's picture for the fleet view: signs/NAME.png, the screen after
// a message step as a 16-colour PNG, written when it changes and at most once
// every ten seconds, and never in the show's way.

#include "kiosk/sign_picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

#include "tests/kiosk_test_support.h"
#include "tests/picture_decoding.h"

namespace msgshow {
namespace {

using namespace kiosk_test;

constexpr CalendarDate monday{2026, 12, 21};

struct PictureSign : KioskShow {
  explicit PictureSign(const std::vector<std::string>& names, double start = 12 * 3600.0)
      : KioskShow(names, start) {
    rig.headless().set_start_date(monday);
    rig.state().kiosk.start.sign_name = "hall";
    put("RED.M32", message_in(red));
    put("BLUE.M32", message_in(blue));
    also_at_every_poll([this] { look(); });
  }

  std::filesystem::path picture_path() const { return rig.folder() / "signs" / "hall.png"; }

  // Each picture as it was written, and when.
  struct Written {
    double at;
    std::string bytes;
  };
  std::vector<Written> pictures;

 private:
  void look() {
    std::ifstream in(picture_path(), std::ios::binary);
    std::string bytes(std::istreambuf_iterator<char>(in), {});
    if (!bytes.empty() && (pictures.empty() || bytes != pictures.back().bytes))
      pictures.push_back({rig.headless().elapsed(), std::move(bytes)});
  }
};

// How many pixels of the picture have the colour.
long count_of(const Pixels& pixels, int colour) {
  return std::count(pixels.begin(), pixels.end(), colour);
}

TEST(SignPicture, IsTheScreenAfterAMessageAsASixteenColourPng) {
  PictureSign sign({"RED"});
  ASSERT_TRUE(sign.run_for(3));
  ASSERT_EQ(sign.pictures.size(), 1u);
  const std::string& png = sign.pictures[0].bytes;
  // The header: 640 by 480, 4 bits a pixel, colours from a palette.
  ASSERT_GT(png.size(), 26u);
  EXPECT_EQ(png.substr(12, 4), "IHDR");
  EXPECT_EQ(static_cast<int>(png[24]), 4);
  EXPECT_EQ(static_cast<int>(png[25]), 3);
  const Pixels pixels = picture_test::decode_png(png);
  // The finished message: its red screen and band with the white letter on it.
  EXPECT_GT(count_of(pixels, red), 300000);
  EXPECT_GT(count_of(pixels, 15), 40);
  EXPECT_EQ(count_of(pixels, red) + count_of(pixels, 15), 640 * 480);
}

TEST(SignPicture, IsWrittenWhenItChangesAtMostOnceEveryTenSeconds) {
  struct Case {
    const char* what;
    std::vector<std::string> names;
    size_t written;
  };
  const Case cases[] = {
      {"a message a second, in turn", {"RED", "BLUE"}, 4},  // at 1, 11, 21 and 31 seconds
      {"the same message again and again", {"RED"}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PictureSign sign(c.names);
    ASSERT_TRUE(sign.run_for(35));
    ASSERT_EQ(sign.pictures.size(), c.written);
    EXPECT_NEAR(sign.pictures[0].at, 1.0, 0.2);
    for (size_t k = 1; k < sign.pictures.size(); ++k) {
      const double gap = sign.pictures[k].at - sign.pictures[k - 1].at;
      // Written at the first check after its time: a PAUSE checks twice a second.
      EXPECT_GE(gap, picture_every_seconds) << k;
      EXPECT_LT(gap, picture_every_seconds + 1) << k;
      // A finished message of the show, not what an interval or a drawing left.
      const Pixels pixels = picture_test::decode_png(sign.pictures[k].bytes);
      EXPECT_GT(std::max(count_of(pixels, red), count_of(pixels, blue)), 300000) << k;
      EXPECT_GT(count_of(pixels, 15), 40) << k;
    }
  }
}

TEST(SignPicture, TheDarkIsABlackPicture) {
  PictureSign sign({"RED"}, 7 * 3600.0);
  sign.put("schedule.txt", "Mon 07:00-08:00 OFF\n");
  ASSERT_TRUE(sign.run_for(3));
  ASSERT_EQ(sign.pictures.size(), 1u);
  EXPECT_EQ(count_of(picture_test::decode_png(sign.pictures[0].bytes), 0), 640 * 480);
}

// A folder that cannot take the picture and the status: the show runs as it
// would, and each failure is said once.
TEST(SignPicture, AFailedWriteIsSaidOnceAndChangesNothingOfTheShow) {
  const auto run = [](bool blocked) {
    PictureSign sign({"RED", "BLUE"});
    if (blocked) sign.put("signs", "a file where the folder would be");
    testing::internal::CaptureStderr();
    EXPECT_TRUE(sign.run_for(70));
    const std::string said = testing::internal::GetCapturedStderr();
    return std::tuple(sign.colours(), sign.colour_at(69.5), said);
  };
  const auto [colours, last, said] = run(true);
  const auto [free_colours, free_last, free_said] = run(false);
  EXPECT_GT(colours.size(), 60u);  // RED and BLUE a second each
  EXPECT_EQ(colours, free_colours);
  EXPECT_EQ(last, free_last);
  EXPECT_EQ(free_said, "");
  EXPECT_EQ(said, "msgshow: cannot use signs/: not a folder (the show goes on)\n");
}

}  // namespace
}  // namespace msgshow
