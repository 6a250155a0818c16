// The typical path from start to show: a new message HELLO, centred, with a
// five-second PAUSE line, saved as DEMO, then shown ALPHABETICAL and CONTINUOUS
// without a pause between messages.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/keys.h"
#include "shell/screens.h"
#include "tests/scenario.h"

namespace msgshow {
namespace {

using namespace keys;

// The operator's keys, one a second after the menu has come up, with a longer
// gap where a screen takes its time (the menu after the editor).
struct Step {
  double gap;
  std::string key;
};

const std::vector<Step>& typical_path_keys() {
  static const std::vector<Step> steps = {
      {1, down},       {1, down},  {1, enter},  // create a message
      {1, escape},                              // the master format as configured
      {1, "H"},        {1, "E"},   {1, "L"},   {1, "L"}, {1, "O"},   {1, f(1)},  // centred
      {1, enter},                                                                // Line 2
      {1, f(7)},       {1, "5"},   {1, enter},  // a PAUSE of 5 seconds
      {1, shift_f(9)},                          // the save dialog
      {1, "D"},        {1, "E"},   {1, "M"},   {1, "O"}, {1, enter}, {1, escape},
      {1, "N"},                     // leave without saving again
      {3, enter},                   // show messages
      {1, space},      {1, enter},  // mark DEMO
      {1, f(2)},                    // ALPHABETICAL
      {1, f(1)},                    // CONTINUOUS
      {1, enter},                   // no pause: the summary
      {1, enter},                   // start the show
  };
  return steps;
}

constexpr double menu_up_at = 8.0;  // after the title, its key gate and the menu's start

// Runs the typical path; `last_key` is the time of the Enter that starts the show.
struct TypicalPath {
  Scenario s{{{"config32.dat", config_file(1, 1, 14, 1, 1, "none")}}};
  double last_key = 0;

  // `before_show` runs as the Enter that starts the show is pressed.
  explicit TypicalPath(std::function<void(Scenario&)> before_show = {}) {
    s.pass_title();
    double at = menu_up_at;
    const std::vector<Step>& steps = typical_path_keys();
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
      at += steps[i].gap;
      s.key_at(at, steps[i].key);
    }
    at += steps.back().gap;
    s.platform().add_key_from_at(at, [this, before_show](const Screen&) {
      if (before_show) before_show(s);
      return typical_path_keys().back().key;
    });
    last_key = at;
  }
};

std::string pads(int count) {
  return std::string(static_cast<size_t>(count), '\xff');
}

TEST(TypicalPath, WritesDemoByteForByte) {
  TypicalPath path;
  path.s.platform().set_time_limit(path.last_key + 1.0);
  path.s.run(run_startup);
  ASSERT_TRUE(path.s.has_file("DEMO.M32"));
  const std::string expected = std::string(" 8 \r\n") +            // the last line is slot 8
                               pads(13) + "HELLO\r\n" +            // centred, 13 fillers
                               " 114021100  0271  01418011\r\n" +  // its record
                               "---------PAUSE 5 SECONDS--------\r\n" +
                               " 015011110  5  0  0 0 0011\r\n" +  // the PAUSE record
                               " \r\n" +                           // the master's blank line
                               " 114011100  0  0  0 0 0011\r\n" +  // the master format
                               " 1 \r\n";                          // the font
  EXPECT_EQ(path.s.file("DEMO.M32"), expected);
}

// The show of DEMO at some moments: how many pixels of the text colour the
// screen holds, and whether the rest is the master screen colour.
struct ShowMoment {
  int text_pixels = 0;
  bool background_is_screen_colour = false;
  int left = 640, right = -1;  // where HELLO's strokes lie
};

ShowMoment show_at(double seconds_after_start) {
  TypicalPath path;
  path.s.platform().set_time_limit(path.last_key + seconds_after_start);
  path.s.run(run_startup);
  ShowMoment moment;
  moment.background_is_screen_colour = true;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      const int colour = path.s.pixel(x, y);
      if (colour == 14) {
        ++moment.text_pixels;
        moment.left = std::min(moment.left, x);
        moment.right = std::max(moment.right, x);
      } else if (colour != 1) {
        moment.background_is_screen_colour = false;
      }
    }
  }
  return moment;
}

TEST(TypicalPath, TheShowDrawsHelloCentredAndHoldsIt) {
  const ShowMoment drawn = show_at(2.0);
  EXPECT_TRUE(drawn.background_is_screen_colour);
  ASSERT_GT(drawn.text_pixels, 100);
  EXPECT_NEAR((drawn.left + drawn.right) / 2.0, 320, 20);  // centred

  // Held for about five seconds: nothing changes.
  const ShowMoment held = show_at(4.6);
  EXPECT_TRUE(held.background_is_screen_colour);
  EXPECT_EQ(held.text_pixels, drawn.text_pixels);
}

TEST(TypicalPath, AfterTheHoldTheShowReadsDemoAgain) {
  // The show's third file opening fails: DEMO.M32, its font, then DEMO.M32
  // again once the PAUSE line has held the message. The failure shows when.
  const auto run_for = [](double seconds) {
    auto path = std::make_unique<TypicalPath>([](Scenario& s) {
      s.program().files.fault = InjectedFault{FileOperation::open, 2};
    });
    path->s.platform().set_time_limit(path->last_key + seconds);
    path->s.run(run_startup);
    return path->s.text_at(8, 5, 28);
  };
  EXPECT_NE(run_for(4.6), "There has been a disk error.");
  EXPECT_EQ(run_for(5.5), "There has been a disk error.");
}

TEST(TypicalPath, AKeyEndsTheShowAndTheSummaryReturns) {
  TypicalPath path;
  path.s.key_at(path.last_key + 3.0, space);
  path.s.platform().set_time_limit(path.last_key + 5.0);
  path.s.run(run_startup);
  EXPECT_EQ(path.s.text_at(21, 43, 12), "ALPHABETICAL");
  EXPECT_EQ(path.s.text_at(23, 43, 10), "CONTINUOUS");
}

}  // namespace
}  // namespace msgshow
