// The editor's start for a new message and the master format screen: the
// configured defaults, the sample, the four keys, and what leaving gives the lines.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/line_layout.h"
#include "messages/marker_lines.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "services/time/delay.h"
#include "shell/screens.h"
#include "tests/scenario.h"

namespace msgshow {
namespace {

// Pads place a line's text and do not count as part of it, unlike blanks, which re-aligning keeps
// as characters.
std::string pads(int count) {
  return std::string(static_cast<size_t>(count), pad_character);
}

// --- Re-aligning a line ---

TEST(RealignLine, KeepsTheCharactersAndPlacesThemWithTheirColumns) {
  struct Case {
    const char* what;
    std::string text;
    int justify;
    std::string aligned;
    int first_column, last_column, start_x, underline_end_x;
  };
  // A cell is 20 pixels wide. Left and right lines start at (first column - 1) * 20 + 1, so column
  // 28 gives 541. Centred ones start at (640 - 20 * length) / 2: HELLO gets (32 - 5) / 2 = 13
  // pads, yet starts at 270 and not at 260, because the odd half cell counts in pixels. With no
  // characters the last column is one less than the first.
  const Case cases[] = {
      {"right AB to centre", pads(30) + "AB", 2, pads(15) + "AB", 16, 17, 300, 339},
      {"centred HELLO to left", pads(13) + "HELLO", 1, "HELLO", 1, 5, 1, 99},
      {"left HELLO to right", "HELLO", 3, pads(27) + "HELLO", 28, 32, 541, 639},
      {"left HELLO to centre", "HELLO", 2, pads(13) + "HELLO", 14, 18, 270, 369},
      {"a full line stays whole", std::string(32, 'W'), 2, std::string(32, 'W'), 1, 32, 0, 639},
      {"blanks are characters", " A ", 3, pads(29) + " A ", 30, 32, 581, 639},
      {"pads after the text are dropped", "AB" + pads(3), 3, pads(30) + "AB", 31, 32, 601, 639},
      {"nothing beyond column 32 is kept", std::string(40, 'X'), 1, std::string(32, 'X'), 1, 32, 1,
       639},
      {"pads only keep no character", pads(5), 2, pads(16), 17, 16, 320, 319},
      {"pads only to right", pads(20), 3, pads(32), 33, 32, 641, 639},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // realign_line rewrites the text in place, so each case works on a copy.
    std::string text = c.text;
    FormatRecord format{};
    // The end of the underline is computed only for an underlined line, so the flag must be set
    // for the last column of the table to apply.
    format[field::underline] = 1;
    realign_line(text, format, c.justify);
    EXPECT_EQ(text, c.aligned);
    EXPECT_EQ(format[field::justify], c.justify);
    EXPECT_EQ(format[field::first_column], c.first_column);
    EXPECT_EQ(format[field::last_column], c.last_column);
    EXPECT_EQ(format[field::start_x], c.start_x);
    EXPECT_EQ(format[field::underline_end_x], c.underline_end_x);

    // Without underline the underline's end is left as it was.
    std::string plain_text = c.text;
    FormatRecord plain{};
    // 77 is not an end that the cases above compute, so a write to the field would be noticed.
    plain[field::underline_end_x] = 77;
    realign_line(plain_text, plain, c.justify);
    EXPECT_EQ(plain[field::underline_end_x], 77);
  }
}

// --- Scenarios ---

constexpr int window_entry_above = 6;
// Both window entries lie outside first_line_slot to last_line_slot. The lines between them take
// the complete master format, while these two take just its speed.
constexpr int window_entry_below = 1006;

// A scenario given no such list has no config32.dat, which the missing-configuration test relies
// on.
FileList with_config(int justify, int screen_colour, int text_colour, int speed, int font) {
  return {{"config32.dat", config_file(justify, screen_colour, text_colour, speed, font, "none")}};
}

// A format with every field set to something the master format never gives.
FormatRecord odd_format() {
  FormatRecord f{};
  for (int i = 1; i <= format_field_bound; ++i) f[i] = static_cast<int16_t>(i + 3);
  // With the loop's value in this field the line would count as a marker line, and marker lines
  // keep their settings when the master format is applied.
  f[field::marker] = 0;
  return f;
}

// The complete master format a new message gives every line.
FormatRecord complete_master(int justify, int screen_colour, int text_colour, int speed) {
  FormatRecord f{};
  f[field::screen_colour] = static_cast<int16_t>(screen_colour);
  f[field::text_colour] = static_cast<int16_t>(text_colour);
  f[field::justify] = static_cast<int16_t>(justify);
  // For size, top and bottom the value 1 is the plain setting: Normal, and neither top nor bottom.
  // Fields not named here, such as underline, blink and the columns, stay 0.
  f[field::size] = 1;
  f[field::speed] = static_cast<int16_t>(speed);
  f[field::top] = 1;
  f[field::bottom] = 1;
  return f;
}

void expect_window_entries_reset(const Document& d, int speed) {
  for (int entry : {window_entry_above, window_entry_below}) {
    SCOPED_TRACE(entry);
    // The whole record is compared, so colours and other fields must be 0 even where the entry
    // held odd values before. Justify is 1 whatever the master's justification is.
    FormatRecord expected{};
    expected[field::justify] = 1;
    expected[field::size] = 1;
    expected[field::speed] = static_cast<int16_t>(speed);
    expected[field::top] = 1;
    expected[field::bottom] = 1;
    EXPECT_EQ(d.line_format[entry], expected);
  }
}

TEST(CreateMessage, LeavingTheMasterFormatAtOnceGivesEveryLineTheCompleteMasterFormat) {
  Scenario s(with_config(2, 1, 14, 3, 2));
  s.keys(keys::escape);
  // A new message arrives from the menu with an empty document; odd values in
  // it show that every setting is applied.
  Document& d = s.state().document;
  clear_document(d);
  for (int slot = 0; slot < document_slots; ++slot) d.line_format[slot] = odd_format();
  d.line_text[9] = "HELLO";
  d.line_format[9][field::underline] = 1;
  ASSERT_TRUE(s.run_until(create_message, start_editor));

  const FormatRecord master = complete_master(2, 1, 14, 3);
  EXPECT_EQ(d.line_format[master_slot], master);
  EXPECT_EQ(d.master_font, 2);
  for (int slot = first_line_slot; slot <= last_line_slot; ++slot) {
    ASSERT_EQ(d.line_format[slot], master) << slot;
  }
  // A line with text is centred too; its columns are cleared afterwards with
  // the other flagged settings, as the editor computes them again on the line.
  EXPECT_EQ(d.line_text[9], pads(13) + "HELLO");
  expect_window_entries_reset(d, 3);

  const EditorState& e = s.state().editor;
  EXPECT_EQ(e.current_line, first_line_slot);
  EXPECT_EQ(e.editing_existing, 0);
  EXPECT_EQ(e.master_changed, SettingFlags{});
  EXPECT_EQ(s.state().font.loaded_font, 2);
  ASSERT_FALSE(s.platform().command_lines().empty());
  EXPECT_EQ(s.platform().command_lines().front(), "create32.EXE /W00 /VGA /DIS");
}

TEST(CreateMessage, TheMenusThirdChoiceOpensTheMasterFormatScreenOnTheEditorsArt) {
  Scenario s(with_config(2, 1, 14, 1, 1));
  s.pass_title();
  s.keys(keys::down, keys::down, keys::enter);
  // No key is queued after the menu choice, so the run ends inside the new screen, which leaves
  // its display in place for the checks below.
  EXPECT_EQ(s.run(run_startup), -1);  // the master format screen waits for a key
  EXPECT_EQ(s.platform().command_lines().back(), "create32.EXE /W00 /VGA /DIS");
  EXPECT_EQ(s.text_at(16, 70, 6), "Center");
  // The sample's column shows the justification too: the 11 characters start at 63 when left, 66
  // when centred and 69 when right.
  EXPECT_EQ(s.text_at(7, 66, 11), "Sample Text");
}

TEST(CreateMessage, TheMasterFormatScreenShowsTheConfiguredValuesAndTheSample) {
  // The configured numbers come back as names below: justify 3 as Right, screen colour 4 as Red,
  // text colour 14 as Yellow and speed 1 as 100%.
  Scenario s(with_config(3, 4, 14, 1, 1));
  clear_document(s.state().document);
  s.run(create_message);  // stops at the key wait

  EXPECT_EQ(s.text_at(6, 27, 32), "The current master format of the");
  EXPECT_EQ(s.text_at(16, 27, 13), "message text.");
  EXPECT_EQ(s.colours_at(6, 27), (Colours{10, 0}));
  EXPECT_EQ(s.text_at(16, 62, 8), "Justify ");
  EXPECT_EQ(s.text_at(17, 63, 7), "  Text ");
  EXPECT_EQ(s.text_at(18, 63, 7), "Screen ");
  EXPECT_EQ(s.text_at(19, 63, 7), " Speed ");
  EXPECT_EQ(s.colours_at(16, 62), (Colours{11, 0}));
  EXPECT_EQ(s.text_at(16, 70, 6), "Right ");
  EXPECT_EQ(s.text_at(17, 70, 10), "Yellow    ");
  EXPECT_EQ(s.text_at(18, 70, 10), "Red       ");
  EXPECT_EQ(s.text_at(19, 70, 4), "100%");
  EXPECT_EQ(s.colours_at(16, 70), (Colours{14, 0}));
  // Eight rows of 11 characters make the 88 characters that the timing test counts on.
  for (int row = 7; row <= 14; ++row) {
    EXPECT_EQ(s.text_at(row, 69, 11), "Sample Text") << row;
    EXPECT_EQ(s.colours_at(row, 69), (Colours{14, 4})) << row;
  }
  // Text rows are 16 pixels high, so y 96 to 223 is exactly rows 7 to 14. The strip is left of the
  // right-justified sample and so holds the background colour only.
  EXPECT_TRUE(s.all_pixels(494, 96, 500, 223, 4));  // the sample box's inside
  EXPECT_EQ(s.pixel(491, 93), 11);
  EXPECT_EQ(s.pixel(493, 95), 11);
  EXPECT_EQ(s.pixel(194, 77), 15);
}

// The format's values go to their nearest bound; a font outside 1 to 4 is
// HELV, as wherever a message is drawn.
TEST(CreateMessage, ConfiguredValuesOutOfRangeAreClampedAndAnOddFontIsHelv) {
  struct Case {
    int justify, screen_colour, text_colour, speed, font;
    FormatRecord master;
    int font_after;
  };
  // The first case gives 3, 0, 15 and 1 from 7, -3, 22 and 0; the second tries the opposite
  // bounds. The font is not clamped: 9 would become 4 that way, but 1 is expected.
  const Case cases[] = {
      {7, -3, 22, 0, 9, complete_master(3, 0, 15, 1), 1},
      {0, 16, -1, 5, 0, complete_master(1, 15, 0, 4), 1},
  };
  for (const Case& c : cases) {
    Scenario s(with_config(c.justify, c.screen_colour, c.text_colour, c.speed, c.font));
    clear_document(s.state().document);
    s.keys(keys::escape);
    ASSERT_TRUE(s.run_until(create_message, start_editor)) << c.justify;
    EXPECT_EQ(s.state().document.line_format[master_slot], c.master) << c.justify;
    EXPECT_EQ(s.state().document.master_font, c.font_after) << c.justify;
  }
}

TEST(CreateMessage, AMissingConfigurationShowsTheDiskErrorBoxAndTheMenuFollows) {
  // No files are given, so reading the configuration fails.
  Scenario s;
  clear_document(s.state().document);
  std::string first_line;
  // The text is read at the moment the box waits for a key, because the Enter returned here closes
  // it.
  s.platform().add_key_from([&](const Screen&) {
    first_line = s.text_at(8, 5, 28);
    return keys::enter;
  });
  // Stopping at enter_main_menu shows that the failure leads back to the menu and not on into the
  // editor.
  EXPECT_TRUE(s.run_until(create_message, enter_main_menu));
  EXPECT_EQ(first_line, "There has been a disk error.");
}

TEST(EditLoadedMessage, GoesStraightToTheEditorWithTheLinesAndTheBrowsersArtAsTheyAre) {
  Scenario s;
  set_graphics_mode(s.program().screen);
  Document& d = s.state().document;
  clear_document(d);
  d.master_font = 3;
  d.line_text[7] = "HELLO";
  d.line_format[7] = odd_format();
  d.line_format[master_slot] = complete_master(2, 4, 14, 2);
  s.program().screen.pixel(300, 300) = 9;  // the browser's art
  EditorState& e = s.state().editor;
  e.message_name = "DEMO";
  e.current_line = 40;
  const Document before = d;

  ASSERT_TRUE(s.run_until(edit_loaded_message, start_editor));
  EXPECT_TRUE(s.platform().command_lines().empty());
  EXPECT_EQ(s.pixel(300, 300), 9);
  EXPECT_EQ(d.line_text, before.line_text);
  EXPECT_EQ(d.line_format, before.line_format);
  EXPECT_EQ(s.state().font.loaded_font, 3);
  EXPECT_EQ(e.editing_existing, 1);
  EXPECT_EQ(e.current_line, first_line_slot);
  EXPECT_EQ(e.master_changed, SettingFlags{});
  EXPECT_EQ(e.master_justify, Justification::centred);
  EXPECT_EQ(e.master_screen_colour, 4);
}

// --- The master format screen opened from the editor ---

// An editor's document: a few lines of each kind, the master format left-justified.
struct EditorDocument {
  // The constructor writes straight into the scenario's state, so it has to run before the test
  // takes its "before" copy or queues a run. The object itself keeps just a reference, and the
  // scenario must outlive it.
  explicit EditorDocument(Scenario& s) : scenario(s) {
    Program& program = s.program();
    set_graphics_mode(program.screen);
    Document& d = s.state().document;
    clear_document(d);
    d.master_font = 1;
    const FormatRecord master = complete_master(1, 1, 14, 1);
    for (int slot = first_line_slot; slot <= last_line_slot; ++slot) d.line_format[slot] = master;
    d.line_format[master_slot] = master;
    // Odd values in the window entries make their reset visible even when the user changes
    // nothing.
    d.line_format[window_entry_above] = odd_format();
    d.line_format[window_entry_below] = odd_format();
    put(text_line, "HELLO", 4, 2);
    put(right_line, pads(30) + "AB", 5, 3);
    const MarkerLine pause = pause_line(5);
    d.line_text[pause_slot] = pause.text;
    d.line_format[pause_slot] = pause.format;
    const MarkerLine clear = clear_screen_line();
    d.line_text[clear_slot] = clear.text;
    d.line_format[clear_slot] = clear.format;
    // An empty centred line consists of 16 pads and no character, half of the 32 columns.
    d.line_text[empty_centred_line] = pads(16);
    d.line_format[empty_centred_line][field::justify] = 2;
    // A line in the middle of the document, so that a return to the first line would be noticed.
    s.state().editor.current_line = 12;
  }
  // Sets the text and two fields; the rest of the slot's format stays as the master gave it, so
  // the slots must be filled with the master format first.
  void put(int slot, std::string text, int screen_colour, int justify) {
    Document& d = scenario.state().document;
    d.line_text[slot] = std::move(text);
    d.line_format[slot][field::screen_colour] = static_cast<int16_t>(screen_colour);
    d.line_format[slot][field::justify] = static_cast<int16_t>(justify);
  }
  static constexpr int text_line = 7, right_line = 8, pause_slot = 9, clear_slot = 10,
                       empty_centred_line = 11;
  Scenario& scenario;
};

TEST(MasterFormatFromTheEditor, LeavingAtOnceChangesNoLineButResetsTheWindowEntries) {
  // The configuration differs from the document in justification, speed and font. The master
  // expected below is still the document's own, so opening the screen from the editor must not
  // load the configured values.
  Scenario s(with_config(2, 1, 14, 3, 2));
  EditorDocument doc(s);
  const Document before = s.state().document;
  s.keys(keys::enter);
  ASSERT_TRUE(s.run_until(show_master_format, start_editor));

  const Document& d = s.state().document;
  for (int slot = first_line_slot; slot <= last_line_slot; ++slot) {
    ASSERT_EQ(d.line_text[slot], before.line_text[slot]) << slot;
    ASSERT_EQ(d.line_format[slot], before.line_format[slot]) << slot;
  }
  EXPECT_EQ(d.line_format[master_slot], before.line_format[master_slot]);
  // Speed 1 is the document's master speed; the configured speed 3 would mean the values came from
  // the wrong place.
  expect_window_entries_reset(d, 1);
  EXPECT_EQ(s.state().editor.current_line, 12);
}

TEST(MasterFormatFromTheEditor, ChangesReachTextLinesAndTheMasterButNotMarkers) {
  Scenario s;
  EditorDocument doc(s);
  const Document before = s.state().document;
  // Centre, text colour 14 -> 15, screen colour 1 -> 2, speed 1 -> 2.
  s.keys(keys::f(1), keys::f(2), keys::f(3), keys::f(4), keys::escape);
  // The four keys each change and flag one setting, and leaving the screen is what carries the
  // flagged settings to the lines.
  ASSERT_TRUE(s.run_until(show_master_format, start_editor));

  const Document& d = s.state().document;
  const FormatRecord& master = d.line_format[master_slot];
  EXPECT_EQ(master[field::justify], 2);
  EXPECT_EQ(master[field::text_colour], 15);
  EXPECT_EQ(master[field::screen_colour], 2);
  EXPECT_EQ(master[field::speed], 2);

  // The text lines take the four settings and are re-aligned.
  EXPECT_EQ(d.line_text[EditorDocument::text_line], pads(13) + "HELLO");
  // The line was right-justified with 30 pads. They are dropped first and then (32 - 2) / 2 = 15
  // new ones are set, so the old position has no influence.
  EXPECT_EQ(d.line_text[EditorDocument::right_line], pads(15) + "AB");
  for (int slot : {EditorDocument::text_line, EditorDocument::right_line}) {
    const FormatRecord& f = d.line_format[slot];
    EXPECT_EQ(f[field::justify], 2) << slot;
    EXPECT_EQ(f[field::screen_colour], 2) << slot;
    EXPECT_EQ(f[field::text_colour], 15) << slot;
    EXPECT_EQ(f[field::speed], 2) << slot;
  }
  // The columns and the start are computed anew from the 15 pads: first column 16, last 17, and a
  // start at (640 - 40) / 2 = 300.
  EXPECT_EQ(d.line_format[EditorDocument::right_line][field::first_column], 16);
  EXPECT_EQ(d.line_format[EditorDocument::right_line][field::last_column], 17);
  EXPECT_EQ(d.line_format[EditorDocument::right_line][field::start_x], 300);
  // An empty centred line takes the settings, its text stays as it is.
  EXPECT_EQ(d.line_text[EditorDocument::empty_centred_line], pads(16));
  EXPECT_EQ(d.line_format[EditorDocument::empty_centred_line][field::justify], 2);
  // Marker lines keep their text and every setting.
  for (int slot : {EditorDocument::pause_slot, EditorDocument::clear_slot}) {
    EXPECT_EQ(d.line_text[slot], before.line_text[slot]) << slot;
    EXPECT_EQ(d.line_format[slot], before.line_format[slot]) << slot;
  }
  // Settings nobody flagged stay: the window entries get only the new speed.
  expect_window_entries_reset(d, 2);
}

TEST(MasterFormatFromTheEditor, JustifyThreeTimesRealignsEveryTextLineToTheSameJustification) {
  Scenario s;
  EditorDocument doc(s);
  // Justify goes 1, 2, 3 and back to 1. The master ends where it began, but its flag is set, so
  // the right-justified line is still moved to the left. Comparing old and new values instead of
  // using the flag would skip it.
  s.keys(keys::f(1), keys::f(1), keys::f(1), keys::escape);
  ASSERT_TRUE(s.run_until(show_master_format, start_editor));
  const Document& d = s.state().document;
  EXPECT_EQ(d.line_format[master_slot][field::justify], 1);
  EXPECT_EQ(d.line_text[EditorDocument::right_line], "AB");
  EXPECT_EQ(d.line_format[EditorDocument::right_line][field::justify], 1);
  EXPECT_EQ(d.line_format[EditorDocument::right_line][field::start_x], 1);
  EXPECT_EQ(d.line_text[EditorDocument::text_line], "HELLO");
}

TEST(MasterFormatFromTheEditor, ShiftF8ThereAndBackCentresTheTypedLineInTheEditor) {
  Scenario s(with_config(1, 1, 14, 1, 1));
  clear_document(s.state().document);
  double at = 0;
  // Escape leaves the first master format screen, A and B are typed in the editor, Shift+F8 opens
  // the screen again, F1 centres and the last Escape goes back.
  for (const std::string& key : {keys::escape, std::string("A"), std::string("B"), keys::shift_f(8),
                                 keys::f(1), keys::escape}) {
    // The time is raised before each use, so the keys come at 1 to 6 seconds, each well after the
    // screen before it has settled. The run is then ended by the time limit at 7.
    s.key_at(at += 1.0, key);
  }
  s.platform().set_time_limit(at + 1.0);
  s.run(create_message);
  const Document& d = s.state().document;
  EXPECT_EQ(d.line_text[first_line_slot], pads(15) + "AB");
  EXPECT_EQ(d.line_format[master_slot][field::justify], 2);
  // Fifteen pads from screen column 3 put the "A" at column 18.
  EXPECT_EQ(s.text_at(15, 18, 2), "AB");  // the editor again, the line centred
  EXPECT_EQ(s.text_at(2, 18, 6), "Center");
}

TEST(MasterFormatKeys, EachKeyStepsItsSettingWithTheSkippingRules) {
  struct Case {
    const char* what;
    std::string key;
    int field;
    int screen_colour, text_colour, justify, speed;
    int after;
    int row;
    std::string shown;
  };
  // The starting values are picked for the wraps. Text 14 on screen 15 passes over 15 and wraps to
  // 0, text 15 on screen 0 passes over 0 and stops at 1, and screen 13 under text 14 goes to 15.
  const Case cases[] = {
      {"F1 after right goes back to left", keys::f(1), field::justify, 1, 14, 3, 1, 1, 16,
       "Left  "},
      {"F2 skips the screen colour and wraps", keys::f(2), field::text_colour, 15, 14, 1, 1, 0, 17,
       "Black     "},
      {"F2 wraps to 0", keys::f(2), field::text_colour, 1, 15, 1, 1, 0, 17, "Black     "},
      {"F2 wraps past a screen colour of 0", keys::f(2), field::text_colour, 0, 15, 1, 1, 1, 17,
       "Blue      "},
      {"F3 skips the text colour", keys::f(3), field::screen_colour, 13, 14, 1, 1, 15, 18,
       "White     "},
      {"F4 after 25% goes back to 100%", keys::f(4), field::speed, 1, 14, 1, 4, 1, 19, "100%"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scenario s;
    EditorDocument doc(s);
    // A reference into the live document: the starting values must be written before the run, and
    // the record read afterwards is the same one.
    FormatRecord& master = s.state().document.line_format[master_slot];
    master[field::screen_colour] = static_cast<int16_t>(c.screen_colour);
    master[field::text_colour] = static_cast<int16_t>(c.text_colour);
    master[field::justify] = static_cast<int16_t>(c.justify);
    master[field::speed] = static_cast<int16_t>(c.speed);
    s.keys(c.key);
    // No leaving key is queued, so the master, its flag and the shown name are checked while the
    // screen is still open.
    s.run(show_master_format);  // stops at the key wait after the key
    EXPECT_EQ(s.state().document.line_format[master_slot][c.field], c.after);
    EXPECT_EQ(s.state().editor.master_changed[c.field], 1);
    // The names are compared with their padding, so "Left  " must cover the whole of a longer
    // "Center".
    EXPECT_EQ(s.text_at(c.row, 70, static_cast<int>(c.shown.size())), c.shown);
  }
}

TEST(MasterFormatKeys, OtherKeysAreIgnored) {
  Scenario s;
  EditorDocument doc(s);
  const FormatRecord master = s.state().document.line_format[master_slot];
  s.keys("x", keys::f(5), keys::shift_f(8), keys::down, " ", keys::backspace);
  s.run(show_master_format);
  EXPECT_EQ(s.state().document.line_format[master_slot], master);
  EXPECT_EQ(s.state().editor.master_changed, SettingFlags{});
}

TEST(MasterFormatSample, AKeyDuringTheTypingIsActedOnAtOnce) {
  Scenario s;
  EditorDocument doc(s);
  s.state().document.line_format[master_slot][field::speed] = 4;  // 11 ms a character
  // F1 arrives while row 7 is being typed; a moment later the screen already
  // shows the new justification and a fresh sample being typed from row 7.
  s.key_at(0.03, keys::f(1));
  std::string justify_shown, row_7, row_14;
  s.platform().add_key_from_at(0.08, [&](const Screen&) {
    justify_shown = s.text_at(16, 70, 6);
    // Column 66 is where the centred sample starts. The old left-justified one would have "pl"
    // there, so "Sa" can only come from the new sample.
    row_7 = s.text_at(7, 66, 2);
    row_14 = s.text_at(14, 63, 11);
    return keys::escape;
  });
  ASSERT_TRUE(s.run_until(show_master_format, start_editor));
  EXPECT_EQ(justify_shown, "Center");
  EXPECT_EQ(row_7, "Sa");                   // the new sample, at the centre's column
  EXPECT_EQ(row_14, std::string(11, ' '));  // the old sample never got there
  // A whole sample takes 88 * 11 ms, nearly a second, so this limit fails if either key had to
  // wait for the typing to end.
  EXPECT_LT(s.platform().elapsed(), 0.2);
  EXPECT_EQ(s.state().document.line_format[master_slot][field::justify], 2);
}

TEST(MasterFormatSample, SlowerSpeedsTypeOneCharacterAtATime) {
  // Three delay units per speed step after each of the 88 characters.
  for (int speed = 2; speed <= 4; ++speed) {
    Scenario s;
    EditorDocument doc(s);
    s.state().document.line_format[master_slot][field::speed] = static_cast<int16_t>(speed);
    s.run(show_master_format);
    EXPECT_EQ(s.text_at(14, 63, 11), "Sample Text") << speed;
    const double unit = delay_unit_seconds(DisplayMode::graphics);
    // At speed 2 the middle is 88 * 7 = 616 units, with one unit a character either way: 528 to
    // 704. Speed 3 starts at 792, so the ranges do not overlap and a sample typed at the wrong
    // speed fails.
    EXPECT_NEAR(s.platform().elapsed(), 88 * (3 * speed + 1) * unit, 88 * unit) << speed;
  }
}

TEST(MasterFormatScreen, AWindowCloseRequestIsDroppedWhileItIsOpen) {
  Scenario s(with_config(2, 1, 14, 1, 1));
  clear_document(s.state().document);
  // The request comes while the screen waits for a key, half a second before Escape. If it were
  // acted on, the run would end before start_editor and run_until would not return true.
  s.platform().request_close_at(0.5);
  s.key_at(1.0, keys::escape);
  EXPECT_TRUE(s.run_until(create_message, start_editor));
  EXPECT_EQ(s.state().document.line_format[master_slot][field::justify], 2);
}

TEST(MasterFormatScreen, MovesThePiecesOfTheArtAndPutsEverythingBackOnLeaving) {
  Scenario s;
  EditorDocument doc(s);
  Screen& screen = s.program().screen;
  // The pattern changes by 7 for a step in x and by 3 for a step in y, modulo 16, so a piece
  // copied one pixel off does not match. For none of the three moves does the pattern repeat at
  // the target, so a piece that was not moved fails as well.
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x)
      screen.pixel(x, y) = static_cast<uint8_t>((x * 7 + y * 3) % 16);
  }
  // A full copy of the screen, used twice: as the source of the moved pieces and as the picture
  // that has to be back at the end.
  const Screen art = screen;
  bool pieces_moved = true;
  // The pieces are in their new places only while the screen is open, so they are compared from
  // inside the key callback, before it returns Escape.
  s.platform().add_key_from([&](const Screen& shown) {
    const struct {
      int from_x, from_y, to_x, to_y, w, h;
    } pieces[] = {
        {319, 148, 340, 244, 143, 83}, {471, 120, 340, 332, 79, 22}, {561, 98, 424, 331, 66, 22}};
    // One flag collects the result for thousands of pixels, so a failure is reported once and not
    // pixel by pixel.
    for (const auto& p : pieces) {
      for (int dy = 0; dy < p.h; ++dy) {
        for (int dx = 0; dx < p.w; ++dx) {
          if (shown.pixel(p.to_x + dx, p.to_y + dy) != art.pixel(p.from_x + dx, p.from_y + dy))
            pieces_moved = false;
        }
      }
    }
    return keys::escape;
  });
  ASSERT_TRUE(s.run_until(show_master_format, start_editor));
  EXPECT_TRUE(pieces_moved);
  // The whole screen is compared, so the pieces, the sample box and the texts must each have been
  // replaced by what was under them.
  EXPECT_TRUE(screen.pixels == art.pixels);
}

}  // namespace
}  // namespace msgshow
