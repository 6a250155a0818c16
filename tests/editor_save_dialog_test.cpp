// The save dialog over the editor: the name entry, the replace question, the
// file it writes, its three ways of closing, and a failed save.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/save_dialog.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "tests/patterned_screen.h"
#include "tests/scenario.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;

// Where the dialog closes back into the editor's key loop; never runs.
[[noreturn]] void back_in_editor(Program&) {
  // A [[noreturn]] function must end in a hand-over, so this names a real entry, although
  // run_to(back_in_editor) stops before the body is entered.
  hand_over(enter_main_menu);
}

// The template argument fixes what the dialog is opened for, so each instantiation is a plain
// function taking just the Program and can be stored as an Entry.
template <AfterSave after_save>
[[noreturn]] void open_dialog_in_editor(Program& program) {
  set_graphics_mode(program.screen);
  // The pattern stands in for the editor's screen: whatever the dialog covers must come back
  // exactly like this, which the Esc test compares pixel by pixel.
  draw_test_pattern(program.screen);
  open_save_dialog(program, after_save);
  // Reached when open_save_dialog returns instead of handing over itself. No other line names
  // back_in_editor as a target, so reaching it proves that the dialog closed back to its caller.
  hand_over(back_in_editor);
}

// Fills slots 7, 8 and 9 with a centred text, an empty line and a pause. The empty line lies
// between two used ones, so a save that dropped or stopped at empty lines would show up.
Document three_line_message() {
  Line centred;
  centred.text = std::string(13, pad_character) + "HELLO";
  centred.justify = 2;
  Line empty;
  empty.text = "";
  return MessageBuilder(1, 14).line(centred).line(empty).pause(5).document();
}

// Seeds the document and the editor state directly, because the dialog is opened without the
// editor having run. A test adjusts the state, the keys and, if needed, `dialog` first, and calls
// run_to last.
struct DialogRun {
  explicit DialogRun(const FileList& files = {}, Document document = three_line_message())
      : s(files) {
    s.state().document = std::move(document);
    // Slot 9 is the last used line of the default message; the failed-save test checks that the
    // editor still stands on it afterwards.
    s.state().editor.current_line = 9;
  }
  // Runs the dialog until it hands over to `stop`; true when it did.
  bool run_to(Entry stop) { return s.run_until(dialog, stop); }
  Scenario s;
  // The default returns to the editor after a save. Tests that need another destination replace
  // this before run_to.
  Entry dialog = open_dialog_in_editor<AfterSave::editor>;
};

// Every file the dialog writes reads back as the document it was written from.
void expect_reads_back(const Scenario& s, const std::string& file, const Document& written) {
  // A failed ASSERT leaves this helper but not the calling test, so the caller's later checks
  // still run.
  ASSERT_TRUE(s.has_file(file)) << file;
  Document read;
  decode_message_file(s.file(file), read);
  // Starting one below the first line gives 6 for a document without text, and the comparison loop
  // further down then has nothing to visit.
  int last = first_line_slot - 1;
  // Searching from the end finds the last line with text, so trailing empty lines are not expected
  // in the file while empty lines in between are. The default message gives 9, with the empty slot
  // 8 still compared.
  for (int slot = last_line_slot; slot >= first_line_slot; --slot) {
    if (!written.line_text[slot].empty()) {
      last = slot;
      break;
    }
  }
  EXPECT_EQ(read.message_last_index, last);
  for (int slot = first_line_slot; slot <= last; ++slot) {
    EXPECT_EQ(read.line_text[slot], written.line_text[slot]) << "slot " << slot;
    EXPECT_EQ(read.line_format[slot], written.line_format[slot]) << "slot " << slot;
  }
  EXPECT_EQ(read.line_format[master_slot], written.line_format[master_slot]);
  EXPECT_EQ(read.master_font, written.master_font);
}

// The cursor block (character 219) fills its cell in white.
void expect_cursor_block(const Scenario& s, int column) {
  // A solid cell shows a single colour, so foreground and background both read 15.
  EXPECT_EQ(s.colours_at(19, column), (Colours{15, 15})) << column;
}

TEST(SaveDialog, DrawsItsBoxTextsAndTheFormerNameWithTheCursorBlock) {
  DialogRun run;
  run.s.state().editor.message_name = " OLD ";
  // No keys are queued, so the run ends with the dialog still open and its screen can be examined.
  EXPECT_FALSE(run.run_to(back_in_editor));  // waits for a name
  Scenario& s = run.s;
  EXPECT_EQ(s.text_at(7, 54, 14), " SAVE MESSAGE ");
  EXPECT_EQ(s.colours_at(7, 55), (Colours{11, 4}));
  EXPECT_EQ(s.text_at(9, 42, 38), "Enter a name for this message.  The   ");
  EXPECT_EQ(s.text_at(14, 42, 38), "(@), (#), and (&). If you have decided");
  EXPECT_EQ(s.text_at(16, 42, 38), "to exit back to the editing screen.   ");
  EXPECT_EQ(s.colours_at(16, 42), (Colours{15, 4}));
  // The title box's top line runs through the heading's last pixel row.
  Screen heading;
  // The heading is drawn alone on a fresh screen as a reference, because the box line crossing its
  // cells rules out a comparison of whole cells.
  draw_text_at(heading, 18, 53, 11, 4, " MESSAGE TITLE ");
  // Covers pixel rows 272 to 286 and leaves out 287, the row that the box line overwrites; the
  // check of pixel (414, 287) below finds that line just left of the heading.
  for (int y = 17 * 16; y < 18 * 16 - 1; ++y) {
    for (int x = 52 * 8; x < 67 * 8; ++x) ASSERT_EQ(s.pixel(x, y), heading.pixel(x, y));
  }
  EXPECT_EQ(s.text_at(19, 56, 3), "OLD");
  expect_cursor_block(s, 59);
  EXPECT_EQ(s.colours_at(19, 56), (Colours{15, 4}));
  EXPECT_EQ(s.pixel(317, 77), 15);
  EXPECT_EQ(s.pixel(414, 287), 15);
  // The blanks around the former name are not counted or shown: " OLD " becomes three characters
  // from column 56, with the cursor at 59. The name kept for restoring still has its blanks.
  EXPECT_EQ(s.state().editor.entry_count, 3);
  EXPECT_EQ(s.state().editor.name_before_dialog, " OLD ");
}

TEST(SaveDialog, NameEntryTakesEightNameCharactersAndIgnoresOtherKeys) {
  DialogRun run;
  // A ninth character, a blank, a dot, a slash and an extended key are refused.
  run.s.keys("A", "b", "-", "_", "!", "@", "#", "&", "9", " ", ".", "/", keys::f(1), keys::enter);
  ASSERT_TRUE(run.run_to(back_in_editor));
  // The first eight keys fill the name, with "b" turned into a capital, and the "9" no longer
  // fits.
  EXPECT_EQ(run.s.state().editor.message_name, "AB-_!@#&");
  expect_reads_back(run.s, "AB-_!@#&.M32", run.s.state().document);
}

TEST(SaveDialog, BackspaceTakesTheLastCharacterAndWipesTheOldCursorBlock) {
  DialogRun run;
  run.s.keys("A", "B", "C", keys::backspace);
  run.run_to(back_in_editor);
  EXPECT_EQ(run.s.text_at(19, 56, 2), "AB");
  expect_cursor_block(run.s, 58);
  // After ABC the block stood at column 56 + 3 = 59, whose cell spans x 464 to 471 and y 288 to
  // 303. Backspace moves it to 58 and must leave colour 0 in the old cell.
  EXPECT_TRUE(run.s.all_pixels(58 * 8, 18 * 16, 59 * 8 - 1, 19 * 16 - 1, 0));
  EXPECT_EQ(run.s.state().editor.entry_count, 2);
}

TEST(SaveDialog, EnterOnAnEmptyNameWaitsAndBackspaceOnItDoesNothing) {
  DialogRun run;
  run.s.keys(keys::backspace, keys::enter, keys::enter);
  EXPECT_FALSE(run.run_to(back_in_editor));
  // An empty queue shows that all three keys were read and the dialog was still waiting, not that
  // it stopped early.
  EXPECT_EQ(run.s.platform().keys_left(), 0u);
  expect_cursor_block(run.s, 56);
}

TEST(SaveDialog, LowerCaseNameIsSavedAsAnUpperCaseFileAndShownAfterName) {
  DialogRun run;
  run.s.keys("d", "e", "m", "o", keys::enter);
  ASSERT_TRUE(run.run_to(back_in_editor));
  EXPECT_TRUE(run.s.has_file("DEMO.M32"));
  EXPECT_FALSE(run.s.has_file("demo.M32"));
  EXPECT_EQ(run.s.state().editor.message_name, "DEMO");
  EXPECT_EQ(run.s.state().editor.shown_name, "DEMO");
  // Reading eight columns, the longest possible name, also checks that nothing else is left behind
  // a short one.
  EXPECT_EQ(run.s.text_at(1, 7, 8), "DEMO    ");
  expect_reads_back(run.s, "DEMO.M32", run.s.state().document);
}

TEST(SaveDialog, WritesTheCountLineTheRecordsTheBlankLineTheMasterAndTheFont) {
  DialogRun run;
  run.s.keys("D", "E", "M", "O", keys::enter);
  ASSERT_TRUE(run.run_to(back_in_editor));
  const Document& d = run.s.state().document;
  // The count line holds the last used slot, 9, not the number of lines. Each line then gives its
  // text and its format record, so the doubled line break after the first record is the empty text
  // of slot 8.
  const std::string expected =
      " 9 \r\n" + std::string(13, pad_character) + "HELLO\r\n" +
      format_format_record(d.line_format[7]) + "\r\n\r\n" + format_format_record(d.line_format[8]) +
      "\r\n" + pause_line(5).text + "\r\n" + format_format_record(d.line_format[9]) + "\r\n \r\n" +
      format_format_record(d.line_format[master_slot]) + "\r\n 1 \r\n";
  EXPECT_EQ(run.s.file("DEMO.M32"), expected);
}

TEST(SaveDialog, MessageWithoutTextWritesSixAndOnlyTheMasterLines) {
  DialogRun run({}, MessageBuilder(2, 7, 3).document());
  run.s.keys("E", keys::enter);
  ASSERT_TRUE(run.run_to(back_in_editor));
  const Document& d = run.s.state().document;
  // With no text the count is 6, one below the first line slot, and no line records come before
  // the blank line and the master format.
  EXPECT_EQ(run.s.file("E.M32"),
            " 6 \r\n \r\n" + format_format_record(d.line_format[master_slot]) + "\r\n 3 \r\n");
  expect_reads_back(run.s, "E.M32", d);
}

TEST(SaveDialog, SavingLineIsCentredOverTheName) {
  struct Case {
    std::vector<std::string> name;
    // One letter gives 33 + 17.5, rounded to 18, so 51; three letters give 33 + 16.5, rounded to
    // 16, so 49.
    int column;
  };
  // 33 + (36 - length) / 2, halves to the even neighbour.
  for (const Case& c : {Case{{"A"}, 51}, Case{{"A", "B"}, 50}, Case{{"A", "B", "C"}, 49},
                        Case{{"A", "B", "C", "D", "E", "F", "G", "H"}, 47}}) {
    DialogRun run;
    for (const std::string& k : c.name) run.s.keys(k);
    // The last key arrives after the saving line is drawn; the dialog has
    // closed by then, so read it at the moment the file is written instead.
    run.s.keys(keys::enter);
    // A failing open stops the run at the disk-error box, which waits for a key while the saving
    // line is still on row 21.
    run.s.program().files.fault = InjectedFault{FileOperation::open, 0};
    std::string saving;
    // The callback runs when the box asks for its key, reads the line and answers with Enter,
    // which closes the box and leads to resume_editor.
    run.s.platform().add_key_from([&](const Screen&) {
      saving = run.s.text_at(21, c.column, 16);
      return keys::enter;
    });
    run.run_to(resume_editor);
    EXPECT_EQ(saving, " SAVING MESSAGE ") << c.name.size();
  }
}

// --- the replace question ---------------------------------------------------

const FileList old_demo{{"DEMO.M32", "old bytes"}};

TEST(SaveDialog, ExistingFileAsksBeforeReplacing) {
  DialogRun run(old_demo);
  run.s.keys("D", "E", "M", "O", keys::enter);
  EXPECT_FALSE(run.run_to(back_in_editor));
  EXPECT_EQ(run.s.text_at(21, 42, 38), "A Message By That Name Already Exists.");
  EXPECT_EQ(run.s.colours_at(21, 42), (Colours{15, 12}));
  EXPECT_EQ(run.s.text_at(22, 42, 36), "  Replace The Message? (Y)es or (N)o");
  EXPECT_EQ(run.s.colours_at(22, 44), (Colours{11, 12}));
  EXPECT_EQ(run.s.file("DEMO.M32"), "old bytes");
}

TEST(SaveDialog, YesReplacesTheFile) {
  DialogRun run(old_demo);
  // "x" is neither yes nor no, so the question stays open until "y" arrives.
  run.s.keys("D", "E", "M", "O", keys::enter, "x", "y");
  ASSERT_TRUE(run.run_to(back_in_editor));
  EXPECT_EQ(run.s.state().editor.replace_answer, ReplaceAnswer::replace);
  expect_reads_back(run.s, "DEMO.M32", run.s.state().document);
}

TEST(SaveDialog, NoReturnsToTheNameEntryWithTheNameInCapitals) {
  DialogRun run(old_demo);
  run.s.state().editor.message_name = "FIRST";
  // Five backspaces clear FIRST. After "n" the name is still DEMO, so "2" extends it to DEMO2,
  // which no file has; the second Enter saves without asking, and the recorded answer remains that
  // of the first question.
  run.s.keys("\b", "\b", "\b", "\b", "\b", "d", "e", "m", "o", keys::enter, "n", "2", keys::enter);
  ASSERT_TRUE(run.run_to(back_in_editor));
  EXPECT_EQ(run.s.state().editor.replace_answer, ReplaceAnswer::keep);
  EXPECT_EQ(run.s.file("DEMO.M32"), "old bytes");
  EXPECT_EQ(run.s.state().editor.message_name, "DEMO2");
  expect_reads_back(run.s, "DEMO2.M32", run.s.state().document);
}

// After "N" the name stays on screen as it was typed; the next key writes it
// again as it now stands, in capitals.
TEST(SaveDialog, NoLeavesTheTypedNameShownUntilTheNextKeyWritesItInCapitals) {
  struct Case {
    const char* what;
    std::vector<std::string> after_no;
    std::string shown;
  };
  const Case cases[] = {
      {"no key yet", {}, "demo "},
      {"a character", {"2"}, "DEMO2"},
      {"Backspace", {"\b"}, "DEM  "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DialogRun run(old_demo);
    run.s.keys("d", "e", "m", "o", keys::enter, "n");
    for (const std::string& key : c.after_no) run.s.keys(key);
    EXPECT_FALSE(run.run_to(back_in_editor));
    // The cursor's solid cell reads as a blank here, so "demo " has the cursor in its fifth
    // column, and "DEM  " has the cursor followed by a wiped cell.
    EXPECT_EQ(run.s.text_at(19, 56, 5), c.shown);
    // The cursor belongs right after the last visible character: column 60 for "demo ", 61 for
    // "DEMO2" and 59 for "DEM  ".
    expect_cursor_block(run.s, 56 + static_cast<int>(c.shown.find_last_not_of(' ')) + 1);
  }
}

TEST(SaveDialog, EscAtTheQuestionLeavesWithTheFormerNameAndTheFileUntouched) {
  DialogRun run(old_demo);
  run.s.state().editor.message_name = "FIRST";
  // Opened for the main menu on purpose: leaving by Esc must still return to the editor, since
  // that destination applies after a successful save.
  run.dialog = open_dialog_in_editor<AfterSave::main_menu>;
  run.s.keys("\b", "\b", "\b", "\b", "\b", "D", "E", "M", "O", keys::enter, keys::escape);
  ASSERT_TRUE(run.run_to(back_in_editor));
  EXPECT_EQ(run.s.state().editor.message_name, "FIRST");
  EXPECT_EQ(run.s.state().editor.replace_answer, std::nullopt) << "Esc is no answer";
  EXPECT_EQ(run.s.file("DEMO.M32"), "old bytes");
  EXPECT_EQ(run.s.text_at(1, 7, 8), "FIRST   ");
}

TEST(SaveDialog, LowerCaseFileOfTheNameCountsAsTheMessagesFile) {
  DialogRun run(FileList{{"demo.m32", "old bytes"}});
  run.s.keys("D", "E", "M", "O", keys::enter, "Y");
  ASSERT_TRUE(run.run_to(back_in_editor));
  // The replacement goes into the existing demo.m32; a second file differing just in case would
  // leave two files for one message.
  EXPECT_FALSE(run.s.has_file("DEMO.M32"));
  expect_reads_back(run.s, "demo.m32", run.s.state().document);
}

// --- closing ----------------------------------------------------------------

TEST(SaveDialog, EscBackInTheEditorGivesBackTheScreenAndTheFormerName) {
  DialogRun run;
  run.s.state().editor.message_name = "KEEP";
  // The former name is already in the entry, so "X" makes it KEEPX, and Esc has a real change to
  // undo.
  run.s.keys("X", keys::escape);
  ASSERT_TRUE(run.run_to(back_in_editor));
  Screen expected;
  draw_test_pattern(expected);
  // These bounds take in the dialog's whole area, edges included, starting at its top left corner
  // (317, 77).
  for (int y = 77; y <= 358; ++y) {
    for (int x = 317; x <= 639; ++x) {
      ASSERT_EQ(run.s.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_EQ(run.s.state().editor.message_name, "KEEP");
  EXPECT_EQ(run.s.text_at(1, 7, 8), "KEEP    ");
  EXPECT_FALSE(run.s.has_file("KEEPX.M32"));
}

// Pairs a dialog opened for one purpose with the entry that a successful save must reach.
struct Closing {
  const char* opened_for;
  Entry dialog;
  Entry next;
};

TEST(SaveDialog, AfterASaveGoesWhereItWasOpenedFor) {
  for (const Closing& c :
       {Closing{"the main menu", open_dialog_in_editor<AfterSave::main_menu>, enter_main_menu},
        Closing{"the browser", open_dialog_in_editor<AfterSave::browser>, enter_message_listing},
        Closing{"the editor", open_dialog_in_editor<AfterSave::editor>, back_in_editor}}) {
    SCOPED_TRACE(c.opened_for);
    DialogRun run;
    run.dialog = c.dialog;
    run.s.keys("A", keys::enter);
    EXPECT_TRUE(run.run_to(c.next));
    expect_reads_back(run.s, "A.M32", run.s.state().document);
    if (c.next != enter_main_menu) {
      EXPECT_EQ(run.s.text_at(1, 7, 8), "A       ");
    }
  }
}

// --- a failed save ----------------------------------------------------------

TEST(SaveDialog, FailedSaveShowsTheDiskErrorAndGoesBackToTheEditorWithNothingLost) {
  // Each operation breaks the save at a different stage. With rename the new content has already
  // been written, so that case shows that the old file survives until the very last step.
  for (FileOperation failing : {FileOperation::open, FileOperation::write, FileOperation::rename}) {
    DialogRun run(old_demo);
    run.s.state().editor.message_name = "FORMER";
    // A successful save would go on to the main menu; the failure must lead to resume_editor
    // instead, where the unsaved message can still be edited.
    run.dialog = open_dialog_in_editor<AfterSave::main_menu>;
    const Document before = run.s.state().document;
    run.s.program().files.fault = InjectedFault{failing, 0};
    // One Backspace for each letter of FORMER, so that DEMO is typed into an empty entry.
    for (int i = 0; i < 6; ++i) run.s.keys(keys::backspace);
    run.s.keys("D", "E", "M", "O", keys::enter, "Y");
    std::string box;
    run.s.platform().add_key_from([&](const Screen&) {
      box = run.s.text_at(8, 5, 28);
      return keys::escape;  // the box waits for Enter
    });
    run.s.keys(keys::enter);
    ASSERT_TRUE(run.run_to(resume_editor)) << static_cast<int>(failing);
    EXPECT_EQ(box, "There has been a disk error.");
    const EditorState& e = run.s.state().editor;
    EXPECT_EQ(e.message_name, "FORMER");
    EXPECT_EQ(e.current_line, 9);
    EXPECT_EQ(run.s.state().document.line_text, before.line_text);
    EXPECT_EQ(run.s.state().document.line_format, before.line_format);
    EXPECT_EQ(run.s.file("DEMO.M32"), "old bytes");
    // No temporary file is left behind.
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(run.s.folder())) {
      ++files;
      EXPECT_EQ(entry.path().filename(), "DEMO.M32");
    }
    // The loop's name check would also pass on an empty folder; the count proves that DEMO.M32
    // itself is still there.
    EXPECT_EQ(files, 1);
  }
}

}  // namespace
}  // namespace msgshow
