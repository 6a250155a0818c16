// A message from a damaged file in the editor: settings outside every range,
// texts longer than a line, control characters. The editor shows the
// settings clamped, cuts the texts to their 32 positions and keeps working.

#include <gtest/gtest.h>

#include <string>

#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "show/font.h"
#include "tests/scenario.h"

namespace msgshow {
namespace {

FormatRecord damaged_format() {
  // Fields not named below start at zero, so the damage is the same on every run.
  FormatRecord f{};
  f[field::screen_colour] = 99;
  f[field::text_colour] = -5;
  f[field::underline] = 5;
  f[field::justify] = 7;
  f[field::size] = 9;
  f[field::speed] = -3;
  f[field::marker] = 0;
  f[field::start_x] = 32000;
  f[field::underline_end_x] = -32000;
  f[field::first_column] = -40;
  f[field::last_column] = 900;
  f[field::blink] = 3;
  f[field::top] = 7;
  f[field::bottom] = -2;
  return f;
}

class DamagedMessage : public Scenario {
 public:
  DamagedMessage() {
    set_graphics_mode(program().screen);
    Document& d = state().document;
    clear_document(d);
    for (int slot = 0; slot < document_slots; ++slot) d.line_format[slot] = damaged_format();
    d.line_text[first_line_slot] = std::string(40, 'X');
    d.line_text[first_line_slot + 1] = "\a\b\t\n\rBELL" + std::string(50, '\xff');
    d.master_font = 9;
    load_font(program().files, 4, state().font);
    state().editor.editing_existing = true;
    state().editor.current_line = 5000;
  }
};

TEST(DamagedMessage, SettingsAreShownClampedAndTextsCutToTheirLine) {
  DamagedMessage s;
  s.run(start_editor);

  EXPECT_EQ(s.state().editor.current_line, last_line_slot) << "brought into the message's lines";

  // A second scenario starts on the first line because the first run ends on the last one, and the
  // settings shown belong to the current line.
  DamagedMessage t;
  t.state().editor.current_line = first_line_slot;
  t.run(start_editor);
  EXPECT_EQ(t.text_at(2, 18, 13), "Right-Top    ");
  EXPECT_EQ(t.text_at(1, 28, 3), "On ");
  EXPECT_EQ(t.text_at(3, 6, 12), "Double-Blink");
  EXPECT_EQ(t.text_at(3, 24, 7), "HELV   ");
  EXPECT_EQ(t.text_at(2, 7, 4), "100%");
  // Text colour -5 is raised to 0 and screen colour 99 is lowered to 15.
  EXPECT_EQ(t.colours_at(15, 3), (Colours{0, 15}));
  EXPECT_EQ(t.text_at(15, 3, 32), std::string(32, 'X'));
  // The stored text is cut too, not just its display, so opening the message already changes the
  // document.
  EXPECT_EQ(t.state().document.line_text[first_line_slot], std::string(32, 'X'));
  // The control characters show as their glyphs and ring no bell.
  EXPECT_EQ(t.text_at(16, 8, 4), "BELL");
  EXPECT_TRUE(t.platform().sounds().empty());
  EXPECT_EQ(t.text_at(17, 1, 80), std::string(80, ' ')) << "nothing beyond the window";
}

TEST(DamagedMessage, EveryKeyWorksOnADamagedLine) {
  DamagedMessage s;
  s.state().editor.current_line = first_line_slot;
  // Each function key is followed by "3" and Enter, so one that asks for a value gets an answer
  // and the editor returns to its key loop. Up then goes back towards the first line.
  for (int n = 1; n <= 10; ++n) s.keys(keys::f(n), "3", keys::enter, keys::up);
  s.keys(keys::shift_f(6), keys::shift_f(7));
  s.keys(keys::down, "A", keys::backspace, keys::backspace, keys::insert, keys::del,
         keys::page_down, keys::end, keys::home);
  s.run(start_editor);

  const FormatRecord& f = s.state().document.line_format[first_line_slot];
  // The exact values depend on the whole key sequence, so only the valid ranges are checked, along
  // with the rule that text and screen colour must differ to stay readable.
  EXPECT_GE(f[field::justify], 1);
  EXPECT_LE(f[field::justify], 3);
  EXPECT_GE(f[field::text_colour], 0);
  EXPECT_LE(f[field::text_colour], 15);
  EXPECT_NE(f[field::text_colour], f[field::screen_colour]);
  EXPECT_GE(s.state().document.master_font, 1);
  EXPECT_LE(s.state().document.master_font, 4);
  EXPECT_EQ(s.state().editor.current_line, first_line_slot);
}

}  // namespace
}  // namespace msgshow
