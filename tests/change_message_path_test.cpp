// A message changed through the browser and the editor: loaded, edited, saved
// over its file and listed again; a failed save back in the editor; a damaged
// message edited and saved.

#include <gtest/gtest.h>

#include <string>

#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "tests/scenario.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;

[[noreturn]] void browser_on_its_art(Program& program) {
  set_graphics_mode(program.screen);
  hand_over(enter_message_listing);
}

std::string two_lines() {
  Line first;
  first.text = "FIRST";
  Line second;
  second.text = "SECOND";
  second.screen_colour = 4;
  return MessageBuilder(1, 14).line(first).line(second).file_bytes();
}

Document read_back(const Scenario& s, const std::string& file) {
  Document d;
  decode_message_file(s.file(file), d);
  return d;
}

TEST(ChangeMessagePath, ChangedMessageIsSavedOverItsFileAndTheBrowserListsAgain) {
  Scenario s(FileList{{"MSG.M32", two_lines()}, {"ZED.M32", two_lines()}});
  // Load MSG, type on line 1, leave for the browser saving first, keep the
  // name, and agree to replace the file.
  s.keys(keys::enter, "!", keys::shift_f(5), "y", keys::enter);
  std::string question;
  s.platform().add_key_from([&](const Screen&) {
    question = s.text_at(21, 42, 38);
    return std::string("Y");
  });
  EXPECT_EQ(s.run(browser_on_its_art), -1);  // the browser waits for a key

  EXPECT_EQ(s.platform().keys_left(), 0u);
  EXPECT_EQ(question, "A Message By That Name Already Exists.");
  const Document saved = read_back(s, "MSG.M32");
  EXPECT_EQ(saved.line_text[7], "FIRST!");
  EXPECT_EQ(saved.line_text[8], "SECOND");
  EXPECT_EQ(saved.line_format[8][field::screen_colour], 4);
  EXPECT_EQ(saved.message_last_index, 8);
  EXPECT_EQ(s.file("ZED.M32"), two_lines());

  // The listing again, on the first name, with its preview.
  EXPECT_EQ(s.state().browser.browser_cursor, 0);
  EXPECT_EQ(s.text_at(13, 69, 10), " MSG      ");
  EXPECT_EQ(s.text_at(14, 69, 10), " ZED      ");
  EXPECT_EQ(s.text_at(9, 3, 6), "FIRST!");
  EXPECT_EQ(s.text_at(1, 7, 8), "MSG     ");
}

TEST(ChangeMessagePath, FailedSaveGoesBackToTheEditorWithTheMessageTheNameAndTheLine) {
  Scenario s(FileList{{"MSG.M32", two_lines()}});
  s.keys(keys::enter, keys::down, "?", keys::shift_f(9));
  for (int i = 0; i < 3; ++i) s.keys(keys::backspace);
  s.keys("N", "E", "W");
  // The disk gives out as the name is confirmed.
  s.platform().add_key_from([&](const Screen&) {
    s.program().files.fault = InjectedFault{FileOperation::write, 0};
    return keys::enter;
  });
  std::string box;
  s.platform().add_key_from([&](const Screen&) {
    box = s.text_at(8, 5, 28);
    return keys::enter;
  });
  EXPECT_EQ(s.run(browser_on_its_art), -1);  // back in the editor, waiting

  EXPECT_EQ(box, "There has been a disk error.");
  EXPECT_FALSE(s.has_file("NEW.M32"));
  EXPECT_EQ(s.file("MSG.M32"), two_lines());
  const EditorState& e = s.state().editor;
  EXPECT_EQ(e.message_name, "MSG");
  EXPECT_EQ(e.current_line, 8);
  EXPECT_EQ(s.state().document.line_text[8], "SECOND?");
  EXPECT_EQ(s.state().document.line_text[7], "FIRST");
  // The editor is drawn again: the name, line 2 in the middle row.
  EXPECT_EQ(s.text_at(1, 7, 8), "MSG     ");
  EXPECT_EQ(s.text_at(15, 3, 7), "SECOND?");
  EXPECT_EQ(s.text_at(14, 3, 5), "FIRST");
  EXPECT_EQ(s.platform().command_lines().back(), "change32.exe /W00 /VGA /DIS");

  // Saving again under the new name works now.
  s.keys(keys::shift_f(9), keys::backspace, keys::backspace, keys::backspace, "N", "E", "W",
         keys::enter);
  s.run(start_editor);
  EXPECT_EQ(read_back(s, "NEW.M32").line_text[8], "SECOND?");
  EXPECT_EQ(s.state().editor.message_name, "NEW");
}

// A font number outside 1 to 4 is HELV in the editor as in the show, and a
// save writes it as HELV.
TEST(ChangeMessagePath, AFontOutsideOneToFourLoadsAsHelvAndIsSavedAsIt) {
  for (int font : {0, 7}) {
    SCOPED_TRACE(font);
    Line line;
    line.text = "HI";
    Scenario s(FileList{{"ODD.M32", MessageBuilder(1, 14, font).line(line).file_bytes()}});
    std::string shown;
    s.keys(keys::enter);
    s.platform().add_key_from([&](const Screen&) {
      shown = s.text_at(3, 24, 7);
      return keys::shift_f(9);
    });
    s.keys(keys::enter, "Y");  // keep the name, replace the file
    EXPECT_EQ(s.run(browser_on_its_art), -1);
    EXPECT_EQ(s.platform().keys_left(), 0u);
    EXPECT_EQ(shown, "HELV   ");
    EXPECT_EQ(s.state().font.loaded_font, 1);
    EXPECT_EQ(read_back(s, "ODD.M32").master_font, 1);
  }
}

TEST(ChangeMessagePath, DamagedMessageLoadsEditsAndSavesAFileTheReaderTakes) {
  const std::string record = "99-5777777999999999999999999";
  const std::string bytes = " 9 \r\n" + std::string(50, 'W') + "\r\n" + record + "\r\n" +
                            std::string(40, pad_character) + "\r\n" + record + "\r\n" +
                            "CLEAR\r\n" + record + "\r\n \r\n" +
                            "-1-1-9-9-9-9000-99-99-9-9-9-9-9\r\n 9 \r\n";
  Scenario s(FileList{{"HURT.M32", bytes}});
  s.keys(keys::enter, "A", keys::backspace, keys::f(1), keys::f(2), keys::f(3), keys::f(4),
         keys::f(5), keys::f(6), keys::f(9), keys::shift_f(6), keys::shift_f(7), keys::down, "B",
         keys::f(1), keys::down, keys::f(10), keys::up, keys::end, keys::insert, keys::del,
         keys::shift_f(9), keys::backspace, keys::backspace, keys::backspace, keys::backspace, "F",
         "I", "X", keys::enter);
  EXPECT_EQ(s.run(browser_on_its_art), -1);
  EXPECT_EQ(s.platform().keys_left(), 0u);
  ASSERT_TRUE(s.has_file("FIX.M32"));
  const Document fixed = read_back(s, "FIX.M32");
  EXPECT_EQ(fixed.message_last_index, 9);
  const Document& edited = s.state().document;
  for (int slot = 7; slot <= 9; ++slot) {
    EXPECT_EQ(fixed.line_text[slot], edited.line_text[slot]) << slot;
    EXPECT_EQ(fixed.line_format[slot], edited.line_format[slot]) << slot;
    EXPECT_LE(fixed.line_text[slot].size(), 32u) << slot;
  }
  EXPECT_EQ(fixed.line_format[master_slot], edited.line_format[master_slot]);
}

}  // namespace
}  // namespace msgshow
