// Steps 2 to 6 of the show set-up: the options, their keys and numbers, the
// demonstration grid and the summary.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/drawing/drawing.h"
#include "services/drawing/geometry.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "showsetup/show_file.h"
#include "tests/scenario.h"
#include "tests/setup_support.h"

namespace msgshow {
namespace {

using keys::f;

// A scenario whose screen is already the graphics screen, for entering a step directly.
struct OnGraphics {
  Scenario s;
  OnGraphics() { set_graphics_mode(s.program().screen); }
};

// A scenario on Step 1 with two messages, the first marked and Enter pressed:
// the keys that follow are for Step 2.
struct OnStep2 {
  Scenario s{message_files({"ALPHA", "BETA"})};
  TimedKeys timed{s};
  OnStep2() { timed.keys(keys::space, keys::enter); }
  void run() { s.run(start_show_selection); }
  ShowSettings& show() { return s.state().show; }
};

// A pair of numbers before one key, and after it, on the time entry or Step 4.
struct PairCase {
  int larger, smaller;
  std::vector<std::string> keys;
  int larger_after, smaller_after;
};

TEST(ShowTimeEntry, MinutesCarryIntoHoursAndBorrowFromThem) {
  const PairCase cases[] = {
      {0, 59, {f(1)}, 1, 0},    {999, 59, {f(1)}, 999, 0},      {0, 0, {f(2)}, 0, 0},
      {3, 0, {f(2)}, 2, 59},    {998, 5, {f(3), f(3)}, 999, 5}, {0, 5, {f(4)}, 0, 5},
      {12, 30, {f(4)}, 11, 30}, {0, 58, {f(1), f(2)}, 0, 58},
  };
  for (const PairCase& c : cases) {
    OnStep2 t;
    t.show().show_hours = c.larger;
    t.show().show_minutes = c.smaller;
    t.timed.keys(f(1), f(2));  // RANDOM, then TIMED
    t.timed.keys(c.keys);
    t.run();
    EXPECT_EQ(t.show().show_length_mode, ShowLength::timed);
    EXPECT_EQ(t.show().show_hours, c.larger_after) << c.larger << ":" << c.smaller;
    EXPECT_EQ(t.show().show_minutes, c.smaller_after) << c.larger << ":" << c.smaller;
    // Right-aligned: the hours end in column 36, the minutes in column 48.
    const std::string hours = " " + std::to_string(c.larger_after);
    const std::string minutes = " " + std::to_string(c.smaller_after);
    EXPECT_EQ(t.s.text_at(14, 37 - 4, 4), std::string(4 - hours.size(), ' ') + hours);
    EXPECT_EQ(t.s.text_at(14, 49 - 3, 3), std::string(3 - minutes.size(), ' ') + minutes);
    EXPECT_EQ(t.s.colours_at(14, 36), (Colours{14, 0}));
  }
}

TEST(ShowTimeEntry, EnterIsIgnoredAtNoTimeAndBackspaceGoesToStep2) {
  OnStep2 t;
  t.timed.keys(f(1), f(2), keys::enter, f(1));  // Enter at 0:00 stays on the entry
  t.timed.keys(keys::backspace, f(2));          // Step 2: ALPHABETICAL
  t.run();
  EXPECT_EQ(t.show().show_minutes, 1);
  EXPECT_EQ(t.show().interval_seconds, 0);
  EXPECT_EQ(t.show().show_order, ShowOrder::alphabetical);
}

TEST(ShowCountEntry, TheCountStopsAt9999AndAt0AndEnterIgnoresZero) {
  struct Case {
    int count;
    std::vector<std::string> keys;
    int after;
  };
  const Case cases[] = {
      {9999, {f(1)}, 9999},  {9998, {f(1)}, 9999},
      {0, {f(2)}, 0},        {0, {f(2), keys::enter, f(1)}, 1},  // Enter at 0 stays on the entry
      {10, {f(2), f(2)}, 8},
  };
  for (const Case& c : cases) {
    OnStep2 t;
    t.show().show_count_times = c.count;
    t.timed.keys(f(1), f(3));  // RANDOM, then COUNTED
    t.timed.keys(c.keys);
    t.run();
    EXPECT_EQ(t.show().show_length_mode, ShowLength::counted);
    EXPECT_EQ(t.show().show_count_times, c.after) << c.count;
    const std::string number = " " + std::to_string(c.after);
    EXPECT_EQ(t.s.text_at(13, 46, 5), std::string(5 - number.size(), ' ') + number);
  }
}

TEST(ShowSetupSteps, BackspaceStepsBackAndEscLeavesFromEveryStep) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int order, mode, effect;
  };
  const Case cases[] = {
      // On Step 2 F2 chooses ALPHABETICAL; on Step 3 it would choose TIMED.
      {"Step 3 to Step 2", {f(1), keys::backspace, f(2)}, 2, 0, 0},
      {"count entry to Step 2", {f(1), f(3), keys::backspace, f(2)}, 2, 3, 0},
      // On Step 3 F3 chooses COUNTED.
      {"Step 4 to Step 3", {f(1), f(1), keys::backspace, f(3)}, 1, 3, 0},
      {"Step 5 to Step 4",
       {f(1), f(1), f(1), keys::enter, keys::backspace, f(4), keys::enter, f(5)},
       1,
       1,
       5},
  };
  for (const Case& c : cases) {
    OnStep2 t;
    t.timed.keys(c.keys);
    t.run();
    // By the numbers of the show file (0: not chosen).
    EXPECT_EQ(show_order_number(t.show().show_order), c.order) << c.what;
    EXPECT_EQ(show_length_number(t.show().show_length_mode), c.mode) << c.what;
    EXPECT_EQ(effect_number(t.show().interval_effect), c.effect) << c.what;
  }
  // Esc from Step 2, the time entry, Step 4 and Step 5: the main menu's art.
  for (const std::vector<std::string>& path :
       {std::vector<std::string>{}, {f(1), f(2)}, {f(2), f(1)}, {f(1), f(1), f(1), keys::enter}}) {
    OnStep2 t;
    t.s.write_file("config32.dat", config_file(2, 1, 14, 1, 1, "none"));
    t.timed.keys(path);
    t.timed.keys(keys::escape);
    t.run();
    EXPECT_EQ(t.s.platform().command_lines().back(), "vgaint32.exe /vga /w00 /dis");
  }
}

TEST(ShowPause, SecondsCarryIntoMinutesAndAreDrawnUpToColumn50) {
  const PairCase cases[] = {
      {0, 59, {f(1)}, 1, 0}, {1, 0, {f(2)}, 0, 59},     {0, 0, {f(2)}, 0, 0}, {0, 9, {f(1)}, 0, 10},
      {0, 10, {f(2)}, 0, 9}, {999, 59, {f(1)}, 999, 0}, {5, 5, {f(3)}, 6, 5}, {0, 5, {f(4)}, 0, 5},
  };
  for (const PairCase& c : cases) {
    OnStep2 t;
    t.show().interval_minutes = c.larger;
    t.show().interval_seconds = c.smaller;
    t.timed.keys(f(1), f(1));  // RANDOM, CONTINUOUS
    t.timed.keys(c.keys);
    t.run();
    EXPECT_EQ(t.show().interval_minutes, c.larger_after);
    EXPECT_EQ(t.show().interval_seconds, c.smaller_after);
    // Seconds below 10 start in column 49, others in column 48.
    const std::string seconds = " " + std::to_string(c.smaller_after);
    EXPECT_EQ(
        t.s.text_at(18, 51 - static_cast<int>(seconds.size()), static_cast<int>(seconds.size())),
        seconds);
    const std::string minutes = " " + std::to_string(c.larger_after);
    EXPECT_EQ(t.s.text_at(18, 33, 4), std::string(4 - minutes.size(), ' ') + minutes);
  }
}

TEST(ShowPause, NoPauseSkipsStep5AndBackspaceFromTheSummaryReturnsToStep4) {
  OnStep2 t;
  t.show().interval_effect = IntervalEffect::boxes;  // from an earlier pass
  t.timed.keys(f(1), f(1), keys::enter);
  t.timed.key_after([&] {
    EXPECT_EQ(t.show().interval_effect, IntervalEffect::none);
    EXPECT_EQ(t.s.text_at(27, 43, 25), std::string(25, ' '));  // no effect named
    return keys::backspace;
  });
  t.timed.keys(f(1));  // Step 4: one second more
  t.run();
  EXPECT_EQ(t.show().interval_seconds, 1);
}

TEST(ShowEffect, TheDemonstrationStaysInsideItsFiveCellsUntilAKeyChooses) {
  OnGraphics g;
  Scenario& s = g.s;
  s.state().show.interval_seconds = 5;
  s.key_at(0.05, keys::space);  // dropped: the demonstration goes on
  s.platform().add_key_from_at(0.2, [&](const Screen&) {
    // Looked at before F4 is taken, while the demonstration runs.
    for (const int y : {191, 291, 321, 421}) EXPECT_TRUE(s.all_pixels(0, y, 639, y, 15)) << y;
    for (const int x : {0, 213, 427, 639}) {
      EXPECT_TRUE(s.all_pixels(x, 191, x, 291, 15)) << x;
      EXPECT_TRUE(s.all_pixels(x, 321, x, 421, 15)) << x;
    }
    EXPECT_TRUE(s.all_pixels(428, 322, 638, 420, 0));  // cell 6
    EXPECT_TRUE(s.all_pixels(0, 311, 639, 320, 0));    // between the bands, under the labels
    // Every other cell has been drawn in.
    const Rect cells[] = {{1, 192, 212, 290},
                          {214, 192, 426, 290},
                          {428, 192, 638, 290},
                          {1, 322, 212, 420},
                          {214, 322, 426, 420}};
    for (const Rect& cell : cells)
      EXPECT_FALSE(s.all_pixels(cell.x1, cell.y1, cell.x2, cell.y2, 0));
    return f(4);
  });
  s.run(enter_show_effect);
  EXPECT_EQ(s.state().show.interval_effect, IntervalEffect::circles);
  EXPECT_EQ(s.text_at(27, 43, 7), "Circles");
}

TEST(ShowEffect, TheDemonstrationDrawsAtTheEffectsPaceAndSeesAKeyAtOnce) {
  OnGraphics g;
  Scenario& s = g.s;
  s.state().show.interval_seconds = 5;
  uint64_t changes_at_start = 0;
  s.key_at(0.001, keys::space);  // dropped; marks the start of the demonstration
  s.platform().add_key_from([&](const Screen& screen) {
    changes_at_start = screen.changes;
    return std::string(" ");
  });
  uint64_t changes_at_key = 0;
  s.platform().add_key_from_at(2.0, [&](const Screen& screen) {
    changes_at_key = screen.changes;
    return f(5);
  });
  s.run(enter_show_effect);
  EXPECT_EQ(s.state().show.interval_effect, IntervalEffect::boxes);
  // Eight figures a pass, 25 passes a second: each cell at the pace of the
  // show's filled boxes.
  EXPECT_NEAR(static_cast<double>(changes_at_key - changes_at_start), 8 * 25 * 2.0, 8 * 2);
}

TEST(ShowEffect, EachFunctionKeyChoosesItsEffect) {
  for (int n = 1; n <= 7; ++n) {
    OnGraphics g;
    Scenario& s = g.s;
    s.state().show.interval_minutes = 1;
    s.key_at(0.01, f(n));
    s.run(enter_show_effect);
    EXPECT_EQ(effect_number(s.state().show.interval_effect), n);
  }
}

// The summary of a set of options, row by row from column 42.
struct SummaryCase {
  int order, mode, hours, minutes, count, pause_minutes, pause_seconds, effect;
  std::string order_text, length_text, effect_text;
};

TEST(ShowSummary, WritesEveryModeAndEffectInItsColours) {
  const SummaryCase cases[] = {
      {1, 1, 0, 0, 0, 0, 0, 0, "RANDOM", "CONTINUOUS", ""},
      {2, 2, 2, 30, 0, 1, 5, 1, "ALPHABETICAL", "TIMED: 2 Hour(s), 30 Minute(s).",
       "Blank Screen (No Effects)"},
      {1, 3, 0, 0, 9999, 999, 59, 2, "RANDOM", "COUNTED: 9999 Times.", "Random (All Effects)"},
      {2, 1, 0, 0, 0, 0, 1, 3, "ALPHABETICAL", "CONTINUOUS", "Lines"},
      {2, 1, 0, 0, 0, 0, 1, 4, "ALPHABETICAL", "CONTINUOUS", "Circles"},
      {2, 1, 0, 0, 0, 0, 1, 5, "ALPHABETICAL", "CONTINUOUS", "Boxes"},
      {2, 1, 0, 0, 0, 0, 1, 6, "ALPHABETICAL", "CONTINUOUS", "Filled Boxes"},
      {2, 1, 0, 0, 0, 0, 1, 7, "ALPHABETICAL", "CONTINUOUS", "Combination"},
  };
  for (const SummaryCase& c : cases) {
    OnGraphics g;
    Scenario& s = g.s;
    ShowSettings& show = s.state().show;
    show.show_names.assign(12, "ALPHA   ");
    show.show_order = show_order_from_number(c.order);
    show.show_length_mode = show_length_from_number(c.mode);
    show.show_hours = c.hours;
    show.show_minutes = c.minutes;
    show.show_count_times = c.count;
    show.interval_minutes = c.pause_minutes;
    show.interval_seconds = c.pause_seconds;
    show.interval_effect = effect_from_number(c.effect);
    s.run(enter_show_summary);
    const std::string pause = " " + std::to_string(c.pause_minutes) + " Minutes(s), " +
                              std::to_string(c.pause_seconds) + " Second(s).";
    EXPECT_EQ(s.text_at(19, 42, 3), " 12");
    EXPECT_EQ(s.text_at(21, 43, 13), c.order_text + std::string(13 - c.order_text.size(), ' '));
    EXPECT_EQ(s.text_at(23, 43, 34), c.length_text + std::string(34 - c.length_text.size(), ' '));
    EXPECT_EQ(s.text_at(25, 42, 31), pause + std::string(31 - pause.size(), ' '));
    EXPECT_EQ(s.text_at(27, 43, 26), c.effect_text + std::string(26 - c.effect_text.size(), ' '));
    EXPECT_EQ(s.colours_at(19, 44), (Colours{14, 0}));
    EXPECT_EQ(s.colours_at(21, 43), (Colours{15, 0}));
    EXPECT_EQ(s.colours_at(25, 43), (Colours{14, 0}));
    EXPECT_EQ(s.colours_at(25, 42 + static_cast<int>(std::to_string(c.pause_minutes).size()) + 2),
              (Colours{15, 0}));
    if (c.mode == 2) {
      EXPECT_EQ(s.colours_at(23, 50), (Colours{14, 0}));
      EXPECT_EQ(s.colours_at(23, 52), (Colours{15, 0}));
    }
    if (c.effect == 1) {
      EXPECT_EQ(s.colours_at(27, 43), (Colours{15, 0}));
      EXPECT_EQ(s.colours_at(27, 57), (Colours{11, 0}));
    }
  }
}

TEST(ShowSummary, EnterStartsTheShowFromItsFirstMessage) {
  OnGraphics g;
  Scenario& s = g.s;
  ShowSettings& show = s.state().show;
  show.show_names = {"ALPHA   "};
  show.show_order = ShowOrder::alphabetical;
  show.show_length_mode = ShowLength::continuous;
  show.show_current_index = 4;
  s.state().document.line_text.assign(1021, "x");
  s.key_at(3.0, keys::enter);
  EXPECT_TRUE(s.run_until(enter_show_summary, run_show));
  EXPECT_TRUE(s.state().document.line_text.empty());  // released on the way in
  EXPECT_EQ(show.show_running, 1);
  EXPECT_FALSE(show.show_current_index.has_value());
  EXPECT_NEAR(show.show_start_time, 12 * 3600.0 + 3.0, 0.01);
}

TEST(ShowSummary, AShowStartedHereComesBackHereAndEnterRunsItAgain) {
  OnGraphics g;
  Scenario& s = g.s;
  s.write_file("ALPHA.M32", message_bytes({{"HELLO", 14, 1}}));
  ShowSettings& show = s.state().show;
  show.show_names = {"ALPHA   "};
  show.show_order = ShowOrder::alphabetical;
  show.show_length_mode = ShowLength::continuous;
  show.show_current_index = 4;
  s.state().document.line_text.assign(1021, "x");
  const double noon = 12 * 3600.0;
  auto on_summary = [&] {
    EXPECT_EQ(s.text_at(21, 43, 12), "ALPHABETICAL");
    EXPECT_EQ(s.text_at(23, 43, 10), "CONTINUOUS");
    return keys::enter;
  };
  auto in_show = [&](double started) {
    EXPECT_EQ(show.show_running, 1);
    EXPECT_EQ(show.show_current_index, 0u);  // the first message, not where it was
    EXPECT_NEAR(show.show_start_time, noon + started, 0.1);
    EXPECT_FALSE(s.state().document.line_text.empty());  // the runner's own document
    return keys::space;                                  // no password: the key ends the show
  };
  s.platform().add_key_from_at(1.0, [&](const Screen&) {
    EXPECT_TRUE(s.state().document.line_text.empty());  // released on the way in
    return on_summary();
  });
  s.platform().add_key_from_at(4.0, [&](const Screen&) { return in_show(1.0); });
  s.platform().add_key_from_at(6.0, [&](const Screen&) {
    EXPECT_EQ(show.show_running, 0);  // the show came back here and is over
    return on_summary();
  });
  s.platform().add_key_from_at(9.0, [&](const Screen&) { return in_show(6.0); });
  s.platform().set_time_limit(12.0);
  s.run(enter_show_summary);
  EXPECT_EQ(s.text_at(21, 43, 12), "ALPHABETICAL");  // back on the summary
  EXPECT_EQ(s.text_at(19, 42, 2), " 1");
}

}  // namespace
}  // namespace msgshow
