// Leaving the text entry editor (Esc, Shift+F5, the window's close request),
// its other screens (save dialog, master format), and the full-screen preview
// with its way back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages/marker_lines.h"
#include "services/drawing/drawing.h"
#include "tests/editor_test_support.h"

namespace msgshow {
namespace {

using editor_test::Defaults;
using editor_test::EditorScenario;
using editor_test::pads;

constexpr std::string_view question = "Do You Want To Save This Message First? ";

bool asks_save_first(const EditorScenario& s) {
  return s.text_at(12, 8, static_cast<int>(question.size())) == question;
}

TEST(LeavingTheEditor, EscOnAMessageWithoutTextLeavesAtOnce) {
  // Empty lines, and lines of only pads (empty centred or right lines).
  struct Case {
    const char* what;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"nothing typed", {}},
      {"an empty centred and an empty right line",
       {keys::f(1), keys::enter, keys::f(1), keys::f(1)}},
      {"typed and erased", {"A", keys::backspace}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EditorScenario s;
    for (const std::string& k : c.keys) s.keys(k);
    s.keys(keys::escape);
    EXPECT_TRUE(s.run_editor_until(enter_main_menu));
    EXPECT_FALSE(asks_save_first(s));
  }
}

TEST(LeavingTheEditor, EscOnAMessageWithTextAsksToSaveFirst) {
  EditorScenario s;
  s.type("HI");
  s.keys(keys::escape);
  s.run_editor();
  EXPECT_TRUE(asks_save_first(s));
  EXPECT_EQ(s.colours_at(12, 8), (Colours{11, 0}));
  EXPECT_EQ(s.pixel(46, 160), 15) << "the box's white outline";
  EXPECT_EQ(s.pixel(587, 206), 15);
}

TEST(LeavingTheEditor, TheAnswersToTheSaveFirstQuestion) {
  EditorScenario before;
  before.type("HI");
  before.run_editor();

  // C, Esc (and keys the question does not know) keep the editor as it was.
  for (const std::string answer : {"c", "C", "\x1b"}) {
    EditorScenario s;
    s.type("HI");
    s.keys(keys::escape, "x", keys::f(1), answer, "!");
    s.run_editor();
    EXPECT_FALSE(asks_save_first(s)) << answer;
    EXPECT_EQ(s.text(1), "HI!") << "back at the key wait";
    EXPECT_EQ(s.text_at(11, 1, 80), before.text_at(11, 1, 80)) << "the box is put back";
  }

  EditorScenario no;
  no.type("HI");
  no.keys(keys::escape, "n");
  EXPECT_TRUE(no.run_editor_until(enter_main_menu));

  EditorScenario yes;
  yes.type("HI");
  yes.keys(keys::escape, "y");
  yes.run_editor();
  EXPECT_EQ(yes.text_at(7, 54, 14), " SAVE MESSAGE ");

  // The dialog opened from the question leads to the main menu after the save.
  EditorScenario saved;
  saved.type("HI");
  saved.keys(keys::escape, "y", "A", keys::enter);
  EXPECT_TRUE(saved.run_editor_until(enter_main_menu));
  EXPECT_TRUE(saved.has_file("A.M32"));
}

TEST(LeavingTheEditor, ShiftF9OpensTheSaveDialogAndItsEscReturnsToTheKeyLoop) {
  EditorScenario s;
  s.type("HI");
  s.keys(keys::shift_f(9), keys::escape, "!");
  s.run_editor();
  EXPECT_EQ(s.text(1), "HI!");
}

TEST(LeavingTheEditor, ShiftF8OpensTheMasterFormatScreen) {
  EditorScenario s;
  s.keys(keys::shift_f(8));
  EXPECT_TRUE(s.run_editor_until(show_master_format));
}

// While the editor waits for a key, closing the window is Esc: a message with
// text is never lost without the question.
TEST(LeavingTheEditor, TheCloseRequestActsAsEscWhileTheEditorWaits) {
  EditorScenario s;
  s.type("HI");
  s.platform().request_close_at(1.0);
  s.run_editor();
  EXPECT_TRUE(asks_save_first(s));
  EXPECT_EQ(s.text(1), "HI");

  EditorScenario empty;
  empty.platform().request_close_at(1.0);
  EXPECT_TRUE(empty.run_editor_until(enter_main_menu));
}

TEST(LeavingTheEditor, TheCloseRequestIsIgnoredAwayFromTheKeyWait) {
  // During the PAUSE entry, and at the save-first question.
  EditorScenario s;
  s.type("HI");
  s.keys(keys::enter, keys::f(7));
  s.platform().request_close_at(1.0);
  s.key_at(2.0, "5");
  s.key_at(2.0, keys::enter);
  s.key_at(3.0, keys::escape);
  s.platform().request_close_at(4.0);
  s.key_at(5.0, "c");
  s.key_at(5.0, "!");
  s.run_editor();
  EXPECT_EQ(s.text(2), "---------PAUSE 5 SECONDS--------");
  EXPECT_EQ(s.current_line(), 3);
  EXPECT_EQ(s.text(3), "!");
  EXPECT_FALSE(asks_save_first(s));
}

TEST(LeavingTheEditor, TheCloseRequestIsIgnoredInTheSaveDialog) {
  // Closing the window while the name is typed neither ends the program nor
  // closes the dialog: the name is taken, the file written, the editor back.
  EditorScenario s;
  s.type("HI");
  s.keys(keys::shift_f(9), "A");
  s.platform().request_close_at(1.0);
  s.key_at(2.0, "B");
  s.key_at(2.0, keys::enter);
  s.key_at(3.0, "!");
  s.run_editor();
  EXPECT_TRUE(s.has_file("AB.M32"));
  EXPECT_EQ(s.text_at(1, 7, 8), "AB      ");
  EXPECT_EQ(s.text(1), "HI!");
  EXPECT_FALSE(asks_save_first(s));
}

TEST(FullScreenPreview, ShowsTheMessageUntilAKeyThenTheEditorComesBack) {
  // At 25% a round of the message lasts about 1.2 seconds: at 2 seconds the
  // second round has drawn HELLO.
  EditorScenario s(Defaults{2, 1, 14, 4, 1});
  s.state().shell.show_password = "SECRET";  // a preview asks none
  s.type("HELLO");
  s.keys(keys::enter, keys::enter);
  s.type("BYE");
  s.keys(keys::up, keys::shift_f(10));
  s.platform().request_close_at(1.0);  // ignored: the preview goes on
  bool shown_full_screen = false;
  s.platform().add_key_from_at(2.0, [&](const Screen& screen) {
    // The first band is the centred HELLO, on the master screen colour.
    int ink = 0;
    for (int x = 270; x < 370; ++x)
      for (int y = 0; y < 48; ++y) ink += screen.pixel(x, y) == 14 ? 1 : 0;
    shown_full_screen = ink > 0 && screen.pixel(0, 470) == 1 && screen.pixel(5, 5) == 1;
    return std::string("x");
  });
  s.run_editor();

  EXPECT_TRUE(shown_full_screen);
  EXPECT_EQ(s.state().document.message_last_index, first_line_slot + 2);
  EXPECT_EQ(s.state().show.show_running, 0);
  EXPECT_EQ(s.current_line(), 2) << "on the line it left";
  EXPECT_EQ(s.text(1), pads(13) + "HELLO");
  EXPECT_EQ(s.text_at(14, 16, 5), "HELLO");
  EXPECT_EQ(s.text_at(16, 17, 3), "BYE");
  EXPECT_EQ(s.text_at(7, 14, 4), " 2  ");
  const auto& started = s.platform().command_lines();
  ASSERT_EQ(started.size(), 2u);
  EXPECT_EQ(started[1], "create32.EXE /W00 /VGA /DIS");
  EXPECT_TRUE(s.platform().sounds().empty());
}

// A message from the browser, opened in the editor directly.
class ChangedMessage : public Scenario {
 public:
  ChangedMessage() {
    set_graphics_mode(program().screen);
    Document& d = state().document;
    clear_document(d);
    d.master_font = 1;
    d.line_text[first_line_slot] = "SAVED";
    for (int slot = first_line_slot; slot <= master_slot; ++slot) {
      d.line_format[slot] = pause_line(1).format;  // any settings
      d.line_format[slot][field::marker] = 0;
      d.line_format[slot][field::pause_seconds] = 0;
    }
    state().editor.editing_existing = true;
    state().editor.current_line = first_line_slot;
    state().editor.message_name = "SAVED";
  }
};

TEST(LeavingTheEditor, ShiftF5AsksToSaveFirstAndLeadsToTheBrowser) {
  ChangedMessage no;
  no.keys(keys::shift_f(5), "n");
  EXPECT_TRUE(no.run_until(start_editor, enter_message_listing));

  ChangedMessage cancel;
  cancel.keys(keys::shift_f(5), keys::escape, "!");
  cancel.run(start_editor);
  EXPECT_EQ(cancel.state().document.line_text[first_line_slot], "SAVED!");

  ChangedMessage yes;
  yes.keys(keys::shift_f(5), "Y");
  yes.run(start_editor);
  EXPECT_EQ(yes.text_at(7, 54, 14), " SAVE MESSAGE ");

  // The dialog opened from the question leads to the browser after the save.
  ChangedMessage saved;
  saved.keys(keys::shift_f(5), "Y", keys::enter);
  EXPECT_TRUE(saved.run_until(start_editor, enter_message_listing));
  EXPECT_TRUE(saved.has_file("SAVED.M32"));

  // A new message has no browser to go back to.
  EditorScenario s;
  s.type("HI");
  s.keys(keys::shift_f(5), "!");
  s.run_editor();
  EXPECT_FALSE(asks_save_first(s));
  EXPECT_EQ(s.text(1), "HI!");
}

TEST(FullScreenPreview, AChangedMessageComesBackOnItsOwnArt) {
  ChangedMessage s;
  s.keys(keys::shift_f(10));
  s.key_at(1.0, "x");
  EXPECT_TRUE(s.run_until(start_editor, start_editor));
  EXPECT_EQ(s.platform().command_lines().back(), "change32.exe /W00 /VGA /DIS");
}

}  // namespace
}  // namespace msgshow
