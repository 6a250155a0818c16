/*
 * Runs the program from start-up through the title, the pause and the gate prompt to the main
 * menu, and along the paths where the title or logo file cannot be used. Each test sets up files,
 * timed keys and limits on a Scenario first, then calls run, then inspects the screen and the
 * started commands. A result of -1 means that the script or its time ended while the program was
 * still going; 0 is a normal end. Time is virtual, so the waits are exact.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "services/keys.h"
#include "services/text/text_helpers.h"
#include "shell/screens.h"
#include "shell/title_file.h"
#include "tests/shell_test_support.h"

namespace msgshow {
namespace {

// The test below expects at least 5000 * 25 / 28125, about 4.44 seconds, before the prompt; this
// lies a little after that.
constexpr double gate_time = 4.6;  // the gate prompt is on screen by then

// The gate character the prompt shows (row 24, column 37).
char shown_gate(const Screen& screen) {
  return static_cast<char>(screen.cell(23, 36).character);
}

// Graphics mode alone is not enough, since the disk-error box uses it too. The menu's art command
// must also have been started, exactly once.
bool menu_started(Scenario& s) {
  const auto& lines = s.platform().command_lines();
  return s.screen().mode == DisplayMode::graphics &&
         std::count(lines.begin(), lines.end(), "vgaint32.exe /vga /w00 /dis") == 1;
}

std::string shipped(std::string_view name) {
  // Binary mode keeps the CR LF pairs as they are, which the line-end count relies on. A file that
  // cannot be opened gives an empty string.
  std::ifstream in(std::filesystem::path(MSGSHOW_TEST_DATA_DIR) / std::string(name),
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(TitleLine, FieldsAreLeadingNumbersOfTwoCharacters) {
  struct Case {
    std::string line;
    TitleLine parsed;
  };
  // The first six characters are three fields of two, and the rest is text cut at 80 characters.
  // "311280X" splits into 31, 12, 80 and "X"; "  25 1" gives 0 for its blank colour field.
  const Case cases[] = {
      {"14 3 5Hello", {14, 3, 5, "Hello"}},
      {"311280X", {31, 12, 80, "X"}},
      {"7x 1 1text", {7, 1, 1, "text"}},  // conversion stops at the first non-digit
      {"  25 1", {0, 25, 1, ""}},         // no digit gives 0
      {"14 3 5" + std::string(90, 'a'), {14, 3, 5, std::string(80, 'a')}},
  };
  for (const Case& c : cases) {
    const TitleLine parsed = parse_title_line(c.line);
    EXPECT_EQ(parsed.colour, c.parsed.colour) << c.line;
    EXPECT_EQ(parsed.row, c.parsed.row) << c.line;
    EXPECT_EQ(parsed.column, c.parsed.column) << c.line;
    EXPECT_EQ(parsed.text, c.parsed.text) << c.line;
  }
}

TEST(TitleLine, ValuesOutOfRangeAreFailures) {
  // One field is wrong in each of the first five: row 0, row 26, column 81, column 0, colour 32.
  // Row 25, column 80 and colour 31 are accepted above, so these sit just past the limits. The
  // empty line has no digits at all.
  for (std::string_view line : {"14 0 5x", "1426 5x", "14 381x", "14 3 0x", "32 3 5x", ""}) {
    EXPECT_THROW(parse_title_line(line), DiskError) << '"' << line << '"';
  }
}

TEST(ShippedTitle, HasTheTitleAndExitScreensInCrLfLinesThatStayOnTheScreen) {
  const std::string content = shipped("titleshw.tx1");
  ASSERT_FALSE(content.empty());
  LineReader reader(content);
  int lines = 0;
  while (!reader.at_end()) {
    const TitleLine line = parse_title_line(reader.next_line());
    // Column + length - 1 is the last column used: 76 characters from column 5 end at 80, and one
    // more would leave the screen.
    EXPECT_LE(line.column + static_cast<int>(line.text.size()) - 1, 80) << "line " << lines + 1;
    ++lines;
  }
  EXPECT_EQ(lines, title_screen_lines + exit_screen_lines);
  EXPECT_EQ(std::count(content.begin(), content.end(), '\n'),
            std::count(content.begin(), content.end(), '\r'));
}

TEST(StartUp, ShowsTheTitleThenThePromptWithTheGateCharacter) {
  Scenario s(with_configuration());
  EXPECT_EQ(s.run(run_startup), -1);  // waits at the gate
  const Screen& screen = s.screen();
  ASSERT_EQ(screen.mode, DisplayMode::text);
  EXPECT_EQ(s.text_at(24, 31, 6), "Press ");
  EXPECT_EQ(s.text_at(24, 38, 12), " To Continue");
  EXPECT_EQ(screen.cell(23, 30).colour, 13);
  EXPECT_EQ(screen.cell(23, 36).colour, 31);
  const char gate = shown_gate(screen);
  // The gate is one of 26 characters, '@' to 'Y'; 'Z' is never one.
  EXPECT_TRUE(gate == '@' || (gate >= 'A' && gate <= 'Y')) << gate;
  // The title's own first line: the frame's top left corner.
  EXPECT_EQ(screen.cell(1, 3).character, 0xC9);
  EXPECT_GE(s.platform().elapsed(), 5000 * 25 / 28125.0);  // after the pause
}

// Every key but the gate character is dropped; its lower-case form passes.
TEST(StartUp, GateTakesOnlyItsCharacterInEitherCase) {
  struct Case {
    const char* name;
    bool lower_case;
    bool then_gate;
  };
  for (const Case c : {Case{"others only", false, false}, Case{"others, then gate", false, true},
                       Case{"lower case", true, true}}) {
    Scenario s(with_configuration());
    // Escape comes only once the prompt is up. The gate differs between runs, so the keys after it
    // come from callbacks that read it off the screen when they are asked for.
    s.platform().add_key_from_at(gate_time, [](const Screen&) { return keys::escape; });
    for (char k = '@'; k <= 'Z'; ++k) {
      s.platform().add_key_from([k](const Screen& screen) {
        // The gate character itself is replaced by "1", so this loop offers only wrong keys.
        return k == shown_gate(screen) ? std::string("1") : std::string(1, k);
      });
    }
    s.keys(keys::enter, keys::up, keys::f(1));
    if (c.then_gate) {
      s.platform().add_key_from([lower = c.lower_case](const Screen& screen) {
        const char gate = shown_gate(screen);
        // tolower leaves '@' unchanged, so with that gate the lower-case run sends the same
        // character.
        return std::string(1, lower ? static_cast<char>(std::tolower(gate)) : gate);
      });
    }
    s.platform().set_time_limit(gate_time + 0.5);
    EXPECT_EQ(s.run(run_startup), -1) << c.name;
    EXPECT_EQ(menu_started(s), c.then_gate) << c.name;
  }
}

TEST(StartUp, KeysTypedBeforeThePromptAreDropped) {
  Scenario s(with_configuration());
  // Every possible gate character, during the title and during the pause.
  for (double at : {0.0, 2.0, 4.4}) {
    for (char k = '@'; k <= 'Z'; ++k) s.key_at(at, std::string(1, k));
  }
  EXPECT_EQ(s.run(run_startup), -1);
  EXPECT_EQ(s.screen().mode, DisplayMode::text);
  // No keys left shows that the early ones were taken and dropped, not kept for the gate, where
  // one of them would have matched.
  EXPECT_EQ(s.platform().keys_left(), 0u);
  EXPECT_TRUE(s.platform().command_lines().empty());
}

// A title file that cannot be shown gives the disk-error box on the graphics
// screen; Enter leads to the main menu without the gate.
TEST(StartUp, UnreadableTitleGivesTheDiskErrorBoxThenTheMenuWithoutTheGate) {
  struct Case {
    const char* name;
    bool missing;
    std::string title;
  };
  // The last title has a good first line; its second reads as colour 14, row 30, column 5, and row
  // 30 is past the limit of 25.
  const Case cases[] = {
      {"missing", true, ""},
      {"short", false, shipped("titleshw.tx1").substr(0, 400)},
      {"row out of range", false, "14 3 5fine\r\n1430 5off the screen\r\n"},
  };
  for (const Case& c : cases) {
    FileList files = with_configuration();
    if (!c.missing) files.push_back({"titleshw.tx1", c.title});
    // The logo stays available; the title is not in the data folder.
    files.push_back({"titlelin.bit", shipped("titlelin.bit")});
    for (bool press_enter : {false, true}) {
      Scenario s(files);
      // Without this the shipped title would still be found there, and the "missing" case would
      // not be missing.
      s.program().files.data_directory.clear();
      // Escape and space come first to show that only Enter leaves the box.
      if (press_enter) s.keys(keys::escape, keys::space, keys::enter);
      s.platform().set_time_limit(1.0);
      EXPECT_EQ(s.run(run_startup), -1) << c.name;
      ASSERT_EQ(s.screen().mode, DisplayMode::graphics) << c.name;
      if (!press_enter) {
        EXPECT_EQ(s.text_at(8, 5, 28), "There has been a disk error.") << c.name;
        EXPECT_TRUE(s.platform().command_lines().empty()) << c.name;
      } else {
        EXPECT_TRUE(menu_started(s)) << c.name;
        EXPECT_LT(s.platform().elapsed(), 4.0) << c.name;  // no pause, no gate
        // The gate prompt starts with the P of "Press" in this cell, row 24, column 31.
        EXPECT_NE(s.screen().cell(23, 30).character, 'P') << c.name;
      }
    }
  }
}

TEST(StartUp, MissingLogoEndsTheProgramWithAnErrorNamingTheFile) {
  Scenario s(with_configuration());
  s.program().files.data_directory.clear();
  s.write_file("titleshw.tx1", shipped("titleshw.tx1"));
  s.pass_title();
  std::string reason;
  s.platform().add_key_from([&](const Screen&) {
    // Read while the stop box waits for its key, because the box is the last thing shown before
    // the error ends the run.
    reason = s.text_at(9, 5, 72);
    return std::string("x");
  });
  try {
    s.run(run_startup);
    FAIL() << "the run went on without titlelin.bit";
  } catch (const DiskError& error) {
    // Unlike an unreadable title, a missing logo is not recovered from: the DiskError leaves run,
    // since the menu needs that file.
    EXPECT_NE(error.message.find("titlelin.bit"), std::string::npos) << error.message;
  }
  EXPECT_NE(reason.find("titlelin.bit"), std::string::npos) << "shown before the end: " << reason;
}

TEST(StartUp, ClosingTheWindowOnTheStopBoxStillEndsWithTheError) {
  Scenario s(with_configuration());
  s.program().files.data_directory.clear();
  s.write_file("titleshw.tx1", shipped("titleshw.tx1"));
  s.pass_title();
  // No key is queued for the box, so the close request is what ends its wait. The error must still
  // win over the status 0 that a close gives elsewhere.
  s.platform().request_close_at(30.0);
  EXPECT_THROW(s.run(run_startup), DiskError);
  EXPECT_NE(s.text_at(9, 5, 72).find("titlelin.bit"), std::string::npos);
}

TEST(StartUp, CloseRequestDuringTheTitleEndsWithStatusZero) {
  Scenario s(with_configuration());
  // Two seconds is well before the gate prompt, so the request arrives while the program is
  // waiting on time, not on a key.
  s.platform().request_close_at(2.0);
  EXPECT_EQ(s.run(run_startup), 0);
}

}  // namespace
}  // namespace msgshow
