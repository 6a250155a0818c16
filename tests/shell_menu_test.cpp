#include <gtest/gtest.h>

#include <algorithm>

#include "services/keys.h"
#include "services/time/delay.h"
#include "shell/main_menu.h"
#include "shell/screens.h"
#include "tests/shell_test_support.h"

namespace msgshow {
namespace {

constexpr std::string_view menu_art_command = "vgaint32.exe /vga /w00 /dis";

// Runs the menu from its entry step until the keys are used up and the virtual
// time limit has passed.
int run_menu(Scenario& s, double time_limit = 0.05) {
  s.platform().set_time_limit(time_limit);
  return s.run(enter_main_menu);
}

long menu_entries(Scenario& s) {
  const auto& lines = s.platform().command_lines();
  return std::count(lines.begin(), lines.end(), menu_art_command);
}

// True when exactly `highlighted` is inverted and the others are as painted.
bool highlight_is(const Scenario& s, int highlighted) {
  const auto art = painted_menu_art();
  for (int button = 1; button <= 4; ++button) {
    const Rect area = menu_button_areas[button - 1];
    const bool ok = button == highlighted ? area_inverted(s.screen(), *art, area)
                                          : area_as_painted(s.screen(), *art, area);
    if (!ok) return false;
  }
  return true;
}

// A logo line's first point on the screen.
std::pair<int, int> first_point(const std::vector<int16_t>& v, int line) {
  return {v[4 * line + 1] + 105, v[4 * line + 2] + 51};
}

TEST(Menu, EntryReadsThePasswordPaintsTheMenuAndHighlightsButtonOne) {
  Scenario s(with_configuration("SECRET"));
  s.state().shell.menu_choice = MenuChoice::create_message;  // whatever came before is reset
  EXPECT_EQ(run_menu(s), -1);
  const ShellState& shell = s.state().shell;
  EXPECT_EQ(s.screen().mode, DisplayMode::graphics);
  EXPECT_EQ(shell.show_password, "SECRET");
  EXPECT_EQ(shell.menu_choice, MenuChoice::show_messages);
  EXPECT_EQ(shell.title_x_offset, 105);
  EXPECT_EQ(shell.title_y_offset, 51);
  EXPECT_EQ(shell.speed_class, SpeedClass::fast);
  EXPECT_EQ(shell.title_lines.size(), 2357u);
  EXPECT_EQ(shell.button_images.size(), 6801u);
  EXPECT_EQ(menu_entries(s), 1);
  EXPECT_TRUE(highlight_is(s, 1));
}

// The old button goes back exactly as captured, the new one is inverted, and
// the highlight wraps at both ends.
TEST(Menu, UpAndDownMoveTheHighlightWithWrapAround) {
  struct Case {
    std::vector<std::string> keys;
    int highlighted;
  };
  const Case cases[] = {
      {{keys::up}, 4},
      {{keys::down}, 2},
      {{keys::up, keys::down}, 1},
      {{keys::down, keys::down, keys::down}, 4},
      {{keys::down, keys::down, keys::down, keys::down}, 1},
      {{keys::up, keys::up, keys::up}, 2},
      // Letters (H and P share the arrows' codes), digits, function keys and
      // other extended keys do nothing.
      {{"a", "H", "P", "1", keys::f(1), keys::left, keys::page_down, keys::space}, 1},
  };
  for (const Case& c : cases) {
    Scenario s(with_configuration());
    for (const std::string& key : c.keys) s.keys(key);
    EXPECT_EQ(run_menu(s), -1);
    EXPECT_EQ(s.state().shell.menu_choice, static_cast<MenuChoice>(c.highlighted - 1));
    EXPECT_TRUE(highlight_is(s, c.highlighted)) << c.highlighted;
  }
}

// Esc ends the menu from any highlight: the exit screen, then status 0.
TEST(Menu, EscFromAnyHighlightShowsTheExitScreenAndEndsWithStatusZero) {
  for (int highlighted = 1; highlighted <= 4; ++highlighted) {
    for (bool second_esc : {false, true}) {
      Scenario s(with_configuration());
      for (int i = 1; i < highlighted; ++i) s.keys(keys::down);
      s.keys(keys::escape, "x", keys::enter);  // the exit screen drops all but Esc
      if (second_esc) s.keys(keys::escape);
      const int status = run_menu(s);
      EXPECT_EQ(menu_entries(s), 1) << "Esc started an activity";
      if (second_esc) {
        EXPECT_EQ(status, 0) << highlighted;
        continue;
      }
      EXPECT_EQ(status, -1);
      ASSERT_EQ(s.screen().mode, DisplayMode::text) << highlighted;
      const std::string row = s.text_at(20, 1, 80);
      const size_t esc = row.find("Press Esc to end the program.");
      ASSERT_NE(esc, std::string::npos) << row;
      EXPECT_EQ(s.screen().cell(19, static_cast<int>(esc) + 6).colour, 31);  // blinking 15
      EXPECT_TRUE(s.state().shell.title_lines.empty());
      EXPECT_TRUE(s.state().shell.button_images.empty());
    }
  }
}

TEST(Menu, ExitButtonChosenWithEnterShowsTheExitScreen) {
  Scenario s(with_configuration());
  s.keys(keys::up, keys::enter, keys::escape);
  EXPECT_EQ(run_menu(s), 0);
  EXPECT_EQ(menu_entries(s), 1);
}

TEST(Menu, ExitScreenThatCannotBeReadEndsWithAnErrorNamingTheTitleFile) {
  Scenario s(with_configuration());
  s.write_file("titleshw.tx1", "14 3 5only one line\r\n");
  std::string box;
  s.keys(keys::escape);
  s.platform().add_key_from([&](const Screen&) {
    box = s.text_at(8, 5, 72) + "|" + s.text_at(9, 5, 72) + "|" + s.text_at(11, 30, 20);
    return std::string(" ");
  });
  try {
    run_menu(s);
    FAIL() << "the exit screen went on without its lines";
  } catch (const DiskError& error) {
    EXPECT_NE(error.message.find("titleshw.tx1"), std::string::npos) << error.message;
  }
  // The reason was in the window before the program ended.
  EXPECT_NE(box.find("msgshow has to stop"), std::string::npos) << box;
  EXPECT_NE(box.find("titleshw.tx1"), std::string::npos) << box;
  EXPECT_NE(box.find("Press any key To End"), std::string::npos) << box;
  EXPECT_EQ(s.platform().keys_left(), 0u);
}

constexpr std::string_view setup_art_command = "vgasho32.EXE /W00 /VGA /DIS";

bool started(const Scenario& s, std::string_view command) {
  const auto& lines = const_cast<Scenario&>(s).platform().command_lines();
  return std::find(lines.begin(), lines.end(), command) != lines.end();
}

TEST(Menu, ShowMessagesAllocatesTheTablesAndStartsShowSelection) {
  Scenario s(with_configuration());
  s.keys(keys::enter);
  EXPECT_EQ(run_menu(s), -1);  // the no-messages notice waits for a key
  EXPECT_TRUE(started(s, setup_art_command));
  EXPECT_EQ(s.state().document.line_text.size(), size_t{document_slots});
  EXPECT_EQ(s.state().document.line_format.size(), size_t{document_slots});
  EXPECT_EQ(s.state().font.font_data.size(), size_t{font_data_values});
  EXPECT_EQ(s.state().document.master_font, 1);
}

TEST(Menu, EnterAtOnceChoosesButtonOneWithoutWaitingForTheAnimation) {
  Scenario s(with_configuration());
  s.keys(keys::enter);
  run_menu(s, 0.0005);
  EXPECT_TRUE(started(s, setup_art_command));
  EXPECT_LT(s.platform().elapsed(), 0.001);
}

TEST(Menu, CloseRequestEndsTheProgramWithStatusZero) {
  Scenario s(with_configuration());
  s.platform().request_close_at(2.0);
  EXPECT_EQ(run_menu(s, 10), 0);
}

// At speed class 0 a pass is 640 polls of 0.0001 virtual seconds; the idle
// period then lasts 3 seconds, and the next pass starts again at line 0. Line 0
// is drawn in 8, is 15 from step 13 to 37, 8 again, and 7 from step 50.
TEST(Menu, PassEndsWithTheLogoInColourSevenThenIdlesThreeSecondsBeforeTheNext) {
  struct Case {
    double until;
    int line_zero_colour;
    bool pass_complete;
  };
  const Case cases[] = {
      // A step is a poll (0.1 ms on the virtual clock) and two delay units.
      {0.0551, 15, false},  // step 30 of the first pass
      {0.1836, 7, false},   // step 100
      {1.1760, 7, true},    // the pass is over
      {4.1700, 7, true},    // still idle
      {4.2212, 15, false},  // step 25 of the second pass
  };
  for (const Case& c : cases) {
    Scenario s(with_configuration());
    run_menu(s, c.until);
    const std::vector<int16_t>& lines = s.state().shell.title_lines;
    const auto [x, y] = first_point(lines, 0);
    EXPECT_EQ(s.pixel(x, y), c.line_zero_colour) << c.until;
    if (!c.pass_complete) continue;
    for (int line = 0; line < 588; ++line) {
      const auto [lx, ly] = first_point(lines, line);
      ASSERT_EQ(s.pixel(lx, ly), 7) << "line " << line << " at " << c.until;
    }
  }
}

// The idle period sleeps until a key comes or its three seconds are over: it
// makes no key polls of its own, and a key typed during it is handled as it
// comes without moving the period's end.
TEST(Menu, TheIdlePeriodWaitsForKeysInsteadOfPolling) {
  Scenario s(with_configuration());
  double down_taken_at = 0;
  s.platform().add_key_from_at(2.5, [&](const Screen&) {
    down_taken_at = s.platform().elapsed();
    return std::string(keys::down);
  });
  run_menu(s, 4.0);  // the first pass is over at 1.176, its idle period at 4.176
  EXPECT_EQ(s.platform().key_polls(), 640) << "one poll a logo step, none while idle";
  EXPECT_DOUBLE_EQ(down_taken_at, 2.5);
  EXPECT_TRUE(highlight_is(s, 2));
  EXPECT_NEAR(s.platform().elapsed(), 4.176, 0.001) << "slept to the end of the period";
}

// Midnight ends the idle period early: the next pass starts then.
TEST(Menu, TheIdlePeriodEndsAtMidnight) {
  Scenario s(with_configuration(), 24 * 3600.0 - 2.5);
  run_menu(s, 2.5 + 0.0551);  // step 30 of the second pass
  const auto [x, y] = first_point(s.state().shell.title_lines, 0);
  EXPECT_EQ(s.pixel(x, y), 15);
}

// With speed class 1 each of the 640 steps waits 2 delay units.
TEST(Menu, PassAtSpeedClassOneTakes1280DelayUnits) {
  Scenario s(with_configuration());
  run_menu(s);
  s.state().shell.speed_class = SpeedClass::fast;
  const double unit = delay_unit_seconds(DisplayMode::graphics);
  const double start = s.platform().elapsed();
  // Polls take no time now; the run ends at the first poll after the last step.
  s.platform().set_poll_step(0);
  s.platform().set_time_limit(start + 1279 * unit);
  EXPECT_THROW(run_main_menu(s.program()), ScriptFinished);
  EXPECT_NEAR(s.platform().elapsed() - start, 1280 * unit, 1e-9);
}

}  // namespace
}  // namespace msgshow
