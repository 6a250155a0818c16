#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "shell/screens.h"
#include "show/transitions.h"
#include "showsetup/show_file.h"
#include "tests/flash_meter.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Outcome;
using show_test::ShowRig;

// The effect by its number, as the show file holds it.
void set_interval(ShowRig& rig, int minutes, int seconds, int effect) {
  ShowSettings& show = rig.state().show;
  show.show_running = true;
  show.interval_minutes = minutes;
  show.interval_seconds = seconds;
  show.interval_effect = effect_from_number(effect);
}

// Takes the generator by value, so the rig's own sequence does not move on. With 0 draws it
// returns the present state, which is what an effect without figures must leave.
uint64_t advanced(Random random, int draws) {
  for (int i = 0; i < draws; ++i) next_random(random);
  return random.state;
}

// Whether the last figure drawn (from the figure values) is on the screen.
using FigureCheck = bool (*)(const ShowRig&, const FigureValues&);

// Reads only the two ends, so the check does not depend on how the pixels between them are
// stepped.
bool line_shown(const ShowRig& rig, const FigureValues& f) {
  return rig.pixel(f.figure_x1, f.figure_y1) == f.figure_colour &&
         rig.pixel(f.figure_x2, f.figure_y2) == f.figure_colour;
}

// Tests the four outermost points. A circle may reach past the edge, so points off the screen are
// passed over: with centre x 10 and radius 30 the left point, -20, is not read.
bool circle_shown(const ShowRig& rig, const FigureValues& f) {
  const int r = f.figure_radius;
  const int points[4][2] = {{f.figure_x1 + r, f.figure_y1},
                            {f.figure_x1 - r, f.figure_y1},
                            {f.figure_x1, f.figure_y1 + r},
                            {f.figure_x1, f.figure_y1 - r}};
  for (const auto& p : points) {
    const bool on_screen = p[0] >= 0 && p[0] < 640 && p[1] >= 0 && p[1] < 480;
    if (on_screen && rig.pixel(p[0], p[1]) != f.figure_colour) return false;
  }
  return true;
}

// Only the corners are read; what the outline encloses may hold anything from earlier rounds.
bool box_shown(const ShowRig& rig, const FigureValues& f) {
  return rig.pixel(f.figure_x1, f.figure_y1) == f.figure_colour &&
         rig.pixel(f.figure_x2, f.figure_y1) == f.figure_colour &&
         rig.pixel(f.figure_x1, f.figure_y2) == f.figure_colour &&
         rig.pixel(f.figure_x2, f.figure_y2) == f.figure_colour;
}

// The two corners can come in either order, so they are sorted first: x1 = 500 and x2 = 100 become
// columns 100 to 500, both edges included.
bool filled_box_shown(const ShowRig& rig, const FigureValues& f) {
  return rig.all_pixels(std::min(f.figure_x1, f.figure_x2), std::min(f.figure_y1, f.figure_y2),
                        std::max(f.figure_x1, f.figure_x2), std::max(f.figure_y1, f.figure_y2),
                        f.figure_colour);
}

TEST(ScreenTransitions, EachEffectAddsItsFiguresPerRoundAndEndsOnBlack) {
  struct Case {
    const char* name;
    int effect;
    int figures;  // per round, six random values each
    FigureCheck last_figure;
  };
  const Case cases[] = {
      {"Blank Screen", 1, 0, nullptr},          {"Lines", 3, 1, line_shown},
      {"Circles", 4, 1, circle_shown},          {"Boxes", 5, 1, box_shown},
      {"Filled Boxes", 6, 1, filled_box_shown}, {"Combination", 7, 4, filled_box_shown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig;
    set_interval(rig, 0, 0, c.effect);  // due at the first check: one round a call
    uint64_t expected_state = 0;
    int rounds = 0, checked = 0;
    rig.on_poll([&] {
      ++rounds;
      EXPECT_EQ(rig.program().random.state, expected_state) << "random values used";
      const FigureValues& f = rig.state().shell.figure;
      if (c.last_figure == nullptr) {
        EXPECT_TRUE(rig.all_pixels(0, 0, 639, 479, 0));
      } else if (f.figure_colour != 0) {
        ++checked;
        EXPECT_TRUE(c.last_figure(rig, f)) << "round " << rounds;
      }
    });
    for (int i = 0; i < 20; ++i) {
      expected_state = advanced(rig.program().random, 6 * c.figures);
      run_interval(rig.program());
      EXPECT_EQ(effect_number(rig.state().show.effect_now), c.effect);
      EXPECT_EQ(rig.screen().mode, DisplayMode::graphics);
      EXPECT_TRUE(rig.all_pixels(0, 0, 639, 479, 0)) << "graphics mode set again";
    }
    EXPECT_EQ(rounds, 20);
    if (c.last_figure != nullptr) {
      EXPECT_GT(checked, 10);
    }
  }
}

// 999 minutes are 59940 s, more than a signed 16-bit count holds, and starting at 01:00 they end
// before midnight. The last case starts 2 s before midnight and must end there, not after its 10
// s.
TEST(ScreenTransitions, LastsTheIntervalWithoutOverflowAndEndsAtMidnight) {
  struct Case {
    const char* name;
    double start_time_of_day;
    int minutes, seconds;
    double poll_step;
    double expected;
  };
  const Case cases[] = {
      {"five seconds", 12 * 3600.0, 0, 5, 0.001, 5},
      {"a minute and a half", 12 * 3600.0, 1, 30, 0.01, 90},
      {"999 minutes", 3600.0, 999, 0, 1.0, 59940},
      {"over midnight", 86398.0, 0, 10, 0.001, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig(c.start_time_of_day);
    rig.headless().set_poll_step(c.poll_step);
    // Lies above the longest case, 59940 s, so that the limit does not cut a run short.
    rig.headless().set_time_limit(100000);
    set_interval(rig, c.minutes, c.seconds, 1);
    run_interval(rig.program());
    EXPECT_GE(rig.headless().elapsed(), c.expected - 1e-6);
    // The end is noticed only at a poll, so it may come late by up to two poll steps.
    EXPECT_LE(rig.headless().elapsed(), c.expected + 2 * c.poll_step);
  }
}

// A hundred outlines a second: the screen fills up visibly over the interval
// rather than flickering, and the interval still ends on its time.
TEST(ScreenTransitions, OutlinesComeAtAPaceTheEyeCanFollowAndTheIntervalEndsOnTime) {
  struct Case {
    const char* name;
    int effect;
    int seconds;
  };
  const Case cases[] = {
      {"Lines", 3, 10}, {"Circles", 4, 10}, {"Boxes", 5, 3}, {"Lines, one second", 3, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig;
    set_interval(rig, 0, c.seconds, c.effect);
    int polls = 0;  // key checks and waits
    uint64_t changes_at_half = 0;
    rig.on_poll([&] {
      ++polls;
      // Overwritten at each poll of the first half, so it ends up holding the count at the last
      // poll before half time.
      if (rig.headless().elapsed() <= c.seconds / 2.0) changes_at_half = rig.screen().changes;
    });
    const uint64_t before = rig.screen().changes;
    run_interval(rig.program());
    // Ten seconds make 1000 rounds, hence about 1000 drawing calls, 500 of them by half time, and
    // 2000 polls.
    const double rounds = 100.0 * c.seconds;
    const double figures = static_cast<double>(rig.screen().changes - before);
    EXPECT_NEAR(figures, rounds, 3) << "one drawing call per figure";
    EXPECT_NEAR(static_cast<double>(changes_at_half - before), rounds / 2, 3)
        << "evenly over the interval";
    EXPECT_GE(rig.headless().elapsed(), c.seconds);
    EXPECT_LE(rig.headless().elapsed(), c.seconds + 0.001);
    EXPECT_NEAR(polls, 2 * rounds, 3) << "a wait and a key check a round";
  }
}

// In a window, outlines come faster than the display shows frames: the
// program wakes once a frame and draws every figure due by then, so no frame
// shows a figure before its time, none is lost, and none waits longer than
// the frame after its time.
TEST(ScreenTransitions, AtTheDisplaysRateEachFrameShowsTheFiguresDueByItsTime) {
  constexpr double round = 0.01;
  constexpr double frame_rate = 60;
  constexpr double key_check = 0.001;  // what the checks after a wake take, at most
  ShowRig rig;
  rig.headless().set_frame_rate(frame_rate);
  set_interval(rig, 0, 2, 3);
  const double start = rig.headless().elapsed();
  // The figures drawn so far, six random values each: a line over its own
  // colour changes no pixel.
  Random drawn = rig.program().random;
  uint64_t draws = 0;
  struct Frame {
    double at;
    uint64_t figures;
  };
  std::vector<Frame> frames;
  rig.headless().on_frame([&](const Screen&) {
    for (; drawn.state != rig.program().random.state && draws < 1000000; ++draws)
      next_random(drawn);
    frames.push_back({rig.headless().elapsed() - start, draws / 6});
  });
  int polls = 0;
  rig.on_poll([&] { ++polls; });
  run_interval(rig.program());
  ASSERT_GT(frames.size(), 110u);
  const auto rounds_due_by = [&](double at) {
    return static_cast<uint64_t>(std::floor(at / round + 1e-6)) + 1;
  };
  for (size_t k = 1; k < frames.size(); ++k) {
    const Frame& f = frames[k];
    // Never early; a figure that came due while the checks after a wake ran
    // may go into the next frame, but no later.
    const double one_frame_before = f.at - 1 / frame_rate - key_check;
    if (f.figures > rounds_due_by(f.at) || f.figures < rounds_due_by(one_frame_before)) {
      ADD_FAILURE() << "frame " << k << " at " << f.at << " s holds " << f.figures << " figures";
      break;
    }
    if (k + 1 < frames.size()) {  // the last comes at the interval's end
      EXPECT_NEAR(f.at - frames[k - 1].at, 1 / frame_rate, key_check) << "frame " << k;
    }
  }
  EXPECT_NEAR(static_cast<double>(draws / 6), 200, 3) << "no round lost";
  EXPECT_NEAR(rig.headless().elapsed() - start, 2, 0.001);
  EXPECT_LE(polls, 2 * frame_rate * 2 + 3) << "a wait and a key check a frame, not a figure";
}

// Filled boxes come at most 25 a second, and a large one takes the time of as
// many rounds as its share of the screen is of a second: the screen never
// changes colour over more than about its whole area a second. Keys and the
// clock are checked every round all the same.
TEST(ScreenTransitions, AFilledBoxTakesTimeInProportionToItsSize) {
  // One round lasts 0.04 s, so a box over the whole screen takes 25 rounds, one second.
  constexpr double round = 1 / 25.0;
  struct Case {
    const char* name;
    int effect;
  };
  const Case cases[] = {{"Filled Boxes", 6}, {"Combination", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig;
    set_interval(rig, 0, 20, c.effect);
    struct Drawn {
      double at;
      double share;  // of the round's filled box
    };
    std::vector<Drawn> drawn;
    int polls = 0;
    uint64_t changes = rig.screen().changes;
    rig.on_poll([&] {
      ++polls;
      // Most polls find nothing new. Only the first poll after a drawing records the time and the
      // box, whose values are still in the shell state.
      if (rig.screen().changes == changes) return;
      changes = rig.screen().changes;
      const FigureValues& f = rig.state().shell.figure;
      // Both edges belong to the box, so columns 0 to 639 are 640 wide.
      const double width = std::abs(f.figure_x2 - f.figure_x1) + 1;
      const double height = std::abs(f.figure_y2 - f.figure_y1) + 1;
      drawn.push_back({rig.headless().elapsed(), width * height / (640 * 480)});
    });
    run_interval(rig.program());
    ASSERT_GT(drawn.size(), 100u);
    for (size_t k = 1; k < drawn.size(); ++k) {
      // A box over half the screen takes 0.5 / 0.04 = 12.5, so 13 rounds or 0.52 s; a tiny one
      // still takes 1. The 1e-9 keeps rounding errors from adding a round to an exact multiple.
      const double rounds = std::max(1.0, std::ceil(drawn[k - 1].share / round - 1e-9));
      const double gap = drawn[k].at - drawn[k - 1].at;
      if (std::abs(gap - rounds * round) > 1e-6) {
        ADD_FAILURE() << "box " << k << " came " << gap << " s after one filling "
                      << drawn[k - 1].share << " of the screen";
        // One wrong gap is enough to report; going on could repeat the failure for hundreds of
        // boxes.
        break;
      }
    }
    EXPECT_NEAR(rig.headless().elapsed(), 20, 0.001);
    EXPECT_NEAR(polls, 2 * 20 / round, 3) << "a wait and a key check a round";
  }
}

// Uses filled boxes because a large one holds for up to a second: the key must be seen during that
// hold, not after it.
TEST(ScreenTransitions, AKeyIsSeenWithinARoundsTime) {
  ShowRig rig;
  set_interval(rig, 0, 10, 6);
  rig.headless().add_key_at(3.0, "x");
  EXPECT_EQ(rig.run(run_interval).next, &enter_show_summary);
  EXPECT_GE(rig.headless().elapsed(), 3.0);
  EXPECT_LE(rig.headless().elapsed(), 3.0 + 1 / 25.0 + 0.001);
}

TEST(ScreenTransitions, RandomPicksThreeToEightWithTheEndsHalfAsOften) {
  ShowRig rig;
  set_interval(rig, 0, 0, 2);
  std::map<int, int> picks;
  for (int i = 0; i < 6000; ++i) {
    const double before = rig.headless().elapsed();
    const uint64_t one_draw = advanced(rig.program().random, 1);
    run_interval(rig.program());
    const int effect = effect_number(rig.state().show.effect_now);
    ++picks[effect];
    if (effect == 8) {
      EXPECT_EQ(rig.program().random.state, one_draw) << "no figure";
      EXPECT_EQ(rig.headless().elapsed(), before) << "no check, no time";
    }
  }
  ASSERT_EQ(picks.size(), 6u);
  EXPECT_EQ(picks.begin()->first, 3);
  EXPECT_EQ(picks.rbegin()->first, 8);
  for (auto [effect, count] : picks) {
    const double expected = (effect == 3 || effect == 8) ? 600 : 1200;
    EXPECT_NEAR(count, expected, expected * 0.15) << "effect " << effect;
  }
}

TEST(ScreenTransitions, WrongPasswordOrSilenceLetsTheEffectGoOnToTheSameEnd) {
  struct Case {
    const char* name;
    std::vector<std::string> password_keys;  // typed at 4 s
    size_t beeps;
  };
  const Case cases[] = {{"wrong password", {"B", "A", "D", "\r"}, 1},
                        {"five seconds without typing", {}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig;
    rig.headless().set_poll_step(0.001);
    rig.state().shell.show_password = "SECRET";
    set_interval(rig, 0, 10, 3);
    rig.headless().add_key_at(3.0, "x");
    for (const std::string& k : c.password_keys) rig.headless().add_key_at(4.0, k);
    bool black_under_gate = false, figures_after_gate = false;
    rig.on_poll([&] {
      const double t = rig.headless().elapsed();
      if (t > 3.0 && t < 3.01 && rig.pixel(252, 202) == 15)
        black_under_gate = rig.all_pixels(0, 0, 639, 199, 0) && rig.all_pixels(0, 251, 639, 479, 0);
      if (t > 9.0 && t < 9.01) figures_after_gate = !rig.all_pixels(0, 0, 639, 199, 0);
    });
    Outcome outcome = rig.run(run_interval);

    EXPECT_EQ(outcome.next, nullptr);
    EXPECT_TRUE(black_under_gate) << "graphics mode set again before the box";
    EXPECT_TRUE(figures_after_gate) << "the effect went on";
    EXPECT_EQ(rig.headless().sounds().size(), c.beeps);
    EXPECT_NEAR(rig.headless().elapsed(), 10.0, 0.01) << "counted from the interval's start";
  }
}

// Every effect stays within the general flash threshold: over half a minute
// of it, no second holds more than three flashes over more than a quarter of
// the screen, as the flash meter counts them. Random runs six intervals, each
// with the effect it picks.
TEST(ScreenTransitions, NoEffectFlashesMoreThanThreeTimesASecond) {
  const char* names[] = {"Blank Screen", "Random",       "Lines",      "Circles",
                         "Boxes",        "Filled Boxes", "Combination"};
  for (int effect = 1; effect <= 7; ++effect) {
    SCOPED_TRACE(names[effect - 1]);
    ShowRig rig;
    flash_test::FlashMeter meter;
    // One meter serves all intervals of an effect, so changes where one interval meets the next
    // are counted too.
    rig.on_poll([&] { meter.sample(rig.screen(), rig.headless().elapsed()); });
    // Six intervals of 5 s for Random, one of 30 s for the others.
    const int intervals = effect == 2 ? 6 : 1;
    set_interval(rig, 0, 30 / intervals, effect);
    for (int i = 0; i < intervals; ++i) run_interval(rig.program());
    EXPECT_LE(meter.most_flashes_in_a_second(), flash_test::most_flashes_a_second);
  }
}

// Blank Screen sleeps between its checks, a twentieth of a second at most,
// rather than polling without a pause; a key still ends the show as it comes.
TEST(ScreenTransitions, BlankScreenSleepsBetweenItsChecks) {
  struct Case {
    const char* name;
    double key_at;  // none when negative
    double ends_at;
  };
  const Case cases[] = {{"the whole interval", -1, 10.0}, {"a key", 2.345, 2.345}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig;
    set_interval(rig, 0, 10, 1);
    if (c.key_at >= 0) rig.headless().add_key_at(c.key_at, "x");
    rig.run(run_interval);
    // A check after each look, besides the first check and the key's reading.
    EXPECT_LE(rig.headless().key_polls(), std::ceil(c.ends_at / 0.05) + 2);
    EXPECT_NEAR(rig.headless().elapsed(), c.ends_at, 0.001);
  }
}

// No password is set here, so the key leads straight to the summary without a password box.
TEST(ScreenTransitions, KeyWithoutPasswordEndsTheShow) {
  ShowRig rig;
  set_interval(rig, 0, 30, 6);
  rig.headless().add_key_at(2.0, "x");
  Outcome outcome = rig.run(run_interval);
  EXPECT_EQ(outcome.next, &enter_show_summary);
  EXPECT_NEAR(rig.headless().elapsed(), 2.0, 0.01);
  EXPECT_TRUE(rig.all_pixels(0, 0, 639, 479, 0));
}

}  // namespace
}  // namespace msgshow
