// The change-message browser: its listing, column, preview and keys, deleting
// a message and loading one for the editor.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "messages/browser_picture.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "tests/patterned_screen.h"
#include "tests/scenario.h"
#include "tests/setup_support.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;

// Where most of these tests start: the listing opens over a test pattern, so that a pixel the
// browser leaves alone or puts back can be told from one it painted black.
[[noreturn]] void listing_over_background(Program& program) {
  set_graphics_mode(program.screen);
  draw_test_pattern(program.screen);
  hand_over(enter_message_listing);
}

std::string message_of(int lines, int screen_colour = 1) {
  MessageBuilder builder(screen_colour, 14);
  for (int i = 1; i <= lines; ++i) {
    Line line;
    line.text = "LINE " + std::to_string(i);
    line.screen_colour = i % 8;
    line.text_colour = 15 - i % 8;
    builder.line(line);
  }
  return builder.file_bytes();
}

// Gives every name a sound two-line message, for tests that care about the names and not the
// contents.
FileList messages_named(const std::vector<std::string>& names) {
  FileList files;
  for (const std::string& name : names) files.push_back({name + ".M32", message_of(2)});
  return files;
}

// The column's row as drawn: a blank, the padded name, a blank.
std::string column_row(std::string name) {
  // Padded to eight characters, so with the two blanks a row of the column is ten characters wide.
  name.resize(8, ' ');
  return " " + name + " ";
}

// A scenario that starts at the listing. Further calls of run use the same folder and program
// state but enter the listing afresh.
struct Browser {
  explicit Browser(const FileList& files) : s(files) {}
  // Runs the listing with the keys until it waits for one more.
  template <class... Keys>
  void run(const Keys&... k) {
    // The keys are queued before the listing starts, so they are already waiting when it first
    // looks for one.
    s.keys(k...);
    s.run(listing_over_background);
  }
  int cursor() { return s.state().browser.browser_cursor; }
  Scenario s;
};

TEST(Browser, TheMenusSecondChoiceOpensTheBrowserOnItsArt) {
  FileList files = messages_named({"FIRST", "SECOND"});
  files.push_back({"config32.dat", config_file(1, 1, 14, 1, 1, "none")});
  Scenario s(files);
  s.pass_title();
  s.keys(keys::down, keys::enter);
  EXPECT_EQ(s.run(run_startup), -1);  // the browser waits for a key
  EXPECT_EQ(s.platform().command_lines().back(), "change32.EXE /W00 /VGA /DIS");
  EXPECT_EQ(s.state().show.show_running, 0);
  EXPECT_EQ(s.text_at(13, 69, 10), column_row("FIRST"));
  EXPECT_EQ(s.text_at(14, 69, 10), column_row("SECOND"));
  EXPECT_EQ(s.text_at(9, 3, 6), "LINE 1");
}

TEST(Browser, ListingDrawsThePanelItsTextsTheFrameAndThePicture) {
  Browser b(messages_named({"ALPHA"}));
  b.run();
  Scenario& s = b.s;
  EXPECT_EQ(s.text_at(6, 28, 37), "Please select a message from the list");
  EXPECT_EQ(s.colours_at(6, 28), (Colours{10, 0}));
  EXPECT_EQ(s.text_at(7, 28, 37), "that appears in the box on the right.");
  EXPECT_EQ(s.text_at(9, 39, 25), "A preview of the first 14");
  EXPECT_EQ(s.text_at(10, 39, 21), "lines of each message");
  EXPECT_EQ(s.text_at(11, 39, 27), "appears in the Entry Window");
  EXPECT_EQ(s.colours_at(11, 54), (Colours{15, 0}));
  EXPECT_EQ(s.text_at(12, 39, 23), "in the box on the left.");
  EXPECT_EQ(s.pixel(292, 200), 15);  // the panel's frame
  EXPECT_EQ(s.pixel(639, 358), 15);
  EXPECT_EQ(s.pixel(535, 200), 11);  // the name column's frame
  EXPECT_EQ(s.pixel(634, 82), 11);
  EXPECT_TRUE(s.all_pixels(195, 78, 215, 120, 0));
  EXPECT_TRUE(s.all_pixels(0, 383, 639, 479, 0));

  // The picture, put by exclusive-or on the black panel, shows as drawn.
  std::vector<int16_t> picture(browser_picture::buffer_values);
  load_bitmap_file(s.program().files, browser_picture::file, picture);
  // A second, empty screen takes the picture alone and serves as the model for the comparison
  // below.
  Screen alone;
  put_image(alone, browser_picture::x, browser_picture::y, picture, 0, PutMode::exclusive_or);
  int lit = 0;
  for (int y = browser_picture::area.y1; y <= browser_picture::area.y2; ++y) {
    for (int x = browser_picture::area.x1; x <= browser_picture::area.x2; ++x) {
      ASSERT_EQ(s.pixel(x, y), alone.pixel(x, y)) << x << "," << y;
      lit += alone.pixel(x, y) != 0;
    }
  }
  // Guards the comparison: two black areas would also agree, so the picture must have lit a fair
  // number of pixels.
  EXPECT_GT(lit, 500);
}

TEST(Browser, OneMessageSitsInTheMiddleRowWithSixBlankRowsAroundAndEveryCursorKeyKeepsIt) {
  // The letter stands for the keys without a meaning of their own, which move down and so also
  // stop at the single name.
  for (const std::string& key : {keys::down, keys::up, keys::page_down, keys::page_up, keys::home,
                                 keys::end, std::string("q")}) {
    Browser b(messages_named({"ONLY"}));
    b.run(key);
    EXPECT_EQ(b.cursor(), 0);
    EXPECT_EQ(b.s.text_at(13, 69, 10), column_row("ONLY"));
    EXPECT_EQ(b.s.colours_at(13, 70), (Colours{11, 12}));
    // Rows 7 to 19 are the thirteen rows of the column, and row 13 is its middle, with six rows on
    // either side.
    for (int row = 7; row <= 19; ++row) {
      if (row == 13) continue;
      EXPECT_EQ(b.s.text_at(row, 69, 10), column_row("")) << row;
      EXPECT_EQ(b.s.colours_at(row, 69), (Colours{0, 0})) << row;
    }
  }
}

TEST(Browser, ColumnScrollsAroundTheHighlightedName) {
  Browser b(messages_named({"E", "C", "A", "D", "B"}));
  // Two steps down put the cursor on C, the third name in sorted order. The highlighted name stays
  // on row 13 and the others move around it: A, two places before, is on row 11 and E, two places
  // after, on row 15.
  b.run(keys::down, keys::down);
  EXPECT_EQ(b.s.text_at(11, 69, 10), column_row("A"));
  EXPECT_EQ(b.s.colours_at(11, 70), (Colours{15, 0}));
  EXPECT_EQ(b.s.text_at(12, 69, 10), column_row("B"));
  EXPECT_EQ(b.s.text_at(13, 69, 10), column_row("C"));
  EXPECT_EQ(b.s.text_at(14, 69, 10), column_row("D"));
  EXPECT_EQ(b.s.text_at(15, 69, 10), column_row("E"));
  EXPECT_EQ(b.s.text_at(16, 69, 10), column_row(""));
  EXPECT_EQ(b.s.text_at(10, 69, 10), column_row(""));
}

TEST(Browser, KeysMoveTheCursorAndStopAtTheEnds) {
  std::vector<std::string> names;
  for (char c = 'A'; c <= 'T'; ++c) names.push_back(std::string("M") + c);  // 20 names: 0 to 19
  struct Case {
    std::vector<std::string> keys;
    int cursor;
  };
  // A page is 15 names and the cursor is held between 0 and 19. From 0 the first page leads to 15
  // and the second stops at 19; from 19 a page back leads to 4 and another stops at 0. F1, Insert
  // and Tab move down one like any other key.
  const std::vector<Case> cases = {
      {{keys::page_down}, 15},
      {{keys::page_down, keys::page_down}, 19},
      {{keys::end, keys::page_up}, 4},
      {{keys::end, keys::page_up, keys::page_up}, 0},
      {{keys::end, keys::down}, 19},
      {{keys::up}, 0},
      {{keys::end, keys::home}, 0},
      {{"x"}, 1},  // any other key moves down
      {{"x", keys::f(1), keys::insert, "\t"}, 4},
      {{keys::end, keys::up}, 18},
  };
  for (const Case& c : cases) {
    Browser b(messages_named(names));
    // Queued one by one because the number of keys differs between the cases; run then adds none.
    for (const std::string& key : c.keys) b.s.keys(key);
    b.run();
    EXPECT_EQ(b.cursor(), c.cursor) << c.keys.size() << " keys, first " << c.keys[0].size();
  }
}

TEST(Browser, ListsOnlyFilesThatCanBeMessagesAndNoFolders) {
  Browser b(FileList{{"GOOD.M32", message_of(1)},
                     {"SALE$.M32", message_of(1)},
                     {"notes.txt", "x"},
                     {"low.m32", message_of(1)}});
  // A folder with a message's extension must not be listed, so it is made before the listing runs.
  std::filesystem::create_directory(b.s.folder() / "DIR.M32");
  b.run(keys::down);
  // Two of the five entries remain: GOOD and low.m32, which is listed in capitals. The one with a
  // dollar sign, the text file and the folder are left out.
  EXPECT_EQ(b.s.state().browser.message_names.size(), 2u);
  EXPECT_EQ(b.s.text_at(12, 69, 10), column_row("GOOD"));
  EXPECT_EQ(b.s.text_at(13, 69, 10), column_row("LOW"));
  EXPECT_EQ(b.s.text_at(14, 69, 10), column_row(""));
}

// More messages than the list holds: the first 301 in list order are kept,
// and the row under the panel says so for as long as more exist.
TEST(Browser, ManyMessagesKeepTheFirstInListOrderAndTheRowUnderThePanelSaysSo) {
  struct Case {
    const char* what;
    int messages;  // M001 onward, written in a scrambled order
    std::vector<std::string> keys;
    bool notice;
    std::string last;
  };
  // With 302 messages the list ends at M301 and the notice shows. Deleting M001 leaves exactly
  // 301, so M302 moves into the list and the notice goes.
  const std::vector<Case> cases = {
      {"as many as are listed", 301, {}, false, "M301"},
      {"one more", 302, {}, true, "M301"},
      {"one more, then one deleted", 302, {keys::del, "y"}, false, "M302"},
  };
  const std::string notice = "Only the first 301 messages are listed.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The files are created out of order, so a list that kept the first 301 it came across would
    // fail on the last name.
    Browser b(messages_named(scrambled(numbered_names(c.messages))));
    for (const std::string& key : c.keys) b.s.keys(key);
    // End brings the last listed name to the middle row, where it can be read.
    b.run(keys::end);
    EXPECT_EQ(b.s.state().browser.message_names.size(), 301u);
    EXPECT_EQ(b.s.text_at(13, 69, 10), column_row(c.last));
    // Without the notice the row has to be blank, 39 characters wide like the notice itself.
    EXPECT_EQ(b.s.text_at(25, 39, 39), c.notice ? notice : std::string(39, ' '));
    if (c.notice) {
      EXPECT_EQ(b.s.colours_at(25, 39), (Colours{10, 0}));
    }
  }
  // The editor's line preview covers the row once a message is loaded.
  Browser b(messages_named(numbered_names(302)));
  b.run(keys::enter);
  EXPECT_NE(b.s.text_at(25, 39, 39), notice);
}

TEST(Browser, PreviewShowsTheFirstFourteenLinesInTheirColoursCutToThirtyTwo) {
  MessageBuilder builder(1, 14);
  // Thirty lines, more than the preview shows, and each longer than its 32 columns.
  for (int i = 1; i <= 30; ++i) {
    Line line;
    line.text = "LINE " + std::to_string(i) + std::string(40, '*');
    line.screen_colour = i % 8;
    line.text_colour = 15 - i % 8;
    builder.line(line);
  }
  Browser b(FileList{{"LONG.M32", builder.file_bytes()}});
  b.run();
  for (int i = 1; i <= 14; ++i) {
    std::string expected = "LINE " + std::to_string(i) + std::string(40, '*');
    expected.resize(32);
    EXPECT_EQ(b.s.text_at(8 + i, 3, 32), expected) << i;
    EXPECT_EQ(b.s.colours_at(8 + i, 3), (Colours{15 - i % 8, i % 8})) << i;
  }
  // Nothing is drawn below the fourteenth line.
  Screen background;
  // The pattern drawn afresh shows what the screen held before the browser opened.
  draw_test_pattern(background);
  for (int x = 16; x <= 280; ++x) ASSERT_EQ(b.s.pixel(x, 360), background.pixel(x, 360)) << x;
}

TEST(Browser, ShortAndEmptyMessagesPreviewWhatTheyHave) {
  Browser b(FileList{{"A.M32", message_of(0)}, {"B.M32", message_of(3)}});
  b.run();
  // A message without lines gives an all-black preview, from row 9 at y 128 to the end of row 22
  // at y 351.
  EXPECT_TRUE(b.s.all_pixels(16, 128, 280, 351, 0));
  b.run(keys::down);
  EXPECT_EQ(b.s.text_at(11, 3, 32), "LINE 3" + std::string(26, ' '));
  // The third line is on row 11; from row 13, at y 192, down to the end the preview has to be
  // black.
  EXPECT_TRUE(b.s.all_pixels(16, 192, 280, 351, 0));
}

TEST(Browser, AWaitingKeyAbandonsThePreview) {
  Browser b(FileList{{"A.M32", message_of(14)}, {"B.M32", message_of(14, 2)}});
  // Down arrives while A's preview is drawn: B's preview follows at once.
  b.s.platform().add_key_from([](const Screen&) { return keys::down; });
  b.run();
  EXPECT_EQ(b.cursor(), 1);
  // Both messages have fourteen lines, so the last row shows that B's preview ran to its end after
  // A's was broken off.
  EXPECT_EQ(b.s.text_at(22, 3, 32), "LINE 14" + std::string(25, ' '));
}

TEST(Browser, EscLeavesForTheMainMenu) {
  Browser b(messages_named({"A"}));
  b.s.keys(keys::escape);
  EXPECT_TRUE(b.s.run_until(listing_over_background, enter_main_menu));
}

TEST(Browser, NoMessagesShowsTheNoticeAndAnyKeyLeadsToTheMenu) {
  Scenario s(FileList{{"notes.txt", "x"}});
  // False means that the run ended waiting for a key before it reached the menu: the notice stays
  // until one is pressed.
  EXPECT_FALSE(s.run_until(listing_over_background, enter_main_menu));
  EXPECT_EQ(s.text_at(7, 35, 35), "I cannot find any messages to edit.");
  EXPECT_EQ(s.colours_at(7, 35), (Colours{9, 0}));
  EXPECT_EQ(s.text_at(9, 27, 50), "In order to change a message, you must first enter");
  EXPECT_EQ(s.text_at(10, 27, 50), "and save a message using the Create Message option");
  EXPECT_EQ(s.colours_at(10, 56), (Colours{15, 0}));
  EXPECT_EQ(s.text_at(11, 27, 26), "you find on the main menu.");
  EXPECT_EQ(s.text_at(13, 32, 40), "Press any key to return to the Main Menu");
  EXPECT_EQ(s.colours_at(13, 32), (Colours{14, 0}));
  EXPECT_EQ(s.pixel(192, 358), 15);
  EXPECT_TRUE(s.all_pixels(193, 240, 638, 357, 0));
  Screen background;  // left of the notice
  draw_test_pattern(background);
  EXPECT_EQ(s.pixel(191, 200), background.pixel(191, 200));

  // A fresh scenario with one key waiting shows the other half: any key, here a letter, leads on
  // to the menu.
  Scenario again(FileList{{"notes.txt", "x"}});
  again.keys("q");
  EXPECT_TRUE(again.run_until(listing_over_background, enter_main_menu));
}

// --- deleting ---------------------------------------------------------------

TEST(Browser, DeleteAsksInAStripAndEscKeepsTheFileAndBlanksOnlyTheStrip) {
  // Esc and N are two ways to refuse, and both have to leave the same picture.
  for (const std::string& answer : {keys::escape, std::string("n")}) {
    Browser b(messages_named({"KEEP", "OTHER"}));
    Screen before;
    std::string question;
    b.s.keys(keys::down);
    // Keeps a copy of the screen at the moment Delete is pressed, for the comparison at the end.
    b.s.platform().add_key_from([&](const Screen& screen) {
      before = screen;
      return keys::del;
    });
    // The question is read while it is on the screen, because the answer blanks it. The name is
    // padded to eight characters, hence the gap after OTHER.
    b.s.platform().add_key_from([&](const Screen&) {
      question = b.s.text_at(22, 26, 54);
      return std::string("x");  // not an answer: ignored
    });
    b.s.keys(answer);
    b.run();
    EXPECT_EQ(question, "Are you sure you want to delete OTHER    (Y)es or (N)o");
    EXPECT_TRUE(b.s.has_file("OTHER.M32"));
    EXPECT_EQ(b.cursor(), 1);
    for (int y = 0; y < screen_height; ++y) {
      for (int x = 0; x < screen_width; ++x) {
        // The strip that held the question is black afterwards; any pixel outside it must equal
        // the copy taken before.
        const bool strip = x >= 196 && x <= 635 && y >= 329 && y <= 355;
        ASSERT_EQ(b.s.pixel(x, y), strip ? 0 : before.pixel(x, y)) << x << "," << y;
      }
    }
  }
}

TEST(Browser, DeleteYesRemovesThatFileAndListsAgainOnTheFirstName) {
  Browser b(messages_named({"AAA", "BBB", "CCC"}));
  b.run(keys::down, keys::del, "y");
  EXPECT_TRUE(b.s.has_file("AAA.M32"));
  EXPECT_FALSE(b.s.has_file("BBB.M32"));
  EXPECT_TRUE(b.s.has_file("CCC.M32"));
  // The cursor was on the second name; the new listing starts again at the first and does not stay
  // near the deleted one.
  EXPECT_EQ(b.cursor(), 0);
  EXPECT_EQ(b.s.state().browser.message_names.size(), 2u);
  EXPECT_EQ(b.s.text_at(13, 69, 10), column_row("AAA"));
  EXPECT_EQ(b.s.text_at(14, 69, 10), column_row("CCC"));
  // The strip is gone with the rest of the old panel: the screen under it is
  // back between the preview and the panel.
  Screen background;
  // Columns 281 to 291 lie between the preview, which ends at 280, and the panel's frame at 292.
  // Neither draws there, so leftovers of the question would stay visible.
  draw_test_pattern(background);
  for (int x = 281; x <= 291; ++x) ASSERT_EQ(b.s.pixel(x, 340), background.pixel(x, 340)) << x;
}

TEST(Browser, DeleteOfTheLastMessageEndsInTheNotice) {
  Browser b(messages_named({"ONLY"}));
  // The capital letter is accepted as well as the small one. With the last message gone the new
  // listing finds none and shows the notice.
  b.run(keys::del, "Y");
  EXPECT_FALSE(b.s.has_file("ONLY.M32"));
  EXPECT_EQ(b.s.text_at(7, 35, 35), "I cannot find any messages to edit.");
}

// One question deletes every file of the name, so that the name leaves the
// list; when one of them is read-only, none is deleted and that one is named.
TEST(Browser, DeleteRemovesEveryCaseOfTheNameOrNoneWhenOneIsReadOnly) {
  // Three files whose names differ in case alone. They share one entry, DEMO, which sorts before
  // ZED, so Delete meets it without any cursor key.
  const std::vector<std::string> variants = {"DEMO.M32", "Demo.M32", "demo.m32"};
  for (const std::string read_only : {"", "demo.m32"}) {
    SCOPED_TRACE(read_only);
    FileList files = {{"ZED.M32", message_of(1)}};
    for (const std::string& name : variants) files.push_back({name, message_of(1)});
    Browser b(files);
    if (!read_only.empty()) {
      // With owner read as its one permission the file cannot be written, which the browser takes
      // as read-only.
      std::filesystem::permissions(b.s.folder() / read_only, std::filesystem::perms::owner_read);
    }
    std::string report, reason;
    b.s.keys(keys::del, "y");
    // Reads the report before the blank returned as the key dismisses it. In the round without a
    // read-only file no report appears, and the key goes to the listing instead.
    b.s.platform().add_key_from([&](const Screen&) {
      report = b.s.text_at(11, 10, 25);
      reason = b.s.text_at(13, 10, 22);
      return std::string(" ");
    });
    b.run();
    // Either the three files are all gone or all still there; a mixture fails.
    for (const std::string& name : variants) EXPECT_EQ(b.s.has_file(name), !read_only.empty());
    if (read_only.empty()) {
      EXPECT_EQ(b.s.state().browser.message_names.size(), 1u);
      EXPECT_EQ(b.s.text_at(13, 69, 10), column_row("ZED"));
    } else {
      EXPECT_EQ(report, "Could not delete demo.m32");
      EXPECT_EQ(reason, "The file is read-only.");
      EXPECT_EQ(b.s.text_at(13, 69, 10), column_row("DEMO"));
    }
  }
}

TEST(Browser, FileThatCannotBeDeletedIsReportedThenListedAgain) {
  Browser b(messages_named({"STUCK"}));
  // The second number says how many operations succeed before the fault, so 0 makes the first
  // removal fail.
  b.s.program().files.fault = InjectedFault{FileOperation::remove, 0};
  std::string report;
  b.s.keys(keys::del, "Y");
  b.s.platform().add_key_from([&](const Screen&) {
    report = b.s.text_at(11, 10, 26);
    return std::string(" ");
  });
  b.run();
  EXPECT_EQ(report, "Could not delete STUCK.M32");
  EXPECT_TRUE(b.s.has_file("STUCK.M32"));
  // After the report the listing opens again with the file still in it.
  EXPECT_EQ(b.cursor(), 0);
  EXPECT_EQ(b.s.text_at(13, 69, 10), column_row("STUCK"));
}

// --- loading ----------------------------------------------------------------

struct Loaded {
  // Moves down the given number of names, presses Enter and stops at the hand-over to the editor,
  // so that a test sees the document before the editor touches it. Tests check the flag first:
  // after a failed load the document means nothing.
  explicit Loaded(const FileList& files, int downs = 0) : s(files) {
    for (int i = 0; i < downs; ++i) s.keys(keys::down);
    s.keys(keys::enter);
    handed_to_editor = s.run_until(listing_over_background, edit_loaded_message);
  }
  Scenario s;
  bool handed_to_editor = false;
};

// The master format that the decoder finds in these bytes, taken as the expected value for a load
// through the browser.
FormatRecord master_of(const std::string& bytes) {
  Document d;
  decode_message_file(bytes, d);
  return d.line_format[master_slot];
}

TEST(Browser, LoadingFillsTheDocumentAndGivesTheRestTheMasterFormat) {
  // A message without lines and one with three, so that the first unused slot is 7 in one round
  // and 10 in the other.
  for (int lines : {0, 3}) {
    MessageBuilder builder(4, 14, 3);
    builder.document();
    for (int i = 1; i <= lines; ++i) {
      Line line;
      line.text = "TEXT" + std::to_string(i);
      line.screen_colour = 2;
      line.speed = 3;
      builder.line(line);
    }
    // Copied before the load: the slots after the last line must equal it.
    FormatRecord master = builder.document().line_format[master_slot];
    const std::string bytes = builder.file_bytes();
    Loaded l(FileList{{"MSG.M32", bytes}});
    ASSERT_TRUE(l.handed_to_editor) << lines;
    const Document& d = l.s.state().document;
    // The first line of a message is in slot 7, so the last index is the number of lines plus 6:
    // three lines give 9.
    EXPECT_EQ(d.message_last_index, 6 + lines);
    EXPECT_EQ(d.master_font, 3);
    for (int slot = 7; slot < 7 + lines; ++slot) {
      EXPECT_EQ(d.line_text[slot], "TEXT" + std::to_string(slot - 6));
      EXPECT_EQ(d.line_format[slot][field::screen_colour], 2);
    }
    // The slots after the last line get empty texts and the master format, up to the last line
    // slot.
    for (int slot = 7 + lines; slot <= last_line_slot; ++slot) {
      ASSERT_EQ(d.line_text[slot], "") << slot;
      ASSERT_EQ(d.line_format[slot], master) << slot;
    }
    for (int slot = 1; slot <= 6; ++slot) EXPECT_EQ(d.line_format[slot], FormatRecord{});
    // The format expected in slots 1006 to 1016: just the speed comes from the master, the other
    // fields named here are 1 and the rest 0. Slot 1017 checks that the filling stops in time.
    FormatRecord window{};
    window[field::justify] = 1;
    window[field::size] = 1;
    window[field::speed] = master[field::speed];
    window[field::top] = 1;
    window[field::bottom] = 1;
    for (int slot = 1006; slot <= 1016; ++slot) EXPECT_EQ(d.line_format[slot], window) << slot;
    EXPECT_EQ(d.line_format[1017], FormatRecord{});

    const EditorState& e = l.s.state().editor;
    EXPECT_EQ(e.message_name, "MSG");
    // The saved background and the preview are released by the load, as the browser is over.
    EXPECT_TRUE(l.s.state().browser.browser_upper_backing.empty());
    EXPECT_TRUE(l.s.state().browser.preview_text.empty());
  }
}

// A count line without digits reads as 0: no line is read, and every slot from
// 1 on takes the master format, so the editor's rows above Line 1 show its colours.
TEST(Browser, LoadingACountWithoutDigitsGivesTheSlotsFromOneTheMasterFormat) {
  MessageBuilder builder(4, 14, 2);
  std::string bytes = builder.file_bytes();
  // Checks that the file starts with the count line as expected; otherwise the replacement below
  // would damage something else.
  ASSERT_EQ(bytes.substr(0, 3), " 6 ");
  bytes.replace(0, 3, "   ");
  const FormatRecord master = master_of(bytes);

  Loaded l(FileList{{"MSG.M32", bytes}});
  ASSERT_TRUE(l.handed_to_editor);
  const Document& d = l.s.state().document;
  EXPECT_EQ(d.message_last_index, 0);
  // With a last index of 0 the filling starts at slot 1, so here slots 1 to 6 get the master
  // format too, unlike after an ordinary load.
  for (int slot = 1; slot <= last_line_slot; ++slot) ASSERT_EQ(d.line_format[slot], master) << slot;

  Scenario& s = l.s;
  s.keys(keys::enter);
  // Loads the same message again, this time running on into the editor until it waits for a key.
  s.run(listing_over_background);
  for (int row = 9; row <= 14; ++row) EXPECT_EQ(s.colours_at(row, 3), (Colours{4, 4})) << row;
}

TEST(Browser, LoadingPutsTheScreenUnderTheBrowserBack) {
  Loaded l(messages_named({"ANY"}));
  ASSERT_TRUE(l.handed_to_editor);
  // The whole area of the panel, frame included, must show the test pattern again.
  Screen expected;
  draw_test_pattern(expected);
  for (int y = 77; y <= 358; ++y) {
    for (int x = 192; x <= 639; ++x) {
      ASSERT_EQ(l.s.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
  }
}

TEST(Browser, LoadedNameIsCentredAtRowThree) {
  struct Case {
    std::string name;
    int column;
  };
  // The columns are listed, not computed, because the start does not move with each letter: names
  // of three, four and five letters all begin at column 11.
  for (const Case& c :
       {Case{"A", 13}, Case{"AB", 12}, Case{"ABC", 11}, Case{"ABCD", 11}, Case{"ABCDE", 11},
        Case{"ABCDEF", 10}, Case{"ABCDEFG", 9}, Case{"ABCDEFGH", 9}}) {
    Loaded l(messages_named({c.name}));
    ASSERT_TRUE(l.handed_to_editor);
    EXPECT_EQ(l.s.text_at(3, c.column, static_cast<int>(c.name.size())), c.name) << c.name;
    EXPECT_EQ(l.s.colours_at(3, c.column), (Colours{15, 0})) << c.name;
    // The rest of the 13-column field is blank.
    EXPECT_EQ(l.s.text_at(3, 7, c.column - 7), std::string(c.column - 7, ' ')) << c.name;
    // Column c starts at pixel (c - 1) * 8, and row 3 covers y 32 to 47. The field ends with
    // column 19, at pixel 151, so after the one-letter name in column 13 pixels 104 to 151 have to
    // be black.
    EXPECT_TRUE(
        l.s.all_pixels((c.column - 1 + static_cast<int>(c.name.size())) * 8, 32, 19 * 8 - 1, 47, 0))
        << c.name;
  }
}

TEST(Browser, LoadThatEndsEarlyOrCannotBeOpenedRecoversWithoutUsingTheDocument) {
  // Announces three lines, holds one.
  const std::string short_file = " 9 \r\nONE\r\n" + std::string(26, ' ') + "\r\n";
  for (bool fault : {false, true}) {
    Scenario s(FileList{{"BAD.M32", fault ? message_of(3) : short_file}});
    // The panel's picture is opened first; Enter, waiting from the start, comes
    // before any preview, so the fault meets the load's open.
    if (fault) s.program().files.fault = InjectedFault{FileOperation::open, 1};
    std::string box;
    s.keys(keys::enter);
    // Reads the error box while it is shown; the Enter it returns answers the box, which leads to
    // the main menu.
    s.platform().add_key_from([&](const Screen&) {
      box = s.text_at(8, 5, 28);
      return keys::enter;
    });
    EXPECT_TRUE(s.run_until(listing_over_background, enter_main_menu));
    EXPECT_EQ(box, "There has been a disk error.") << fault;
    // In the short file the line ONE was readable before the end came. Its slot must still be
    // empty, so a load that fails midway leaves nothing in the document.
    EXPECT_EQ(s.state().document.line_text[7], "") << fault;
    EXPECT_FALSE(s.state().editor.editing_existing);
  }
}

TEST(Browser, LoadOfACountBeyondLine999RecoversWithoutUsingTheDocument) {
  Scenario s(FileList{{"HUGE.M32", " 1006 \r\n" + message_of(0).substr(5)}});
  // The first Enter loads the message, the second answers the error box.
  s.keys(keys::enter, keys::enter);
  EXPECT_TRUE(s.run_until(listing_over_background, enter_main_menu));
  EXPECT_FALSE(s.state().editor.editing_existing);
  EXPECT_EQ(s.state().document.message_last_index, 0);
}

TEST(Browser, PreviewThatCannotBeReadSaysSoAndTheBrowserGoesOn) {
  Browser b(messages_named({"GONE", "HERE"}));
  // The panel's picture is read first; the preview's read fails.
  b.s.program().files.fault = InjectedFault{FileOperation::read, 1};
  b.run();
  // The failure is told in the preview's first row, without an error box, so the browser still
  // takes keys.
  EXPECT_EQ(b.s.text_at(9, 3, 28), "This message cannot be read.");
  EXPECT_EQ(b.s.colours_at(9, 3), (Colours{12, 0}));
  // Moving on to the next message shows a sound preview again.
  b.run(keys::down);
  EXPECT_EQ(b.cursor(), 1);
  EXPECT_EQ(b.s.text_at(9, 3, 6), "LINE 1");
}

TEST(Browser, DamagedMessageIsBroughtIntoRangeWhenLoaded) {
  // Fields far outside their ranges, a text longer than a line, font 9 (drawn in HELV).
  const std::string record = "99-5777777999999999999999999";
  // The count 8 announces two lines. The first has a text of 50 letters and a format of outsized
  // numbers, the second an empty format, and the master format holds negative and oversized
  // values.
  const std::string bytes = " 8 \r\n" + std::string(50, 'W') + "\r\n" + record + "\r\nOK\r\n" +
                            "\r\n \r\n" + "-1-1-9-9-9-9000-99-99-9-9-9-9-9\r\n 9 \r\n";
  Loaded l(FileList{{"HURT.M32", bytes}});
  ASSERT_TRUE(l.handed_to_editor);
  const Document& d = l.s.state().document;
  // The text is cut to the 32 columns of a line.
  EXPECT_EQ(d.line_text[7], std::string(32, 'W'));
  EXPECT_EQ(d.master_font, 1);
  // Slots 7 and 8 are the two damaged lines, 9 is the first unused slot, which takes the master
  // format, and the last is the master itself. The bounds below hold for the four alike.
  for (int slot : {7, 8, 9, master_slot}) {
    const FormatRecord& f = d.line_format[slot];
    EXPECT_GE(f[field::screen_colour], 0) << slot;
    EXPECT_LE(f[field::screen_colour], 15) << slot;
    EXPECT_GE(f[field::text_colour], 0) << slot;
    EXPECT_LE(f[field::text_colour], 15) << slot;
    EXPECT_GE(f[field::justify], 1) << slot;
    EXPECT_LE(f[field::justify], 3) << slot;
    EXPECT_GE(f[field::size], 1) << slot;
    EXPECT_LE(f[field::size], 2) << slot;
    EXPECT_GE(f[field::speed], 1) << slot;
    EXPECT_LE(f[field::speed], 4) << slot;
    EXPECT_LE(f[field::pause_seconds], 999) << slot;
    EXPECT_LE(f[field::first_column], 33) << slot;
    EXPECT_LE(f[field::last_column], 32) << slot;
    EXPECT_GE(f[field::top], 1) << slot;
    EXPECT_GE(f[field::bottom], 1) << slot;
    // Each of the two fields may be 2 by itself, but not both at once.
    EXPECT_FALSE(f[field::top] == 2 && f[field::bottom] == 2) << slot;
  }
  // A sound message comes through as it was written.
  const std::string sound = message_of(3);
  Loaded intact(FileList{{"FINE.M32", sound}});
  Document expected;
  decode_message_file(sound, expected);
  for (int slot = 7; slot <= 9; ++slot) {
    EXPECT_EQ(intact.s.state().document.line_format[slot], expected.line_format[slot]);
    EXPECT_EQ(intact.s.state().document.line_text[slot], expected.line_text[slot]);
  }
  EXPECT_EQ(intact.s.state().document.line_format[master_slot], master_of(sound));
}

}  // namespace
}  // namespace msgshow
