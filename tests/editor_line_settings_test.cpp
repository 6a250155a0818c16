// The editor's setting keys and their names on the status lines, the PAUSE
// and CLEAR SCREEN lines with the PAUSE entry, and the message font.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/marker_lines.h"
#include "tests/editor_test_support.h"

namespace msgshow {
namespace {

using editor_test::Defaults;
using editor_test::EditorScenario;
using editor_test::pads;

// The defaults are the names an untouched line shows, so a case spells out just the fields its
// keys change. The names are padded to a fixed width, 13 cells for the position ("Center-Bottom"
// fills it) and 12 for the size ("Normal-Blink" fills it), so a shorter name must also blank out
// the end of a longer one.
struct Shown {
  std::string position = "Left         ";
  std::string underline = "Off";
  std::string size = "Normal      ";
  std::string speed = "100%";
  std::string font = "HELV   ";
};

// The five names are compared whatever the case changed, so a key that also disturbs a
// neighbouring setting's name fails here.
void expect_shown(const EditorScenario& s, const Shown& shown) {
  EXPECT_EQ(s.position_shown(), shown.position);
  EXPECT_EQ(s.underline_shown(), shown.underline);
  EXPECT_EQ(s.size_shown(), shown.size);
  EXPECT_EQ(s.speed_shown(), shown.speed);
  EXPECT_EQ(s.font_shown(), shown.font);
}

TEST(SettingKeys, EachKeyChangesItsSettingAndItsNameOnTheStatusLines) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    Shown shown;
    int setting;
    int value;
  };
  // The repeated presses pin down where each cycle ends: justify runs 1, 2, 3 and back to 1, speed
  // runs 1 to 4 and back to 1, and size, top and bottom switch between 1 and 2. Underline and
  // blink switch between 0 and 1 instead. Top and bottom exclude each other, so Shift+F6 after
  // Shift+F7 must put bottom back to 1.
  const Case cases[] = {
      {"F1 centres", {keys::f(1)}, {.position = "Center       "}, field::justify, 2},
      {"F1 twice: right",
       {keys::f(1), keys::f(1)},
       {.position = "Right        "},
       field::justify,
       3},
      {"F1 three times: left again", {keys::f(1), keys::f(1), keys::f(1)}, {}, field::justify, 1},
      {"F4: 75%", {keys::f(4)}, {.speed = " 75%"}, field::speed, 2},
      {"F4 three times: 25%",
       {keys::f(4), keys::f(4), keys::f(4)},
       {.speed = " 25%"},
       field::speed,
       4},
      {"F4 four times: 100%", std::vector<std::string>(4, keys::f(4)), {}, field::speed, 1},
      {"F5: Double", {keys::f(5)}, {.size = "Double      "}, field::size, 2},
      {"F5 twice: Normal", {keys::f(5), keys::f(5)}, {}, field::size, 1},
      {"F6: underline", {keys::f(6)}, {.underline = "On "}, field::underline, 1},
      {"F6 twice", {keys::f(6), keys::f(6)}, {}, field::underline, 0},
      {"F9: blink", {keys::f(9)}, {.size = "Normal-Blink"}, field::blink, 1},
      {"F5 and F9", {keys::f(5), keys::f(9)}, {.size = "Double-Blink"}, field::blink, 1},
      {"F9 twice", {keys::f(9), keys::f(9)}, {}, field::blink, 0},
      {"Shift+F6: top", {keys::shift_f(6)}, {.position = "Left-Top     "}, field::top, 2},
      {"Shift+F6 twice", {keys::shift_f(6), keys::shift_f(6)}, {}, field::top, 1},
      {"Shift+F7: bottom", {keys::shift_f(7)}, {.position = "Left-Bottom  "}, field::bottom, 2},
      {"Shift+F7 then Shift+F6: top only",
       {keys::shift_f(7), keys::shift_f(6)},
       {.position = "Left-Top     "},
       field::bottom,
       1},
      {"centred and at the bottom",
       {keys::f(1), keys::shift_f(7)},
       {.position = "Center-Bottom"},
       field::bottom,
       2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scenario for each case keeps the settings of one case from leaking into the next.
    EditorScenario s;
    s.type("AB");
    for (const std::string& k : c.keys) s.keys(k);
    s.run_editor();
    expect_shown(s, c.shown);
    // One record field is checked per case; the other settings are covered by their shown names.
    // "F5 and F9", for example, reads blink from the record, and the size comes from
    // "Double-Blink".
    EXPECT_EQ(s.format(1)[c.setting], c.value);
  }
}

TEST(SettingKeys, ShiftF6OnABlinkingLineTurnsBlinkingOff) {
  EditorScenario s;
  s.type("AB");
  // F9 alone would show "Normal-Blink". Shift+F6 then has two effects, top goes on and blink goes
  // to 0, and so the check looks at the position, the size name and the record.
  s.keys(keys::f(9), keys::shift_f(6));
  s.check([&] {
    EXPECT_EQ(s.position_shown(), "Left-Top     ");
    EXPECT_EQ(s.size_shown(), "Normal      ");
    EXPECT_EQ(s.format(1)[field::blink], 0);
  });
  // A second Shift+F6 takes top off again, which shows that the first press still counted as the
  // switch to top although it also cleared blink.
  s.keys(keys::shift_f(6));
  s.run_editor();
  EXPECT_EQ(s.position_shown(), "Left         ");
}

// The colour keys step through 0 to 15 and wrap, but must not land on the line's other colour,
// since text and background would then be the same and the text invisible.
TEST(SettingKeys, ColourKeysSkipTheOtherColourOfTheLine) {
  struct Case {
    const char* what;
    int screen_colour, text_colour;
    std::string key;
    int setting;
    int value;
  };
  // Two cases need the wrap and the skip together. Text 15 on screen 0 steps to 0, which is the
  // screen colour, and so ends on 1. Text 14 on screen 15 steps to 15, which is taken, and so
  // wraps to 0.
  const Case cases[] = {
      {"F2", 1, 14, keys::f(2), field::text_colour, 15},
      {"F2 past 15 skips a screen colour of 0", 0, 15, keys::f(2), field::text_colour, 1},
      {"F2 with text 14 on screen 15 gives 0", 15, 14, keys::f(2), field::text_colour, 0},
      {"F3", 1, 14, keys::f(3), field::screen_colour, 2},
      {"F3 skips the text colour", 1, 2, keys::f(3), field::screen_colour, 3},
      {"F3 from 15 to 0", 15, 14, keys::f(3), field::screen_colour, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScenario s(Defaults{1, c.screen_colour, c.text_colour});
    s.type("AB");
    s.keys(c.key);
    s.run_editor();
    EXPECT_EQ(s.format(1)[c.setting], c.value);
    const FormatRecord& f = s.format(1);
    // The colours on the line itself are compared with the record, text colour first and screen
    // colour second, so the display and the stored format cannot drift apart unnoticed.
    EXPECT_EQ(s.colours_at(15, 3), (Colours{f[field::text_colour], f[field::screen_colour]}));
    // This rectangle lies at the right end of the preview, far from the two letters at the left,
    // so it must be filled with the screen colour alone.
    EXPECT_TRUE(s.all_pixels(600, 383, 639, 479, f[field::screen_colour]))
        << "the preview's colour";
  }
}

TEST(SettingKeys, SizeAndUnderlineShowInThePreview) {
  EditorScenario normal;
  normal.type("AB");
  normal.keys(keys::f(6));
  normal.run_editor();
  // A preview cell is 20 pixels wide, so "AB" covers x 0 to 39. The underline starts at 1 because
  // left-justified text starts one pixel in.
  EXPECT_TRUE(normal.all_pixels(1, 461, 39, 463, 14)) << "the underline under two cells";
  // The first pixel past the second cell must be background again; an underline one pixel too long
  // fails here.
  EXPECT_EQ(normal.pixel(40, 462), 1);
  // The end of the underline is the last column times 20 less 1: 2 * 20 - 1 = 39.
  EXPECT_EQ(normal.format(1)[field::underline_end_x], 39);

  EditorScenario twice;
  twice.type("AB");
  twice.keys(keys::f(5), keys::f(6));
  twice.run_editor();
  // The underline of a Double line is four pixel rows thick, 451 to 454, against three for Normal,
  // and begins higher up.
  EXPECT_TRUE(twice.all_pixels(1, 451, 39, 454, 14));
  // Double glyphs reach twice as far up from their origin at 381.
  int high = 0;
  // Counts text-coloured pixels in the top 17 rows of the preview, over the two cells that hold
  // "AB".
  for (int y = 383; y < 400; ++y)
    for (int x = 0; x < 40; ++x) high += twice.pixel(x, y) == 14 ? 1 : 0;
  EXPECT_GT(high, 0);
  int high_normal = 0;
  for (int y = 383; y < 400; ++y)
    for (int x = 0; x < 40; ++x) high_normal += normal.pixel(x, y) == 14 ? 1 : 0;
  // The same band must be empty for the Normal line. Without this the count above would prove
  // nothing, as glyphs of either size might reach that high.
  EXPECT_EQ(high_normal, 0);
}

TEST(SettingKeys, F10ChangesTheFontOfTheWholeMessage) {
  EditorScenario s;
  s.type("AB");
  // Four presses return to the first font, loading each file in turn.
  struct Step {
    std::string shown;
    int font;
  };
  // The font numbers follow the order of the presses, starting from font 1: 2, 3, 4 and back to 1.
  const Step steps[] = {{"ARCHI  ", 2}, {"ROMAN  ", 3}, {"FELTPEN", 4}, {"HELV   ", 1}};
  for (const Step& step : steps) {
    s.keys(keys::f(10));
    // Each check sits between two key presses, so it sees the editor after exactly that many
    // fonts. The document's font and the loaded font are compared separately, because the number
    // could change without the glyphs being loaded.
    s.check([&] {
      EXPECT_EQ(s.font_shown(), step.shown);
      EXPECT_EQ(s.state().document.master_font, step.font);
      EXPECT_EQ(s.state().font.loaded_font, step.font);
      EXPECT_GT(s.preview_pixels(0, 39, 14), 0) << "the preview is drawn in it";
    });
  }
  s.run_editor();
}

// A font file that cannot be loaded: the disk-error box, then the editor with
// the message and its font as they were; the next F10 goes on past that font.
TEST(SettingKeys, AFontThatCannotBeLoadedKeepsThePreviousFontAndTheNextF10GoesPastIt) {
  // Only the file of font 2, the first one F10 reaches from font 1, is replaced by content that
  // does not load.
  EditorScenario s(Defaults{}, {{"archi.F32", "not a font file"}});
  s.type("AB");
  s.keys(keys::f(10));
  std::string box;
  // The callback supplies the next key and can look at the screen at that moment. The box has to
  // be read here, before the Enter it returns closes it.
  s.platform().add_key_from([&](const Screen&) {
    box = s.text_at(8, 5, 27);
    return keys::enter;
  });
  // Typing after the box shows that the editor takes keys again, and gives the check a letter that
  // can only have been drawn after the failure.
  s.type("C");
  s.check([&] {
    EXPECT_EQ(box, "There has been a disk error");
    EXPECT_EQ(s.state().document.master_font, 1);
    EXPECT_EQ(s.state().font.loaded_font, 1);
    EXPECT_EQ(s.font_shown(), "HELV   ");
    EXPECT_EQ(s.text(1), "ABC");
    // The third cell is x 40 to 59, where the "C" goes, so these pixels are not left over from
    // "AB".
    EXPECT_GT(s.preview_pixels(40, 59, 14), 0) << "the preview still draws in the old font";
  });
  // The document's font is 1 at this point, so a step counted from it alone would come to font 2
  // again. Reaching 3 shows that the editor goes on from the font that failed.
  s.keys(keys::f(10));
  s.check([&] {
    EXPECT_EQ(s.state().document.master_font, 3);
    EXPECT_EQ(s.state().font.loaded_font, 3);
    EXPECT_EQ(s.font_shown(), "ROMAN  ");
  });
  s.keys(keys::f(10), keys::f(10));  // FELTPEN, then HELV again
  s.run_editor();
  EXPECT_EQ(s.state().document.master_font, 1);
  EXPECT_EQ(s.text(1), "ABC");
}

TEST(MarkerLines, F7ConvertsAnEmptyLineAndInsertsBeforeOneWithText) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int pause_line;
    std::string text_after;  // the line after the PAUSE line
  };
  const Case cases[] = {
      {"empty line", {}, 1, ""},
      {"empty centred line", {keys::f(1)}, 1, ""},
      {"empty right line", {keys::f(1), keys::f(1)}, 1, ""},
      {"line with text", {"H", "I"}, 1, "HI"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScenario s;
    for (const std::string& k : c.keys) s.keys(k);
    s.keys(keys::f(7), "5", keys::enter);
    s.run_editor();
    EXPECT_EQ(s.text(c.pause_line), "---------PAUSE 5 SECONDS--------");
    // The whole record is compared with that of pause_line, so the justification set by F1 before
    // the conversion must not survive in the marker line.
    EXPECT_EQ(s.format(c.pause_line), pause_line(5).format);
    EXPECT_EQ(s.text(c.pause_line + 1), c.text_after);
    EXPECT_EQ(s.current_line(), 2) << "the entry ends on the next line";
    // An empty third line shows that one line was inserted and no more, and that the text was
    // moved rather than copied.
    EXPECT_EQ(s.text(3), "");
  }
}

// The columns of row 15 (the line's 32 and the cell after) that hold a
// cursor block: a cell all in the text colour of the line or of the entry.
std::vector<int> cursor_blocks_on_the_line(EditorScenario& s) {
  // The columns come out in ascending order, so comparing the result with a one-element vector
  // checks both where the cursor is and that there is no second one.
  std::vector<int> columns;
  for (int column = 3; column <= 35; ++column)
    if (s.cursor_at(15, column, 14) || s.cursor_at(15, column, 15)) columns.push_back(column);
  return columns;
}

// Esc leaves the entry and the message as they were before F7; neither the
// entry nor the line shows a second cursor block.
TEST(MarkerLines, EscCancelsThePauseEntry) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int cursor_column;  // of the line, before F7 and after Esc
  };
  const Case cases[] = {
      {"empty line", {}, 3},
      {"empty centred line", {keys::f(1)}, 19},
      {"empty right line", {keys::f(1), keys::f(1)}, 35},
      {"line with text", {"H", "I"}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScenario s;
    s.type("FIRST");
    s.keys(keys::enter);
    for (const std::string& k : c.keys) s.keys(k);
    Document before;
    // The document is copied after the case's own keys and before F7, so the comparison later
    // covers just what the entry and Esc did.
    s.check([&] { before = s.state().document; });
    s.keys(keys::f(7), "4");
    // The entry's digits start at column 16, so after one digit its cursor is at 17. That column
    // is none of the cases' line cursors, so a line cursor left showing would appear as an extra
    // element.
    s.check([&] { EXPECT_EQ(cursor_blocks_on_the_line(s), std::vector<int>{17}); });
    s.keys(keys::escape);
    s.run_editor();
    const Document& after = s.state().document;
    // Text and format are compared slot by slot, from first_line_slot up to but not including
    // last_line_slot. A line inserted and not taken out again would shift the slots below it and
    // show up here.
    for (int slot = first_line_slot; slot < last_line_slot; ++slot) {
      EXPECT_EQ(after.line_text[slot], before.line_text[slot]) << slot;
      EXPECT_EQ(after.line_format[slot], before.line_format[slot]) << slot;
    }
    EXPECT_EQ(s.current_line(), 2);
    EXPECT_EQ(s.state().editor.pause_digits, "");
    EXPECT_EQ(cursor_blocks_on_the_line(s), std::vector<int>{c.cursor_column});
    EXPECT_NE(s.text_at(26, 4, 20), " Type a number in th") << "the help is gone";
    EXPECT_EQ(s.text_at(14, 3, 5), "FIRST");
  }
}

TEST(MarkerLines, PauseEntriesGiveTheirTexts) {
  struct Case {
    std::string digits;
    int seconds;
    std::string text;
  };
  // The dashes make up 32 cells around the words. One digit gives 9 + 15 + 8, "1 SECOND" gives 9 +
  // 14 + 9, two digits give 8 + 16 + 8 and three give 8 + 17 + 7. Leading zeros vanish because the
  // text is made from the number, not from the digits typed.
  const Case cases[] = {
      {"1", 1, "---------PAUSE 1 SECOND---------"},
      {"9", 9, "---------PAUSE 9 SECONDS--------"},
      {"10", 10, "--------PAUSE 10 SECONDS--------"},
      {"99", 99, "--------PAUSE 99 SECONDS--------"},
      {"100", 100, "--------PAUSE 100 SECONDS-------"},
      {"999", 999, "--------PAUSE 999 SECONDS-------"},
      {"05", 5, "---------PAUSE 5 SECONDS--------"},
      {"007", 7, "---------PAUSE 7 SECONDS--------"},
      {"1234", 123, "--------PAUSE 123 SECONDS-------"},  // the fourth digit is refused
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EditorScenario s;
    s.keys(keys::f(7));
    s.type(c.digits);
    s.keys(keys::enter);
    s.run_editor();
    EXPECT_EQ(s.text(1), c.text);
    EXPECT_EQ(s.text(1).size(), 32u);
    EXPECT_EQ(s.format(1)[field::pause_seconds], c.seconds);
  }
}

TEST(MarkerLines, ThePauseEntryShowsItsDigitsAndHelp) {
  EditorScenario s;
  s.keys(keys::f(7));
  s.check([&] {
    // With no digit yet the cell at column 16 is the cursor, which reads as a blank, and "
    // SECOND(S)" follows it from column 17.
    EXPECT_EQ(s.text_at(15, 9, 21), " PAUSE   SECOND(S)   ");
    EXPECT_TRUE(s.cursor_at(15, 16, 15));
    EXPECT_TRUE(s.all_pixels(0, 383, 639, 399, 0)) << "the preview area is black";
  });
  s.keys("4", "2");
  s.check([&] {
    EXPECT_EQ(s.text_at(15, 9, 7), " PAUSE ");
    // Each digit pushes the cursor and the words after it one cell right: digits at 16 and 17,
    // cursor at 18, " SECOND(S)" from 19.
    EXPECT_EQ(s.text_at(15, 16, 2), "42");
    EXPECT_TRUE(s.cursor_at(15, 18, 15));
    EXPECT_EQ(s.text_at(15, 19, 10), " SECOND(S)");
    EXPECT_EQ(s.colours_at(15, 10), (Colours{15, 0}));
    EXPECT_EQ(s.text_at(26, 4, 37), " Type a number in the range 1 to 999.");
    EXPECT_EQ(s.colours_at(26, 6), (Colours{14, 0}));
    EXPECT_EQ(s.text_at(28, 4, 30), "During display, the message wi");
    EXPECT_EQ(s.colours_at(28, 4), (Colours{11, 0}));
    // While the entry is open the line holds this bare word; the full text with its dashes comes
    // when the entry ends.
    EXPECT_EQ(s.text(1), "PAUSE");
    EXPECT_EQ(s.state().editor.pause_digits, "42");
    EXPECT_EQ(s.state().editor.entry_count, 2);
  });
  s.keys(keys::backspace);
  s.check([&] {
    EXPECT_EQ(s.text_at(15, 16, 1), "4");
    EXPECT_TRUE(s.cursor_at(15, 17, 15));
    // The words move back one cell, so the blank at the end is needed: it covers column 28, where
    // the closing bracket stood when there were two digits.
    EXPECT_EQ(s.text_at(15, 18, 11), " SECOND(S) ");
  });
  s.keys(keys::enter);
  s.run_editor();
  EXPECT_EQ(s.text_at(26, 4, 20), std::string(20, ' ')) << "the window redraw clears the help";
  EXPECT_EQ(s.text_at(14, 3, 32), "---------PAUSE 4 SECONDS--------");
  EXPECT_EQ(s.colours_at(14, 3), (Colours{15, 0}));
}

TEST(MarkerLines, UpAndDownEndTheEntryOnTheLineBeforeOrAfter) {
  struct Case {
    const char* what;
    int start_line;
    std::string key;
    int line_after;
  };
  const Case cases[] = {
      {"Up on Line 1 stays on the PAUSE line", 1, keys::up, 1},
      {"Up on Line 3", 3, keys::up, 2},
      {"Down on Line 3", 3, keys::down, 4},
      {"Enter on Line 999 stays", 999, keys::enter, 999},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScenario s;
    if (c.start_line == 999) {
      for (int i = 0; i < 100; ++i) s.keys(keys::page_down);
    }
    for (int i = 1; i < c.start_line && c.start_line != 999; ++i) s.keys(keys::down);
    s.keys(keys::f(7), "3", c.key);
    s.run_editor();
    EXPECT_EQ(s.current_line(), c.line_after);
    // Whichever key ends the entry, the PAUSE text must be on the line where F7 was pressed, not
    // on the one the editor moves to.
    EXPECT_EQ(s.text(c.start_line), "---------PAUSE 3 SECONDS--------");
  }
}

// A PAUSE of 0 seconds would pause nothing: the entry does not end on it.
TEST(MarkerLines, APauseOfNoSecondsIsRefused) {
  // Three ways to have a value of 0: no digit, one zero, and as many zeros as the entry accepts.
  for (const std::string digits : {"", "0", "000"}) {
    SCOPED_TRACE(digits);
    EditorScenario s;
    s.keys(keys::f(7));
    s.type(digits);
    s.keys(keys::enter, keys::up, keys::down);
    s.check([&] {
      EXPECT_EQ(s.text(1), "PAUSE") << "still in the entry";
      // One beep for each of Enter, Up and Down. Typing the zeros must not beep, as that would
      // push the count above three.
      EXPECT_EQ(s.beeps(), 3);
    });
    // Three Backspaces clear the longest case. In the shorter ones the surplus presses find no
    // digit and must leave the entry open, so that "2" and Enter still complete it.
    s.keys(keys::backspace, keys::backspace, keys::backspace, "2", keys::enter);
    s.run_editor();
    EXPECT_EQ(s.text(1), "---------PAUSE 2 SECONDS--------");
    EXPECT_EQ(s.current_line(), 2);
  }
}

TEST(MarkerLines, F8MakesAClearScreenLineAndInsertsBeforeAMarkerLine) {
  EditorScenario s;
  s.keys(keys::f(8));
  s.check([&] {
    EXPECT_EQ(s.text(1), "----------CLEAR SCREEN----------");
    EXPECT_EQ(s.format(1), clear_screen_line().format);
    EXPECT_EQ(s.current_line(), 1) << "the editor stays on the CLEAR SCREEN line";
    EXPECT_EQ(s.text_at(15, 3, 32), "----------CLEAR SCREEN----------");
    EXPECT_EQ(s.colours_at(15, 3), (Colours{15, 0}));
    // The text fills the line's 32 cells, columns 3 to 34, so the cursor goes in the cell after
    // it.
    EXPECT_TRUE(s.cursor_at(15, 35, 15));
    EXPECT_TRUE(s.all_pixels(0, 383, 639, 479, 0)) << "a marker line has no preview";
  });
  // On the marker line F8 and F7 insert new marker lines before it.
  s.keys(keys::f(8));
  s.check([&] {
    EXPECT_EQ(s.text(1), "----------CLEAR SCREEN----------");
    EXPECT_EQ(s.text(2), "----------CLEAR SCREEN----------");
    EXPECT_EQ(s.current_line(), 1);
  });
  // The PAUSE goes in front of the first marker line, so both CLEAR SCREEN lines move down by one
  // and neither is converted.
  s.keys(keys::f(7), "8", keys::enter);
  s.run_editor();
  EXPECT_EQ(s.text(1), "---------PAUSE 8 SECONDS--------");
  EXPECT_EQ(s.text(2), "----------CLEAR SCREEN----------");
  EXPECT_EQ(s.text(3), "----------CLEAR SCREEN----------");
}

TEST(MarkerLines, KeysThatChangeALineChangeNothingOnAMarkerLine) {
  EditorScenario s;
  s.keys(keys::f(8));
  // F7 and F8 are left out because they insert lines here, and F10 is tried at the end. Each key
  // is pressed once: a second press of a switch such as F6 would undo the first and hide a change.
  for (int n : {1, 2, 3, 4, 5, 6, 9}) s.keys(keys::f(n));
  s.keys(keys::shift_f(6), keys::shift_f(7));
  s.type("abc");
  s.keys(keys::backspace, "\t");
  s.check([&] {
    EXPECT_EQ(s.text(1), "----------CLEAR SCREEN----------");
    EXPECT_EQ(s.format(1), clear_screen_line().format);
    EXPECT_EQ(s.current_line(), 1) << "Tab is ignored too";
    EXPECT_EQ(s.position_shown(), "Left         ");
    EXPECT_EQ(s.size_shown(), "Normal      ");
    EXPECT_EQ(s.colours_at(15, 3), (Colours{15, 0}));
  });
  // F10 and Delete still work there.
  s.keys(keys::f(10), keys::del);
  s.run_editor();
  EXPECT_EQ(s.text(1), "");
  EXPECT_EQ(s.state().document.master_font, 2);
}

}  // namespace
}  // namespace msgshow
