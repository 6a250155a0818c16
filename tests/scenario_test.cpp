/*
 * Checks the scenario helper itself, so that tests built on it can rely on what it reports. The
 * screen tests paint pixels or cells straight into the program's screen, without running an entry,
 * and compare them with what the readers return. The file tests look at the working folder during
 * and after a scenario's life. The run tests use small entries defined here, which take scripted
 * keys and end by throwing or handing over.
 */
#include "tests/scenario.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>

#include "services/drawing/glyphs.h"

namespace msgshow {
namespace {

// Draws text into the framebuffer cell by cell from the glyph table (row and
// column from 1), every pixel of each cell in one of the two colours.
void blit(Screen& screen, int row, int column, std::string_view text, int fg, int bg) {
  // The mode selects how text_at reads, so it has to be graphics for the drawn pixels to be
  // decoded.
  screen.mode = DisplayMode::graphics;
  for (size_t i = 0; i < text.size(); ++i) {
    // The cast keeps codes from 128 up from becoming negative indexes where char is signed.
    const auto& glyph = cp437_glyphs[static_cast<uint8_t>(text[i])];
    const int x0 = (column - 1 + static_cast<int>(i)) * cell_width;
    const int y0 = (row - 1) * cell_height;
    for (int y = 0; y < cell_height; ++y) {
      for (int x = 0; x < cell_width; ++x) {
        screen.pixel(x0 + x, y0 + y) = (glyph[y] & (0x80 >> x)) ? fg : bg;
      }
    }
  }
}

TEST(ScenarioScreen, TextAtReadsBackGlyphsAndTheirColours) {
  struct Case {
    int row, column;
    std::string_view text;
    int fg, bg;
  };
  const Case cases[] = {
      {12, 38, "ALPHA   ", 0, 11},
      {1, 1, "Hello, World! 0123456789", 15, 1},
      {30, 71, "~{|}[]\\^_`", 4, 14},  // the last cells of the screen
      {5, 10, "Sample Text", 9, 0},
  };
  for (const Case& c : cases) {
    Scenario s;
    blit(s.program().screen, c.row, c.column, c.text, c.fg, c.bg);
    EXPECT_EQ(s.text_at(c.row, c.column, static_cast<int>(c.text.size())), c.text);
    // Looks at the second character, which is a visible glyph in each case; a blank would give the
    // background for both colours.
    EXPECT_EQ(s.colours_at(c.row, c.column + 1), (Colours{c.fg, c.bg})) << c.text;
  }
}

TEST(ScenarioScreen, EveryCodeReadsBackAsItsShape) {
  Scenario s;
  Screen& screen = s.program().screen;
  for (int code = 0; code < 256; ++code) {
    blit(screen, 3, 3, std::string(1, static_cast<char>(code)), 2, 5);
    const auto read = static_cast<uint8_t>(s.text_at(3, 3, 1)[0]);
    const auto& drawn = cp437_glyphs[code];
    // Uniform means that the whole cell has one colour: all rows 0, or all rows 0xff. Equal rows
    // of another value, such as 0x0f, still form a shape with two colours.
    const bool uniform = std::all_of(drawn.begin(), drawn.end(), [&](uint8_t row) {
      return row == drawn[0] && (row == 0 || row == 0xff);
    });
    if (code >= 32 && code <= 126 && !uniform) {
      EXPECT_EQ(read, code);  // printable codes win over look-alikes
    } else if (uniform) {
      EXPECT_EQ(read, ' ') << code;
    } else {
      // Another code may share the shape; the colours then tell which way round.
      const Colours colours = s.colours_at(3, 3);
      // Either the code read has the drawn shape in the drawn colours, or it has the inverse shape
      // and the colours come back swapped. Both describe the same pixels.
      const bool same = cp437_glyphs[read] == drawn && colours == Colours{2, 5};
      auto inverted = drawn;
      for (auto& row : inverted) row = static_cast<uint8_t>(~row);
      const bool reversed = cp437_glyphs[read] == inverted && colours == Colours{5, 2};
      EXPECT_TRUE(same || reversed) << code << " read as " << int{read};
    }
  }
}

TEST(ScenarioScreen, CellsWithoutAGlyphReadAsBlankOrUnknown) {
  Scenario s;
  Screen& screen = s.program().screen;
  screen.mode = DisplayMode::graphics;
  screen.pixels.fill(6);
  EXPECT_EQ(s.text_at(2, 1, 3), "   ");
  EXPECT_EQ(s.colours_at(2, 1), (Colours{6, 6}));

  // Cells are 8 wide and 16 high, so pixel (8, 16) is the top left corner of row 2, column 2.
  screen.pixel(8, 16) = 1;  // one dot in cell (2, 2): no glyph has that shape
  // This pixel is the first one read in cell (2, 3), so 1 becomes the first colour, the 6 beside
  // it the second, and the 3 on the next line the third, which ends the decoding.
  screen.pixel(16, 16) = 1;
  screen.pixel(17, 17) = 3;  // three colours in cell (2, 3)
  EXPECT_EQ(s.text_at(2, 1, 3), " ??");
  EXPECT_EQ(s.colours_at(2, 3), (Colours{-1, -1}));
}

TEST(ScenarioScreen, TextScreenReadsTheCellBuffer) {
  Scenario s;
  Screen& screen = s.program().screen;
  screen.mode = DisplayMode::text;
  const std::string_view prompt = "Press K To Continue";
  for (size_t i = 0; i < prompt.size(); ++i) {
    // Buffer indexes start at 0: row 23, column 30 is row 24, column 31 for text_at.
    screen.cell(23, 30 + static_cast<int>(i)) = {static_cast<uint8_t>(prompt[i]), 13};
  }
  // "Press " fills indexes 30 to 35, so index 36 holds the K, the place where pass_title looks for
  // the gate character.
  screen.cell(23, 36).colour = 31;
  EXPECT_EQ(s.text_at(24, 31, 19), prompt);
  EXPECT_EQ(s.colours_at(24, 31), (Colours{13, 0}));
  EXPECT_EQ(s.colours_at(24, 37), (Colours{31, 0}));
  EXPECT_EQ(s.text_at(25, 80, 1), " ");
}

TEST(ScenarioScreen, CellsOutsideTheScreenAreRefused) {
  Scenario s;
  s.program().screen.mode = DisplayMode::text;
  EXPECT_THROW(s.text_at(26, 1, 1), std::out_of_range);  // the text screen has 25 rows
  EXPECT_THROW(s.text_at(1, 75, 7), std::out_of_range);
  EXPECT_THROW(s.colours_at(0, 1), std::out_of_range);
  s.program().screen.mode = DisplayMode::graphics;
  // The same screen object accepts row 30 after the mode change, because the limit is looked up on
  // each call.
  EXPECT_NO_THROW(s.text_at(30, 1, 80));
  EXPECT_THROW(s.text_at(31, 1, 1), std::out_of_range);
}

TEST(ScenarioScreen, AllPixelsChecksTheWholeRectangle) {
  Scenario s;
  Screen& screen = s.program().screen;
  for (int y = 110; y <= 462; ++y) {
    for (int x = 16; x <= 272; ++x) screen.pixel(x, y) = 4;
  }
  EXPECT_TRUE(s.all_pixels(16, 110, 272, 462, 4));
  // Each of these two rectangles reaches one pixel past the painted area, first on the left and
  // then at the bottom.
  EXPECT_FALSE(s.all_pixels(15, 110, 272, 462, 4));
  EXPECT_FALSE(s.all_pixels(16, 110, 272, 463, 4));
  screen.pixel(272, 462) = 5;  // the far corner is included
  EXPECT_FALSE(s.all_pixels(16, 110, 272, 462, 4));
  EXPECT_TRUE(s.all_pixels(0, 0, 639, 0, 0));
}

TEST(ScenarioFiles, FilesLiveInAFolderOfTheirOwnThatIsRemovedAfterwards) {
  // Declared outside the block so that the path outlives the scenario and can be checked after its
  // destructor has run.
  std::filesystem::path folder;
  {
    Scenario s({{"ALPHA.M32", "one\r\n"}, {"config32.dat", config_file(1, 1, 14, 1, 1, "none")}});
    folder = s.folder();
    EXPECT_EQ(s.program().files.working_directory, folder);
    EXPECT_TRUE(s.has_file("ALPHA.M32"));
    EXPECT_FALSE(s.has_file("alpha.m32"));  // names are exact
    EXPECT_EQ(s.file("config32.dat"), "1,1,14,1,1,\"none\"\r\n");
    // The length 9 counts the zero byte; without it the string would end after "two".
    s.write_file("ALPHA.M32", std::string("two\0bytes", 9));
    EXPECT_EQ(s.file("ALPHA.M32"), std::string("two\0bytes", 9));
    EXPECT_THROW(s.file("MISSING.M32"), std::runtime_error);
    EXPECT_THROW(s.write_file("../escape", "x"), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "escape"));

    // Lives at the same time as the first scenario, which shows that two of them do not share a
    // folder.
    Scenario other;
    EXPECT_NE(other.folder(), folder);
    EXPECT_FALSE(other.has_file("ALPHA.M32"));
  }
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(ScenarioFiles, ConfigFileWritesTheSixFields) {
  EXPECT_EQ(config_file(3, 15, 0, 4, 2, "Secret Word"), "3,15,0,4,2,\"Secret Word\"\r\n");
}

// A small title screen of its own: flushes the keyboard, pauses, shows a random gate
// character, takes keys until the gate key, and exits with the next key's code.
[[noreturn]] void gate_then_next_key(Program& program) {
  Platform& platform = program.platform;
  for (int i = 0; i < 1000; ++i) platform.read_key();
  // The pause is about 4.446 s, so the prompt is drawn before the gate key arrives at 4.6 s.
  platform.wait(5001 * 0.000889);
  // The seed comes from the virtual time of day, which is why the test can obtain different gate
  // characters by changing the start time.
  seed_random(program.random, platform.time_of_day());
  // A draw of 0.5 gives 64 + 12 = 76, the letter L.
  const char gate = static_cast<char>(64 + static_cast<int>(next_random(program.random) * 25));
  const std::string prompt = std::string("Press ") + gate + " To Continue";
  for (size_t i = 0; i < prompt.size(); ++i) {
    program.screen.cell(23, 30 + static_cast<int>(i)).character = static_cast<uint8_t>(prompt[i]);
  }
  // Other keys are taken and dropped until the gate character arrives.
  while (platform.wait_key() != std::string(1, gate)) {
  }
  throw ProgramExit{static_cast<uint8_t>(platform.wait_key()[0])};
}

TEST(ScenarioRun, PassTitlePressesTheKeyThePromptShows) {
  for (double start : {1000.0, 40000.5, 86000.25}) {  // different gate characters
    Scenario s({}, start);
    s.keys("x");  // held back until the gate key has been taken
    s.pass_title();
    s.keys("z");
    EXPECT_EQ(s.run(gate_then_next_key), 'z');
    // The clock stands exactly at the scheduled time of the gate key: taking the last key added no
    // virtual time.
    EXPECT_EQ(s.platform().elapsed(), 4.6);
  }
}

[[noreturn]] void exits_with_seven(Program&) {
  throw ProgramExit{7};
}
// Takes one key per round and hands over to itself until the key is "q", so a run passes through
// several hand-overs before its exit.
[[noreturn]] void hands_over_then_waits(Program& program) {
  if (program.platform.wait_key() == "q") hand_over(exits_with_seven);
  hand_over(hands_over_then_waits);
}

TEST(ScenarioRun, RunGivesTheExitStatusOrMinusOneWhenTheScriptEnds) {
  Scenario ends;
  ends.keys("a", "b", "q");
  EXPECT_EQ(ends.run(hands_over_then_waits), 7);
  Scenario runs_out;
  runs_out.keys("a", "b");
  EXPECT_EQ(runs_out.run(hands_over_then_waits), -1);
  // No key is left, so -1 came after both keys were taken and not at the first hand-over.
  EXPECT_EQ(runs_out.platform().keys_left(), 0u);
}

}  // namespace
}  // namespace msgshow
