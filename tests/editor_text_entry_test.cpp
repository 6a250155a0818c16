// The text entry editor: its screen, typing within a line's 32 positions,
// moving between lines, inserting and deleting them, leaving, and the
// full-screen preview.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/line_layout.h"
#include "messages/marker_lines.h"
#include "messages/message_file.h"
#include "tests/editor_test_support.h"

namespace msgshow {
namespace {

using editor_test::Defaults;
using editor_test::EditorScenario;
using editor_test::pads;

TEST(TextEntryEditor, OpensOnLineOneInTheMiddleRowWithSixEmptyRowsAbove) {
  EditorScenario s;
  s.run_editor();

  EXPECT_EQ(s.text_at(1, 1, 16), "NAME: Unnamed   ");
  EXPECT_EQ(s.text_at(1, 17, 10), "UNDERLINE:");
  EXPECT_EQ(s.colours_at(1, 1), (Colours{14, 0}));
  EXPECT_EQ(s.colours_at(1, 7), (Colours{15, 0}));
  EXPECT_EQ(s.text_at(2, 1, 6), "SPEED:");
  EXPECT_EQ(s.text_at(2, 13, 5), "JUST:");
  EXPECT_EQ(s.text_at(3, 1, 5), "SIZE:");
  EXPECT_EQ(s.text_at(3, 19, 5), "FONT:");
  EXPECT_EQ(s.underline_shown(), "Off");
  EXPECT_EQ(s.speed_shown(), "100%");
  EXPECT_EQ(s.position_shown(), "Left         ");
  EXPECT_EQ(s.size_shown(), "Normal      ");
  EXPECT_EQ(s.font_shown(), "HELV   ");
  EXPECT_EQ(s.colours_at(2, 7), (Colours{15, 0}));

  EXPECT_EQ(s.text_at(7, 3, 19), "      Line  1      ");
  EXPECT_EQ(s.colours_at(7, 15), (Colours{14, 0}));
  for (int row = 9; row <= 14; ++row) {
    EXPECT_EQ(s.window_row(row), std::string(32, ' ')) << row;
    // Black on black marks a row outside the message; an empty line of the message has its own
    // screen colour instead, as row 16 does.
    EXPECT_EQ(s.colours_at(row, 3), (Colours{0, 0})) << row;
  }
  EXPECT_TRUE(s.cursor_at(15, 3, 14));
  EXPECT_EQ(s.text_at(15, 4, 31), std::string(31, ' '));
  EXPECT_EQ(s.colours_at(15, 4), (Colours{1, 1}));
  EXPECT_EQ(s.colours_at(16, 3), (Colours{1, 1})) << "line 2 in the master colours";
  EXPECT_TRUE(s.all_pixels(0, 383, 639, 479, 1)) << "the preview area in the screen colour";
}

TEST(TextEntryEditor, TypedTextShowsInTheWindowAndThePreviewInTheMessageFont) {
  EditorScenario s;
  s.type("HELLO");
  s.run_editor();

  EXPECT_EQ(s.text(1), "HELLO");
  EXPECT_EQ(s.text_at(15, 3, 5), "HELLO");
  EXPECT_EQ(s.colours_at(15, 3), (Colours{14, 1}));
  EXPECT_TRUE(s.cursor_at(15, 8, 14));
  // Each of the five characters is drawn in its 20-pixel cell, and no further.
  for (int c = 0; c < 5; ++c) EXPECT_GT(s.preview_pixels(20 * c, 20 * c + 19, 14), 0) << c;
  // Five cells of 20 pixels end at x 99, so text colour from x 100 on would mean a character drawn
  // too wide or left over.
  EXPECT_EQ(s.preview_pixels(100, 639, 14), 0);
  const FormatRecord& f = s.format(1);
  EXPECT_EQ(f[field::first_column], 1);
  EXPECT_EQ(f[field::last_column], 5);
  EXPECT_EQ(f[field::start_x], 0);
}

// The layout a line is saved with is the one its text and settings give,
// whatever edit came last and however quickly the keys came.
TEST(TextEntryEditor, EveryEditSavesTheLayoutOfAFreshlyLaidOutLine) {
  struct Case {
    const char* what;
    int justify;
    std::vector<std::string> keys;
    int line;  // the line whose last column is checked
    int last_column;
  };
  const std::string bs = keys::backspace;
  const Case cases[] = {
      {"Backspace on a left line", 1, {"H", "E", "L", "L", "O", keys::f(6), bs}, 1, 4},
      {"Backspace, then blink", 1, {"H", "E", "L", "L", "O", bs, keys::f(9)}, 1, 4},
      {"Backspace, then top", 1, {"H", "E", "L", "L", "O", bs, keys::shift_f(6)}, 1, 4},
      {"Backspace, then Up", 1, {"A", keys::enter, "H", "E", "L", "L", "O", bs, keys::up}, 2, 4},
      {"Backspace, then Insert", 1, {"H", "E", "L", "L", "O", bs, keys::insert}, 2, 4},
      {"Backspace, then Delete of a line above",
       1,
       {"A", keys::enter, "B", keys::enter, "H", "E", "L", "L", "O", bs, keys::up, keys::up,
        keys::del},
       2,
       4},
      {"Backspace, then a CLEAR SCREEN line", 1, {"H", "E", "L", "L", "O", bs, keys::f(8)}, 2, 4},
      {"Backspace, then a PAUSE line left upwards",
       1,
       {"H", "E", "L", "L", "O", bs, keys::f(7), "2", keys::up},
       2,
       4},
      {"underline turned on, a key at once", 1, {"A", "B", keys::f(6), keys::f(9)}, 1, 2},
      {"right line, underline, a key at once", 3, {"A", "B", keys::f(6), keys::f(9)}, 1, 32},
      {"centred line, Backspace", 2, {"H", "E", "L", "L", "O", keys::f(6), bs}, 1, 18},
      {"justification and size", 1, {"H", "E", "L", "L", "O", bs, keys::f(1), keys::f(5)}, 1, 18},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScenario s(Defaults{c.justify});
    for (const std::string& key : c.keys) s.keys(key);
    // Shift+F9 opens the save dialog, and the typed T with Enter gives the file its name. Saving
    // at once leaves the editor no idle time after the last edit in which a late layout could
    // still be put right.
    s.keys(keys::shift_f(9), "T", keys::enter);
    s.run_editor();
    ASSERT_TRUE(s.has_file("T.M32"));
    Document saved;
    decode_message_file(s.file("T.M32"), saved);
    for (int slot = first_line_slot; slot <= saved.message_last_index; ++slot) {
      const FormatRecord& format = saved.line_format[slot];
      // Marker lines such as PAUSE are passed over, since their records are not the layout of a
      // typed text.
      if (format[field::marker] == flag::on) continue;
      // The copy brings the line's settings along. Laying it out again replaces what follows from
      // the text, so any value left from before the last edit makes the two records differ.
      FormatRecord fresh = format;
      compute_line_layout(saved.line_text[slot], fresh);
      EXPECT_EQ(format, fresh) << "line " << slot - first_line_slot + 1;
    }
    // A fixed column as well, because the comparison above would also pass if the edit itself were
    // lost. HELLO less one letter ends in column 4 on a left line; centred, 14 pads and 4 letters
    // end in column 18.
    EXPECT_EQ(saved.line_format[first_line_slot + c.line - 1][field::last_column], c.last_column);
  }
}

// Keys that wait abandon the preview at once: typed quickly, no character is
// drawn until the typing stops.
TEST(TextEntryEditor, AWaitingKeyAbandonsThePreview) {
  EditorScenario s;
  s.type("ABCDEFGH");
  // Starts at -1, so the test also fails if the callback is never run.
  int ink_while_typing = -1;
  // Runs when the ninth key is fetched, and so sees the screen as it was left with eight
  // characters typed without a break.
  s.platform().add_key_from([&](const Screen&) {
    ink_while_typing = s.preview_pixels(0, 639, 14);
    return std::string("I");
  });
  s.run_editor();
  EXPECT_EQ(ink_while_typing, 0);
  // The ninth character has the cell from x 160 to 179. Ink there shows that the preview is drawn
  // to its end once no key waits.
  EXPECT_GT(s.preview_pixels(160, 179, 14), 0) << "the last preview is drawn whole";
  EXPECT_EQ(s.text(1), "ABCDEFGHI");
}

// Twenty characters a second on Double lines of the slowest speed, on the
// virtual clock: every key lands, in order.
TEST(TextEntryEditor, TypingTwentyCharactersASecondLosesNoKey) {
  EditorScenario s(Defaults{1, 1, 14, 4, 4});
  s.keys(keys::f(5));
  const std::string typed = "THE QUICK BROWN FOX JUMPS OVER1THE LAZY DOG";
  double at = 1.0;
  for (char c : typed) {
    s.key_at(at, c == '1' ? keys::enter : std::string(1, c));
    // 0.05 seconds between keys makes the twenty a second.
    at += 0.05;
  }
  s.run_editor();
  EXPECT_EQ(s.text(1), "THE QUICK BROWN FOX JUMPS OVER");
  EXPECT_EQ(s.text(2), "THE LAZY DOG");
}

TEST(TextEntryEditor, CodePageCharactersFrom128To175CanBeTyped) {
  EditorScenario s;
  // é, ñ, £ and ¿ as the platform delivers them in code page 437.
  s.type("\x82\xa4\x9c\xa8");
  s.run_editor();
  EXPECT_EQ(s.text(1), "\x82\xa4\x9c\xa8");
  EXPECT_EQ(s.current_line(), 1);
}

// A character a line cannot hold, typed into "20?C": the beep, and the line
// stays whole and current.
TEST(TextEntryEditor, ACharacterALineCannotHoldIsRefusedWithTheBeep) {
  const std::string refused[] = {
      "\xb0",                              // the first code past the typed range
      "\xf8",                              // the degree sign
      "\xff",                              // the pad character
      std::string(uncoded_character_key),  // a character code page 437 has no code for
  };
  for (const std::string& key : refused) {
    // Traced as a number, because these bytes may not print. For a key of several bytes it is the
    // last one.
    SCOPED_TRACE(int(static_cast<unsigned char>(key.back())));
    EditorScenario s;
    s.type("20");
    s.keys(key);
    s.type("C");
    s.run_editor();
    // The C comes straight after 20, so the refused key left neither a gap nor a moved cursor
    // behind.
    EXPECT_EQ(s.text(1), "20C");
    EXPECT_EQ(s.current_line(), 1);
    EXPECT_EQ(s.text(2), "");
    EXPECT_EQ(s.beeps(), 1);
  }
}

// A tab, a code below the blank and the delete code stand for the control keys, with Enter's own
// code beside them. None of them may leave a character in the line.
TEST(TextEntryEditor, ControlKeysMoveToTheNextLineLikeEnter) {
  for (const std::string key : {"\t", "\x01", "\x7f", "\r"}) {
    EditorScenario s;
    s.type("AB");
    s.keys(key);
    s.run_editor();
    EXPECT_EQ(s.current_line(), 2) << int(key[0]);
    EXPECT_EQ(s.text(1), "AB");
  }
}

// A full line takes a 33rd character only when its first position is free.
TEST(TextEntryEditor, TheThirtyThirdCharacterOnEachKindOfLine) {
  struct Case {
    const char* what;
    int justify;
    std::string typed;
    std::string after;
  };
  // 26 letters and 6 digits, exactly the 32 positions of a line.
  const std::string full = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  const Case cases[] = {
      {"left, full: refused", 1, full + "X", full},
      {"left, starting with a blank: the blank goes", 1, " " + full.substr(1) + "X",
       full.substr(1) + "X"},
      {"centred, full: refused", 2, full + "X", full},
      {"centred, starting with a blank", 2, " " + full.substr(1) + "X", full.substr(1) + "X"},
      {"right: the text moves left", 3, "ABC", pads(29) + "ABC"},
      {"right: full, refused", 3, full + "X", full},
      {"right: a blank in column 1 goes, then it is full", 3, " " + full.substr(1) + "XY",
       full.substr(1) + "X"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScenario s(Defaults{c.justify});
    s.type(c.typed);
    s.run_editor();
    EXPECT_EQ(s.text(1), c.after);
    // On a right line the pads count too: ABC is stored as 29 pads and 3 letters, so its length is
    // 32.
    EXPECT_EQ(s.state().editor.text_length, static_cast<int>(c.after.size()));
    // The row shows the text, its pads as blanks.
    std::string shown;
    for (char ch : c.after) shown += ch == pad_character ? ' ' : ch;
    EXPECT_EQ(s.window_row(15).substr(0, shown.size()), shown);
    // The cursor stands just after the text. With 32 positions used that is column 35, one cell
    // beyond the window's row, and a right line has it there from the start.
    EXPECT_TRUE(s.cursor_at(15, 3 + static_cast<int>(c.after.size()), 14));
  }
}

TEST(TextEntryEditor, CentredTypingStaysInTheMiddle) {
  EditorScenario s(Defaults{2});
  s.type("HELLO");
  s.run_editor();
  // HELLO leaves 27 free positions, and the odd one goes to the right: 13 pads before it and 14
  // after. The text therefore takes columns 14 to 18, and the cursor stands at screen column 3 +
  // 18 = 21.
  EXPECT_EQ(s.text(1), pads(13) + "HELLO");
  EXPECT_EQ(s.window_row(15).substr(0, 18), std::string(13, ' ') + "HELLO");
  EXPECT_TRUE(s.cursor_at(15, 21, 14));
  const FormatRecord& f = s.format(1);
  EXPECT_EQ(f[field::first_column], 14);
  EXPECT_EQ(f[field::last_column], 18);
  EXPECT_EQ(f[field::start_x], 271);
  // The 13 pads are 13 cells of 20 pixels, x 0 to 259, and must leave no ink.
  EXPECT_EQ(s.preview_pixels(0, 259, 14), 0);
  EXPECT_GT(s.preview_pixels(270, 290, 14), 0);
}

// Left lines get shorter, while right and centred lines are padded anew: HELL needs 28 pads on the
// right and 14 in the centre. An empty right line is 32 pads, not an empty string, and Backspace
// must not eat into them.
TEST(TextEntryEditor, BackspaceErasesTheLastCharacter) {
  struct Case {
    const char* what;
    int justify;
    std::string typed;
    // May be more than the characters typed: with AB, the third Backspace finds nothing to erase.
    int backspaces;
    std::string after;
  };
  const Case cases[] = {
      {"left", 1, "HELLO", 2, "HEL"},
      {"left, past the start does nothing", 1, "AB", 3, ""},
      {"right: the text moves one column right", 3, "HELLO", 1, pads(28) + "HELL"},
      {"centred", 2, "HELLO", 1, pads(14) + "HELL"},
      {"an empty right line stays empty", 3, "", 1, pads(32)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScenario s(Defaults{c.justify});
    s.type(c.typed);
    for (int i = 0; i < c.backspaces; ++i) s.keys(keys::backspace);
    s.run_editor();
    EXPECT_EQ(s.text(1), c.after);
    EXPECT_EQ(s.state().editor.text_length, static_cast<int>(c.after.size()));
  }
}

TEST(TextEntryEditor, BackspaceOnALeftLineBlanksTheErasedCharacterInThePreview) {
  EditorScenario s;
  s.type("HELLO");
  // Sent without the delay, Backspace would abandon the preview before the O was drawn, and there
  // would be nothing to blank.
  s.key_at(1.0, keys::backspace);  // once the preview is drawn
  s.run_editor();
  // The O had the cell from x 80 to 99. The check runs on to 112 to catch strokes beyond it, and
  // the next one makes sure that the L before it is still there.
  EXPECT_EQ(s.preview_pixels(80, 112, 14), 0);
  EXPECT_GT(s.preview_pixels(60, 79, 14), 0);
  EXPECT_EQ(s.text_at(15, 3, 4), "HELL");
  EXPECT_TRUE(s.cursor_at(15, 7, 14));
  EXPECT_EQ(s.text_at(15, 8, 1), " ");
}

TEST(TextEntryEditor, MovesStayWithinTheMessageLines) {
  struct Case {
    const char* what;
    std::vector<std::string> keys;
    int line;
  };
  const std::vector<std::string> to_999(100, keys::page_down);
  std::vector<std::string> enter_on_999 = to_999;
  enter_on_999.push_back(keys::enter);
  std::vector<std::string> down_on_999 = to_999;
  down_on_999.push_back(keys::down);
  const Case cases[] = {
      {"Up on Line 1", {keys::up}, 1},
      {"Page Up on Line 3", {keys::down, keys::down, keys::page_up}, 1},
      {"Enter on Line 999", enter_on_999, 999},
      {"Down on Line 999", down_on_999, 999},
      {"Page Down stops at 999", to_999, 999},
      {"Page Down, Page Up", {keys::page_down, keys::page_down, keys::page_up}, 11},
      {"Home", {keys::page_down, keys::down, keys::home}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScenario s;
    for (const std::string& k : c.keys) s.keys(k);
    s.run_editor();
    EXPECT_EQ(s.current_line(), c.line);
    std::string number = " " + std::to_string(c.line) + "  ";
    number.resize(6, ' ');
    EXPECT_EQ(s.line_number_shown(), number);
  }
}

TEST(TextEntryEditor, TheWindowShowsTheLinesAroundTheCurrentOneInTheirColours) {
  EditorScenario s;
  s.type("ONE");
  s.keys(keys::enter, keys::f(3));  // line 2 gets another screen colour
  s.type("TWO");
  s.keys(keys::enter);
  s.type("THREE");
  s.keys(keys::up);
  s.run_editor();
  EXPECT_EQ(s.window_row(14), "ONE" + std::string(29, ' '));
  EXPECT_EQ(s.colours_at(14, 3), (Colours{14, 1}));
  EXPECT_EQ(s.text_at(15, 3, 3), "TWO");
  // Coming from THREE, the cursor goes to the end of TWO and does not keep its old column.
  EXPECT_TRUE(s.cursor_at(15, 6, 14));
  EXPECT_EQ(s.colours_at(15, 3), (Colours{14, 2}));
  EXPECT_EQ(s.window_row(16), "THREE" + std::string(27, ' '));
  EXPECT_EQ(s.window_row(13), std::string(32, ' '));
  EXPECT_EQ(s.colours_at(13, 3), (Colours{0, 0}));
  EXPECT_EQ(s.line_number_shown(), " 2    ");
}

TEST(TextEntryEditor, LongerLineNumbersAreWipedByTheTrailingBlanks) {
  EditorScenario s;
  for (int i = 0; i < 12; ++i) s.keys(keys::page_down);
  s.keys(keys::home);
  s.run_editor();
  EXPECT_EQ(s.text_at(7, 14, 5), " 1   ");
}

TEST(TextEntryEditor, EndGoesToTheLastLineWithText) {
  EditorScenario s;
  s.type("A");
  for (int i = 0; i < 4; ++i) s.keys(keys::enter);
  s.type("B");
  s.keys(keys::home, keys::end);
  s.run_editor();
  EXPECT_EQ(s.current_line(), 5);

  EditorScenario empty;
  empty.keys(keys::page_down, keys::end);
  empty.run_editor();
  EXPECT_EQ(empty.current_line(), 1);
}

TEST(TextEntryEditor, InsertMovesTheLinesDownAndTheNewLineTakesTheMasterFormat) {
  EditorScenario s;
  s.type("ONE");
  s.keys(keys::enter);
  s.type("TWO");
  s.keys(keys::f(3), keys::f(5));  // line 2: another screen colour, Double
  s.keys(keys::enter);
  s.type("THREE");
  s.keys(keys::up, keys::insert);
  s.run_editor();

  EXPECT_EQ(s.current_line(), 2);
  EXPECT_EQ(s.text(1), "ONE");
  EXPECT_EQ(s.text(2), "");
  EXPECT_EQ(s.text(3), "TWO");
  EXPECT_EQ(s.text(4), "THREE");
  EXPECT_EQ(s.format(3)[field::screen_colour], 2);
  EXPECT_EQ(s.format(3)[field::size], 2);
  EXPECT_EQ(s.format(2)[field::screen_colour], 1);
  EXPECT_EQ(s.format(2)[field::size], 1);
  EXPECT_EQ(s.window_row(16), "TWO" + std::string(29, ' '));
  EXPECT_EQ(s.colours_at(16, 3), (Colours{14, 2}));
}

TEST(TextEntryEditor, DeleteMovesTheLinesUpAndTheLastLineTakesTheMasterFormat) {
  EditorScenario s;
  s.type("ONE");
  s.keys(keys::enter);
  s.type("TWO");
  s.keys(keys::enter);
  s.type("THREE");
  // Line 999 with its own settings, then delete line 2.
  for (int i = 0; i < 100; ++i) s.keys(keys::page_down);
  s.type("LAST");
  s.keys(keys::f(3));
  s.keys(keys::home, keys::down, keys::del);
  s.run_editor();

  EXPECT_EQ(s.current_line(), 2);
  EXPECT_EQ(s.text(2), "THREE");
  EXPECT_EQ(s.text(998), "LAST");
  EXPECT_EQ(s.format(998)[field::screen_colour], 2);
  EXPECT_EQ(s.text(999), "");
  EXPECT_EQ(s.format(999), s.state().document.line_format[master_slot]);
  EXPECT_EQ(s.text_at(15, 3, 5), "THREE");
  EXPECT_TRUE(s.cursor_at(15, 8, 14));
}

// Insert would push the text of Line 999 out of the message: it is refused,
// and so are the inserts of F7 and F8.
TEST(TextEntryEditor, InsertIsRefusedWhileLine999HoldsText) {
  struct Case {
    const char* what;
    int page_downs;  // from Line 1 to the line Insert is pressed on
    int line;
  };
  for (const Case& c : {Case{"on Line 999", 100, 999}, Case{"on Line 501", 50, 501}}) {
    SCOPED_TRACE(c.what);
    EditorScenario s;
    for (int i = 0; i < 100; ++i) s.keys(keys::page_down);
    s.type("KEEP");
    s.keys(keys::home);
    for (int i = 0; i < c.page_downs; ++i) s.keys(keys::page_down);
    s.type("X");
    s.keys(keys::insert, keys::f(7), keys::f(8));
    s.run_editor();
    EXPECT_EQ(s.text(999), c.line == 999 ? "KEEPX" : "KEEP");
    EXPECT_EQ(s.current_line(), c.line);
    if (c.line != 999) {
      EXPECT_EQ(s.text(c.line), "X");
    }
    // A refused F7 must not leave the editor waiting for the details of a marker line that was
    // never inserted.
    EXPECT_EQ(s.state().editor.pending_marker, std::nullopt);
    EXPECT_EQ(s.beeps(), 3) << "Insert, F7 and F8 each beep";
  }
}

TEST(TextEntryEditor, InsertOnLine999WhenItIsEmptyWorks) {
  EditorScenario s;
  for (int i = 0; i < 100; ++i) s.keys(keys::page_down);
  s.keys(keys::insert);
  s.run_editor();
  EXPECT_EQ(s.current_line(), 999);
  EXPECT_TRUE(s.platform().sounds().empty());
}

}  // namespace
}  // namespace msgshow
