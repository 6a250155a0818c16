/*
 * Runs the password box over a painted show screen and checks its two ways out: ask_show_password
 * throws a HandOver naming the next entry when the show ends, and returns normally when the show
 * goes on. A test sets the password and screen, queues its keys, then calls open_gate, which turns
 * both outcomes into a GateRun. Keys come queued, at set virtual times, or from callbacks that
 * look at the screen while the gate waits for input.
 */
#include "shell/password_gate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "services/password_hash.h"
#include "shell/screens.h"
#include "tests/scenario.h"

namespace msgshow {
namespace {

constexpr Rect gate_area{250, 200, 390, 250};

// A show screen under the gate: stripes of colour, so a restore that misses a
// pixel shows.
void paint_show_screen(Scenario& s) {
  Screen& screen = s.program().screen;
  set_graphics_mode(screen);
  // Neighbouring pixels differ by one colour, so a restore shifted by a single pixel in one
  // direction is noticed too.
  for (int y = 0; y < screen_height; ++y)
    for (int x = 0; x < screen_width; ++x) screen.pixel(x, y) = static_cast<uint8_t>((x + y) % 16);
  // The colours and cursor are set to values that the wrong password test looks for again after
  // the gate has closed.
  set_text_colours(screen, 6, 3);
  place_cursor(screen, 4, 9);
}

struct GateRun {
  Entry next = nullptr;  // where the gate ended the show, or null when it returned
  bool returned = false;
};

// Reports a HandOver through next and a plain return through returned, so one of the two is set. A
// wrong password and a timeout both appear as returned; tests tell them apart by the beep.
GateRun open_gate(Scenario& s) {
  try {
    ask_show_password(s.program());
    return {nullptr, true};
  } catch (const HandOver& h) {
    return {h.next, false};
  }
}

void set_up_show(Scenario& s, std::string_view password) {
  s.state().shell.show_password = std::string(password);
  s.state().show.show_running = true;
  paint_show_screen(s);
}

void type(Scenario& s, const std::vector<std::string>& keys) {
  for (const std::string& k : keys) s.keys(k);
}

TEST(PasswordGate, EndsAtOnceWithoutPasswordOrInAPreview) {
  struct Case {
    const char* name;
    const char* password;
    bool show_running;
    Entry expected;
  };
  const Case cases[] = {
      {"show without password", "", true, &enter_show_summary},
      {"preview with a password", "SECRET", false, &start_editor},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    set_up_show(s, c.password);
    // set_up_show has marked the show as running, so the preview case has to change this
    // afterwards.
    s.state().show.show_running = c.show_running;
    s.keys("A");  // must stay unread: nothing is asked
    GateRun run = open_gate(s);
    EXPECT_EQ(run.next, c.expected);
    // The queued A is still there, which proves that the gate left without reading a key.
    EXPECT_EQ(s.platform().keys_left(), 1u);
    if (c.show_running) {
      EXPECT_TRUE(s.all_pixels(0, 0, 639, 479, 0)) << "the return point clears the screen";
    } else {
      EXPECT_EQ(s.platform().command_lines().back(), "create32.EXE /W00 /VGA /DIS")
          << "the return point paints the editor's art again";
    }
  }
}

TEST(PasswordGate, TheRightPasswordEndsTheShow) {
  struct Case {
    const char* name;
    bool hashed;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"capitals", false, {"S", "E", "C", "R", "E", "T", "\r"}},
      {"small letters count as capitals", false, {"s", "e", "C", "r", "E", "t", "\r"}},
      {"against the stored hash", true, {"s", "E", "c", "R", "e", "T", "\r"}},
      {"Backspace takes back a character", false, {"S", "E", "X", "\b", "C", "R", "E", "T", "\r"}},
      {"control and extended keys are ignored",
       false,
       {"S", keys::escape, "E", keys::left, "C", keys::f(1), "R", "\t", "E", "T", "\r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    // The same field holds either the plain password or its hash, and the typed keys must match in
    // both forms.
    set_up_show(s, c.hashed ? hash_password("SECRET") : "SECRET");
    type(s, c.keys);
    GateRun run = open_gate(s);
    EXPECT_EQ(run.next, &enter_show_summary);
    EXPECT_TRUE(s.platform().sounds().empty());
    EXPECT_TRUE(s.all_pixels(0, 0, 639, 479, 0));
  }
}

TEST(PasswordGate, TakesAsLongAPasswordAsTheConfigurationHolds) {
  struct Case {
    const char* name;
    std::string password;
    int typed;  // characters typed, cycling through the alphabet
    Entry expected;
  };
  // Runs through A to Z and starts again, so a shorter result is a prefix of a longer one. The 258
  // typed characters are therefore the right 255 plus three more, and 19 are the right 20 without
  // the last.
  auto letters = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += static_cast<char>('A' + i % 26);
    return text;
  };
  const Case cases[] = {
      {"twenty characters", letters(20), 20, &enter_show_summary},
      {"the longest a field holds", letters(255), 255, &enter_show_summary},
      {"keys past the longest are ignored", letters(255), 258, &enter_show_summary},
      {"a prefix is still wrong", letters(20), 19, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;
    set_up_show(s, c.password);
    std::string echo;
    const std::string typed = letters(c.typed);
    for (size_t i = 0; i < typed.size(); ++i) {
      if (i + 1 < typed.size()) {
        s.keys(std::string(1, typed[i]));
        continue;
      }
      // The box has room for fourteen asterisks; the cursor stays after them.
      s.platform().add_key_from([&, key = std::string(1, typed[i])](const Screen&) {
        echo = s.text_at(15, 34, 15);
        return key;
      });
    }
    s.keys("\r");
    EXPECT_EQ(open_gate(s).next, c.expected);
    EXPECT_EQ(echo.substr(0, 14), std::string(14, '*'));
    // Fifteen columns were read, one more than the asterisks fill, so an echo running out of the
    // box is caught.
    EXPECT_NE(echo[14], '*');
  }
}

TEST(PasswordGate, WrongPasswordBeepsAndGivesTheScreenBack) {
  // One character too few, one too many, and none at all: a matching start is not enough, and an
  // empty entry is wrong as well.
  const std::vector<std::vector<std::string>> wrong = {
      {"S", "E", "C", "R", "E", "\r"},
      {"S", "E", "C", "R", "E", "T", "S", "\r"},
      {"\r"},
  };
  for (const auto& keys : wrong) {
    SCOPED_TRACE(keys.size());
    Scenario s;
    set_up_show(s, "SECRET");
    // A full copy taken before the gate draws its box, to compare the pixels with afterwards.
    const Screen before = s.program().screen;
    type(s, keys);
    GateRun run = open_gate(s);
    ASSERT_TRUE(run.returned);
    ASSERT_EQ(s.platform().sounds().size(), 1u);
    EXPECT_TRUE(s.platform().sounds()[0].beep);
    EXPECT_TRUE(s.program().screen.pixels == before.pixels);
    EXPECT_EQ(s.program().screen.foreground_colour, 6) << "the show's colours are back";
    EXPECT_EQ(s.program().screen.background_colour, 3);
    // place_cursor counts from 1 and these fields from 0, so row 4 and column 9 read back as 3 and
    // 8.
    EXPECT_EQ(s.program().screen.cursor_row, 3);
    EXPECT_EQ(s.program().screen.cursor_column, 8);
  }
}

TEST(PasswordGate, ShowsTheBoxAndOnlyAsterisksForTypedCharacters) {
  Scenario s;
  set_up_show(s, "SECRET");
  std::vector<std::string> seen;
  // Makes a callback that records the entry row and then supplies its key, so it sees the screen
  // as it was before that key. The first look finds just the cursor, and the fourth finds three
  // asterisks although it supplies a Backspace.
  auto look = [&](std::string key) {
    return [&seen, &s, key](const Screen&) {
      // The entry row: '*' for an asterisk, '#' for the white block cursor.
      std::string entry;
      for (int column = 34; column < 39; ++column) {
        const bool block = s.colours_at(15, column) == Colours{15, 15};
        entry += block ? '#' : s.text_at(15, column, 1)[0];
      }
      seen.push_back(s.text_at(14, 34, 14) + "|" + entry);
      return key;
    };
  };
  s.platform().add_key_from(look("S"));
  s.platform().add_key_from(look("E"));
  s.platform().add_key_from(look("C"));
  s.platform().add_key_from(look("\b"));
  s.platform().add_key_from(look("\b"));
  Colours prompt_colours, echo_colours;
  // Two Backspaces after three letters leave one asterisk, so column 34 of the entry row still has
  // an echoed character whose colour can be read.
  s.platform().add_key_from([&](const Screen&) {
    prompt_colours = s.colours_at(14, 34);
    echo_colours = s.colours_at(15, 34);
    return std::string("\r");
  });
  open_gate(s);

  const std::vector<std::string> expected = {
      "ENTER PASSWORD|#    ", "ENTER PASSWORD|*#   ", "ENTER PASSWORD|**#  ",
      "ENTER PASSWORD|***# ", "ENTER PASSWORD|**#  ",
  };
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(prompt_colours, (Colours{11, 0}));
  EXPECT_EQ(echo_colours, (Colours{13, 0}));
}

// The open gate sleeps until a key comes or its time runs out: it makes no
// key polls, and each key restarts the five seconds from the moment it came.
TEST(PasswordGate, WaitsForKeysInsteadOfPolling) {
  Scenario s;
  s.platform().set_time_limit(1e6);
  set_up_show(s, "SECRET");
  s.key_at(1.25, "A");
  s.key_at(4.5, "B");
  const int64_t polls = s.platform().key_polls();
  EXPECT_TRUE(open_gate(s).returned);
  EXPECT_EQ(s.platform().key_polls(), polls);
  // Without a restart the gate would close at 5 seconds, and counted from the first key at 6.25;
  // the second key at 4.5 moves the end to 9.5.
  EXPECT_DOUBLE_EQ(s.platform().elapsed(), 4.5 + 5.0);
}

TEST(PasswordGate, FiveSecondsWithoutAKeyCloseItSilently) {
  using TimedKeys = std::vector<std::pair<double, std::string>>;
  // Fills the entry at second 1 with the longest password, then sends one more key at second 4.
  // That key is not stored but still restarts the wait, so the gate closes at 4 + 5 = 9.
  TimedKeys full_then_one;
  for (int i = 0; i < 255; ++i) full_then_one.push_back({1.0, "A"});
  full_then_one.push_back({4.0, "X"});
  struct Case {
    const char* name;
    double seconds_before_midnight;  // when the gate opens
    TimedKeys keys;                  // virtual seconds after the gate opened
    double closes_after;
  };
  // In the second case the keys are four seconds apart or less, and the last one at 15 gives 20.
  // It is a Backspace with nothing left to delete, and it still counts. The midnight case closes
  // after 2 seconds, before the five are up.
  const Case cases[] = {
      {"no key", 43200, {}, 5.0},
      {"each handled key restarts the wait",
       43200,
       {{3.0, "A"}, {7.0, keys::escape}, {11.0, "\b"}, {15.0, "\b"}},
       20.0},
      {"keys ignored past the longest restart it too", 43200, full_then_one, 9.0},
      {"midnight closes it", 2.0, {}, 2.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s;  // starts at noon
    s.platform().set_time_limit(1e6);
    s.platform().set_poll_step(0.001);
    // The clock starts at noon, 43200 seconds before midnight. For the midnight case the test
    // waits 43198 seconds first; for the others it waits 0.
    const double opens_at = 43200 - c.seconds_before_midnight;
    s.platform().wait(opens_at);
    set_up_show(s, "SECRET");
    for (const auto& [at, key] : c.keys) s.key_at(opens_at + at, key);
    const Screen before = s.program().screen;
    GateRun run = open_gate(s);
    EXPECT_TRUE(run.returned);
    EXPECT_TRUE(s.platform().sounds().empty());
    EXPECT_NEAR(s.platform().elapsed() - opens_at, c.closes_after, 0.01);
    EXPECT_TRUE(s.program().screen.pixels == before.pixels);
  }
}

}  // namespace
}  // namespace msgshow
