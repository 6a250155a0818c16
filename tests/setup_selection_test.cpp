// Step 1 of the show set-up: the list, its window and keys, marks, preview,
// deletion and the dialogs.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "messages/name_list.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "tests/scenario.h"
#include "tests/setup_support.h"

namespace msgshow {
namespace {

// The highlighted name's index in message_names, counted from 0. The window holds 40 slots, so
// with 60 names End gives a top of 20 and slot 39, which is index 59.
int cursor_index(const SelectionState& s) {
  return s.list_top_index + s.list_cursor_slot;
}

// An entry is a file name padded to 12 characters. What stands before the first ".M32" is padded
// to 8, and an entry without ".M32" gives an empty string, so "DEMO.M3" is not a message.
TEST(MessageNameList, ListedNamesArePaddedAndOnlyM32FilesCount) {
  const std::pair<std::string, std::string> cases[] = {
      {"DEMO.M32    ", "DEMO    "}, {"ABCDEFGH.M32", "ABCDEFGH"}, {"A.M32       ", "A       "},
      {"A.M32.M32   ", "A       "},  // the first ".M32" counts
      {"README.TXT  ", ""},         {"DEMO.M3     ", ""},         {"", ""},
  };
  for (const auto& [entry, name] : cases) EXPECT_EQ(listed_message_name(entry), name) << entry;
}

TEST(ShowSelection, ListsTheMessagesSortedInFourColumnsWithTheFirstHighlighted) {
  FileList files = message_files({"ZEBRA", "ALPHA", "MIDDLE"});
  files.push_back({"NOTES.TXT", "not a message"});
  files.push_back({"lower.m32", message_bytes({{"x"}})});
  Scenario s(files);
  s.run(start_show_selection);

  const SelectionState& sel = s.state().selection;
  // NOTES.TXT is left out, while lower.m32 counts although its extension is in small letters; it
  // is listed in capitals and sorted between ALPHA and MIDDLE.
  EXPECT_EQ(sel.message_names.size(), 4u);
  EXPECT_EQ(s.text_at(12, 38, 8), "ALPHA   ");
  EXPECT_EQ(s.colours_at(12, 38), (Colours{0, 11}));
  EXPECT_EQ(s.text_at(13, 38, 8), "LOWER   ");
  EXPECT_EQ(s.text_at(14, 38, 8), "MIDDLE  ");
  EXPECT_EQ(s.text_at(15, 38, 8), "ZEBRA   ");
  EXPECT_EQ(s.colours_at(15, 38), (Colours{15, 0}));
  // back() on an empty vector is undefined, so the test must stop here if no command was run.
  ASSERT_FALSE(s.platform().command_lines().empty());
  EXPECT_EQ(s.platform().command_lines().back(), "vgasho32.EXE /W00 /VGA /DIS");
}

// More messages than the list holds: the first 301 in list order are kept,
// and the row above the list says so for as long as more exist.
TEST(ShowSelection, ManyMessagesKeepTheFirstInListOrderAndTheRowAboveTheListSaysSo) {
  struct Case {
    const char* what;
    int messages;  // M001 onward, written in a scrambled order
    std::vector<std::string> keys;
    bool notice;
    std::string first, last;
  };
  const std::vector<Case> cases = {
      {"as many as are listed", 301, {}, false, "M001", "M301"},
      {"one more", 302, {}, true, "M001", "M301"},
      {"one more, then one deleted", 302, {keys::del, "y"}, false, "M002", "M302"},
      {"one more, to Step 2 and back",
       302,
       {keys::space, keys::enter, keys::backspace},
       true,
       "M001",
       "M301"},
  };
  // The notice is 39 characters long, the width read from row 10 below. Cases without it expect 39
  // blanks there, so a notice left standing after the 302nd message is deleted would be caught.
  const std::string notice = "Only the first 301 messages are listed.";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The files are written out of order so that M001 to M301 can come only from sorting before
    // the cut, not from the order in which the files were made.
    Scenario s(message_files(scrambled(numbered_names(c.messages))));
    TimedKeys(s).keys(c.keys);
    s.run(start_show_selection);
    const SelectionState& sel = s.state().selection;
    // front() and back() need a list that is not empty. A failure here ends the whole test,
    // including the cases still to come.
    ASSERT_EQ(sel.message_names.size(), 301u);
    EXPECT_EQ(sel.message_names.front(), c.first + "    ");
    EXPECT_EQ(sel.message_names.back(), c.last + "    ");
    EXPECT_EQ(s.text_at(12, 38, 8), c.first + "    ");
    EXPECT_EQ(s.text_at(10, 38, 39), c.notice ? notice : std::string(39, ' '));
    if (c.notice) {
      EXPECT_EQ(s.colours_at(10, 38), (Colours{10, 0}));
    }
  }
}

// Keys pressed on a list of `names` names, and where the cursor and window end up.
struct MoveCase {
  const char* what;
  int names;
  std::vector<std::string> keys;
  // Counted from the start of the list, not of the window: cursor minus top is the slot, as in 40
  // - 1 = 39 for the last slot.
  int cursor;  // index of the highlighted name
  int top;     // list_top_index
};

// The window is four columns of ten slots filled downwards, so Down moves by 1 and Right by 10,
// and the window scrolls only when the cursor would leave slots 0 to 39.
TEST(ShowSelection, CursorKeysMoveAndScrollTheWindow) {
  using namespace keys;
  const std::vector<std::string> four_rights{right, right, right, right};
  // Traced for the scrolled Left: End on 60 names gives cursor 59 and top 20. Three Lefts lead to
  // 49, 39 and 29, which is slot 9 in the first column. The fourth has no column to go to, so the
  // window moves back ten to top 10 and the cursor takes its first slot, index 10. One Up from
  // there takes both to 9.
  const MoveCase cases[] = {
      {"one name stays put", 1, {down, right, end, page_down}, 0, 0},
      {"Down stops at the last name", 3, {down, down, down, down, down}, 2, 0},
      {"Up at the top stays", 5, {up}, 0, 0},
      {"unassigned keys move down", 9, {"x", f(2), insert, tab, "7"}, 5, 0},
      {"Right past the last name stops on it", 15, {right, right}, 14, 0},
      {"Down past the last slot scrolls one entry", 60, std::vector<std::string>(40, down), 40, 1},
      {"Right from the last column scrolls until the cursor is in the last slot", 60, four_rights,
       40, 1},
      {"Page Down and Page Up act as Right and Left",
       60,
       {page_down, page_down, page_down, page_down, page_up},
       30,
       1},
      {"End on 41 names", 41, {end}, 40, 1},
      {"End on 45 names", 45, {end}, 44, 5},
      {"End on 50 names", 50, {end}, 49, 10},
      {"End on 60 names scrolls ten times", 60, {end}, 59, 20},
      {"Home returns to the first page", 60, {end, home}, 0, 0},
      {"Left from a scrolled first column moves back by 10",
       60,
       {end, left, left, left, left},
       10,
       10},
      {"Up in the first slot of a scrolled window scrolls back one",
       60,
       {end, left, left, left, left, up},
       9,
       9},
      {"Left on the first page stays in the first slot", 20, {down, down, left}, 0, 0},
  };
  for (const MoveCase& c : cases) {
    Scenario s(message_files(numbered_names(c.names)));
    // TimedKeys leaves the list time to scroll between keys. Four Rights sent this way end with
    // top 1, whereas keys waiting in a row can cut the scrolling short.
    TimedKeys(s).keys(c.keys);
    s.run(start_show_selection);
    const SelectionState& sel = s.state().selection;
    EXPECT_EQ(cursor_index(sel), c.cursor) << c.what;
    EXPECT_EQ(sel.list_top_index, c.top) << c.what;
    // The highlighted name is the cursor's, at its slot.
    const int slot = sel.list_cursor_slot;
    // Names are 8 characters wide and start 11 columns apart. Slot 39 is on row 12 + 9 = 21 in
    // column 38 + 33 = 71, the last place in the window.
    const int row = 12 + slot % 10, column = 38 + 11 * (slot / 10);
    EXPECT_EQ(s.text_at(row, column, 8), shown_name(sel.message_names, c.cursor)) << c.what;
    EXPECT_EQ(s.colours_at(row, column), (Colours{0, 11})) << c.what;
  }
}

TEST(ShowSelection, TheWindowShowsTheEntriesFromItsTop) {
  Scenario s(message_files(numbered_names(60)));
  TimedKeys(s).keys(keys::end);
  // End puts the last of the 60 names in slot 39, so list_top_index is 20: slot 0 shows index 20,
  // M021, and slot 39 shows index 59, M060. The four places checked are the corners of the window.
  s.run(start_show_selection);
  // Top 27: the first slot shows name 21, the last the last name.
  EXPECT_EQ(s.text_at(12, 38, 8), "M021    ");
  EXPECT_EQ(s.text_at(21, 38, 8), "M030    ");
  EXPECT_EQ(s.text_at(12, 71, 8), "M051    ");
  EXPECT_EQ(s.text_at(21, 71, 8), "M060    ");
}

TEST(ShowSelection, AKeyWaitingAbandonsTheScrollingRedraw) {
  // The Up after the fourth Right is seen before the first name is drawn, so
  // the window never scrolls: the cursor moves back into slot 47 instead.
  Scenario s(message_files(numbered_names(60)));
  // These keys are queued without pauses, so the next one is already waiting whenever the list
  // starts to redraw.
  s.keys(keys::right, keys::right, keys::right, keys::right, keys::up);
  s.run(start_show_selection);
  // The top index is what tells the two outcomes apart. Had the window scrolled first, Up would
  // also have led to index 39, but with top 1 and slot 38; here top stays 0 and the cursor is in
  // slot 39.
  EXPECT_EQ(s.state().selection.list_top_index, 0);
  EXPECT_EQ(cursor_index(s.state().selection), 39);
}

TEST(ShowSelection, KeysTypedAheadAreHandledBeforeAnyNameIsDrawn) {
  Scenario s(message_files(numbered_names(3)));
  s.keys(keys::down);
  // The callback looks at the screen when the program comes for its second key. The list and the
  // preview must still be blank then, because a waiting key is taken before drawing.
  s.platform().add_key_from([&](const Screen&) {
    EXPECT_EQ(s.text_at(12, 38, 8), "        ");
    EXPECT_TRUE(s.all_pixels(16, 110, 272, 462, 0));  // nor any preview line
    return keys::down;
  });
  s.run(start_show_selection);
  EXPECT_EQ(cursor_index(s.state().selection), 2);
  EXPECT_EQ(s.text_at(14, 38, 8), "M003    ");
}

// F1 keeps a state of its own that flips with each press, and it ignores the mark under the
// cursor. With the first name already marked, F1 still marks all twelve instead of clearing them.
TEST(ShowSelection, SpaceTogglesAMarkAndF1SetsEveryMarkToItsOwnState) {
  using namespace keys;
  struct Case {
    std::vector<std::string> keys;
    std::set<int> marked;
  };
  std::set<int> all;
  for (int i = 0; i <= 11; ++i) all.insert(i);
  // In the last case the two F1 presses mark everything and then clear everything, including the
  // marks on 0 and 2. The final Space acts on the cursor's name alone, which leaves only 2.
  const Case cases[] = {
      {{space}, {0}},
      {{space, space}, {}},
      {{space, down, down, space}, {0, 2}},
      {{f(1)}, all},
      {{space, f(1)}, all},
      {{f(1), f(1)}, {}},
      {{space, down, down, space, f(1), f(1), space}, {2}},
  };
  for (const Case& c : cases) {
    Scenario s(message_files(numbered_names(12)));
    TimedKeys(s).keys(c.keys);
    s.run(start_show_selection);
    const SelectionState& sel = s.state().selection;
    for (int index = 0; index <= 11; ++index) {
      const bool marked = c.marked.count(index) > 0;
      EXPECT_EQ(sel.message_selected[index], marked) << index;
      // The mark box just left of the name.
      const int j = index / 10, r = index % 10 + 1;
      // The 12 names fit in the window, so index and slot are the same. A column of names is 11
      // characters of 8 pixels, hence 88, and a row is 16 pixels. Index 11 has j = 1 and r = 2, so
      // its box starts at x 374, y 192.
      const int x = 286 + 88 * j, y = 160 + 16 * r;
      EXPECT_TRUE(s.all_pixels(x, y, x + 7, y + 14, marked ? 9 : 0)) << index;
    }
  }
}

TEST(ShowSelectionPreview, ShowsLines7To28CutTo32InTheirColours) {
  std::vector<TestLine> lines;
  for (int n = 1; n <= 34; ++n) {
    std::string text = "LINE" + std::to_string(n) + "-";
    // Each line is filled to 40 characters, 8 more than the preview shows, with a letter that
    // changes from line to line.
    text.resize(40, static_cast<char>('a' + n % 26));
    // The two colours differ for every n from 1 to 34 and the text is never colour 0, so both can
    // be read back from the pixels.
    lines.push_back({text, n % 15 + 1, n % 8});
  }
  Scenario s({{"LONG.M32", message_bytes(lines)}});
  s.run(start_show_selection);
  for (int n = 1; n <= 22; ++n) {
    const int row = n + 7;
    EXPECT_EQ(s.text_at(row, 3, 32), lines[n - 1].text.substr(0, 32)) << n;
    EXPECT_EQ(s.colours_at(row, 3), (Colours{n % 15 + 1, n % 8})) << n;
  }
  // The text starts at x 16, and 32 characters of 8 pixels end at x 271. A 33rd character would
  // begin at x 272.
  EXPECT_TRUE(s.all_pixels(272, 112, 272, 462, 0));  // nothing past the 32 characters
}

TEST(ShowSelectionPreview, AnotherMessageReplacesThePreviewAndNoLinesLeaveItBlack) {
  // AAA is drawn on background 4, so any part of its preview that was not cleared would show as
  // pixels that are not black.
  Scenario s({{"AAA.M32", message_bytes({{"FIRST", 14, 4}, {"SECOND", 14, 4}})},
              {"BBB.M32", message_bytes({})}});
  TimedKeys(s).keys(keys::down);
  s.run(start_show_selection);
  EXPECT_TRUE(s.all_pixels(16, 110, 272, 462, 0));
}

TEST(ShowSelectionPreview, ADamagedMessageShowsWhatItsFieldsGive) {
  // A count with trailing junk, records with signs, letters and short lengths.
  const std::string damaged =
      " 9 junk\r\nHELLO\r\n-5-3xx\r\nWORLD\r\n 2\r\n\x07\x08\tTAB\r\nzz\r\n";
  Scenario s(FileList{{"BROKEN.M32", damaged}});
  s.run(start_show_selection);
  EXPECT_EQ(s.text_at(8, 3, 5), "HELLO");
  // The record "-5-3xx" holds the background in its first two characters and the text colour in
  // the next two. Only the low four bits count: -3 becomes 13 and -5 becomes 11.
  EXPECT_EQ(s.colours_at(8, 3), (Colours{(-3) & 15, (-5) & 15}));
  EXPECT_EQ(s.text_at(9, 3, 5), "WORLD");
  // The record " 2" ends after the background, so the text colour is taken as 0.
  EXPECT_EQ(s.colours_at(9, 3), (Colours{0, 2}));
}

// A damaged message that sorts first must not lock the operator out of the
// others: its preview says it cannot be read, the keys go on, and it can be deleted.
TEST(ShowSelectionPreview, AMessageThatCannotBeReadSaysSoAndCanStillBeDeleted) {
  const std::string ends_early = " 12 \r\nONE\r\n 114021100  0  0  0 0 0011\r\n";
  // One byte over the size limit, the smallest file that is refused for its length.
  const std::string too_large(largest_message_file_bytes + 1, '\n');
  for (const std::string& damaged : {ends_early, too_large}) {
    Scenario s(FileList{{"AAA.M32", damaged}, {"BBB.M32", message_bytes({{"SECOND", 14, 4}})}});
    TimedKeys timed(s);
    timed.key_after([&] {
      EXPECT_EQ(s.text_at(8, 3, 28), "This message cannot be read.");
      EXPECT_TRUE(s.all_pixels(16, 144, 272, 462, 0));  // nothing below the one line
      return keys::down;
    });
    // Up returns to the damaged message, so the deletion that follows is aimed at AAA and not at
    // BBB.
    timed.key_after([&] {
      EXPECT_EQ(s.text_at(8, 3, 6), "SECOND");
      return keys::up;
    });
    timed.keys(keys::del, "y");
    s.run(start_show_selection);
    EXPECT_FALSE(s.has_file("AAA.M32"));
    EXPECT_EQ(s.state().selection.message_names.size(), 1u);
    EXPECT_EQ(s.text_at(12, 38, 8), "BBB     ");
    EXPECT_EQ(s.text_at(8, 3, 6), "SECOND");
  }
}

// Spellings that differ only in case make one entry. The test needs a file system that keeps them
// apart as separate files.
TEST(ShowSelection, AMessageNamedInSeveralCasesIsListedOnceAndPreviewsItsCapitalFile) {
  Scenario s(FileList{{"demo.m32", message_bytes({{"SMALL"}})},
                      {"DEMO.M32", message_bytes({{"CAPITAL"}})},
                      {"Demo.M32", message_bytes({{"MIXED"}})},
                      {"ZED.M32", message_bytes({{"Z"}})}});
  s.run(start_show_selection);
  EXPECT_EQ(s.state().selection.message_names.size(), 2u);
  EXPECT_EQ(s.text_at(12, 38, 8), "DEMO    ");
  EXPECT_EQ(s.text_at(13, 38, 8), "ZED     ");
  EXPECT_EQ(s.text_at(8, 3, 7), "CAPITAL");
}

TEST(ShowSelectionDeletion, NoOrEscChangesNothing) {
  for (const std::string& answer : {std::string("n"), keys::escape}) {
    Scenario s(message_files({"ALPHA", "BETA", "GAMMA"}));
    // Space marks ALPHA and Down moves to BETA before the dialog opens. The "x" is no answer and
    // must leave the dialog open: if it closed it, the "n" would reach the list as an unassigned
    // key and move the cursor on to 2.
    TimedKeys(s).keys(keys::space, keys::down, keys::del, "x", answer);
    s.run(start_show_selection);
    EXPECT_TRUE(s.has_file("BETA.M32"));
    EXPECT_EQ(s.state().selection.message_selected[0], 1);
    EXPECT_EQ(cursor_index(s.state().selection), 1);
    EXPECT_EQ(s.text_at(11, 13, 10), "          ");  // the dialog is gone
    EXPECT_EQ(s.text_at(13, 38, 8), "BETA    ");
  }
}

TEST(ShowSelectionDeletion, YesDeletesTheHighlightedMessageAndClearsTheMarks) {
  Scenario s(message_files({"ALPHA", "BETA", "GAMMA"}));
  TimedKeys timed(s);
  // ALPHA and BETA are marked while the cursor rests on the unmarked GAMMA, which shows that Del
  // goes by the highlight and not by the marks.
  timed.keys(keys::space, keys::down, keys::space, keys::down, keys::del);
  timed.key_after([&] {
    EXPECT_EQ(s.text_at(11, 13, 41), "Are you sure you want to delete GAMMA    ");
    return std::string("y");
  });
  s.run(start_show_selection);
  EXPECT_FALSE(s.has_file("GAMMA.M32"));
  EXPECT_TRUE(s.has_file("ALPHA.M32"));
  EXPECT_TRUE(s.has_file("BETA.M32"));
  const SelectionState& sel = s.state().selection;
  EXPECT_EQ(sel.message_names.size(), 2u);
  EXPECT_EQ(sel.message_selected[0] + sel.message_selected[1], 0);
  EXPECT_EQ(cursor_index(sel), 0);
  // The list is one name shorter, so the slot GAMMA had must be blanked and not merely left
  // undrawn.
  EXPECT_EQ(s.text_at(14, 38, 8), "        ");
}

TEST(ShowSelectionDeletion, YesDeletesEveryCaseOfTheNameSoItLeavesTheList) {
  Scenario s(FileList{{"demo.m32", message_bytes({{"SMALL"}})},
                      {"DEMO.M32", message_bytes({{"CAPITAL"}})},
                      {"ZED.M32", message_bytes({{"Z"}})}});
  TimedKeys(s).keys(keys::del, "y");
  s.run(start_show_selection);
  // Both files have to go: with either one left, the rebuilt list would show DEMO again.
  EXPECT_FALSE(s.has_file("demo.m32"));
  EXPECT_FALSE(s.has_file("DEMO.M32"));
  EXPECT_EQ(s.state().selection.message_names.size(), 1u);
  EXPECT_EQ(s.text_at(12, 38, 8), "ZED     ");
}

TEST(ShowSelectionDeletion, AFileThatCannotBeDeletedIsReportedAndTheListRebuilt) {
  struct Case {
    const char* name;
    bool read_only;  // else the deletion itself fails
    std::string reason;
  };
  const Case cases[] = {
      {"a failing deletion", false, "The file or its folder is write-protected."},
      // The mode bits decide, even for the superuser the tests may run as.
      {"a read-only file", true, "The file is read-only."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario s(message_files({"ALPHA", "BETA"}));
    const auto beta = s.program().files.working_directory / "BETA.M32";
    if (c.read_only) {
      // This replaces the whole mode, so no write bit remains. On POSIX systems a file's own mode
      // does not stop its removal, the folder's does, so the refusal has to come from the program
      // looking at the file's mode.
      std::filesystem::permissions(
          beta, std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    } else {
      s.program().files.fault = InjectedFault{FileOperation::remove, 0};
    }
    TimedKeys timed(s);
    timed.keys(keys::space, keys::down, keys::del, "y");
    timed.key_after([&] {
      EXPECT_EQ(s.text_at(11, 10, 25), "Could not delete BETA.M32");
      EXPECT_EQ(s.text_at(13, 10, static_cast<int>(c.reason.size())), c.reason);
      return keys::space;
    });
    s.run(start_show_selection);
    EXPECT_TRUE(s.has_file("BETA.M32"));
    // ALPHA was marked before the failed deletion, and rebuilding the list clears its mark. This
    // also shows that the Space closing the report went no further, since on the list it would
    // have marked ALPHA again.
    EXPECT_EQ(s.state().selection.message_selected[0], 0);
    EXPECT_EQ(cursor_index(s.state().selection), 0);
    EXPECT_EQ(s.text_at(11, 10, 25), std::string(25, ' '));
  }
}

TEST(ShowSelection, EnterWithoutMarksShowsTheDialogAndItsClosingKeyDoesNothingElse) {
  Scenario s(message_files({"ALPHA", "BETA"}));
  TimedKeys timed(s);
  timed.keys(keys::enter);
  timed.key_after([&] {
    EXPECT_EQ(s.text_at(11, 10, 34), "You haven't selected any messages!");
    EXPECT_EQ(s.colours_at(11, 10), (Colours{9, 0}));
    EXPECT_EQ(s.text_at(15, 23, 34), "Press any key to return to Step 1.");
    return keys::down;
  });
  s.run(start_show_selection);
  // Down closed the dialog; had it reached the list as well, the cursor would be at 1.
  EXPECT_EQ(cursor_index(s.state().selection), 0);
  EXPECT_TRUE(s.state().show.show_names.empty());
  EXPECT_EQ(s.text_at(12, 38, 8), "ALPHA   ");
  EXPECT_EQ(s.text_at(11, 10, 25), std::string(25, ' '));  // the art frames the list from column 35
}

TEST(ShowSelection, EnterHandsTheMarkedNamesInListOrderToStep2AndBackspaceKeepsThem) {
  Scenario s(message_files({"ALPHA", "BETA", "GAMMA", "DELTA"}));
  // Marks GAMMA then ALPHA; the show list keeps the list order.
  TimedKeys(s).keys(keys::end, keys::up, keys::space, keys::home, keys::space, keys::enter,
                    keys::backspace);
  s.run(start_show_selection);
  const ShowSettings& show = s.state().show;
  ASSERT_EQ(show.show_names.size(), 2u);
  EXPECT_EQ(show.show_names[0], "ALPHA   ");
  // The sorted list is ALPHA, BETA, DELTA, GAMMA. End goes to index 3 and Up to index 2, so DELTA
  // is marked first and ALPHA second, yet ALPHA comes first in the show.
  EXPECT_EQ(show.show_names[1], "DELTA   ");
  // Back on Step 1: art again, marks and cursor as they were.
  EXPECT_EQ(s.platform().command_lines().size(), 2u);
  EXPECT_EQ(s.state().selection.message_selected[0], 1);
  EXPECT_EQ(s.state().selection.message_selected[2], 1);
  EXPECT_TRUE(s.all_pixels(286, 176, 293, 190, 9));
  EXPECT_EQ(s.text_at(12, 38, 8), "ALPHA   ");
}

TEST(ShowSelection, AnEmptyFolderShowsTheNoticeAndAnyKeyLeadsToTheMainMenu) {
  // A folder counts as empty when it holds no messages, even if other files are in it.
  Scenario s(FileList{{"NOTES.TXT", "x"}, {"config32.dat", config_file(2, 1, 14, 1, 1, "none")}});
  TimedKeys(s).key_after([&] {
    EXPECT_EQ(s.text_at(9, 24, 35), "I cannot find any messages to show.");
    EXPECT_EQ(s.text_at(12, 16, 50), "and save a message using the Create Message option");
    // The text starts in column 16 and "Create" in column 45, so this reads the colour of the
    // option's name within the sentence.
    EXPECT_EQ(s.colours_at(12, 46), (Colours{15, 0}));
    return std::string("q");
  });
  s.run(start_show_selection);
  // The main menu paints its art next.
  EXPECT_EQ(s.platform().command_lines().back(), "vgaint32.exe /vga /w00 /dis");
}

}  // namespace
}  // namespace msgshow
