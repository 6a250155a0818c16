/*
 * Draws small messages built in memory on a headless screen and checks the result by its pixels
 * and by the virtual clock. MessageBuilder makes a Document, `draw_in_show` puts it into the
 * program state with a test font and runs `draw_message`, and the tests then read bands at the
 * right edge and glyph strokes further left. Keys and clock settings are queued before the run,
 * because it returns only when the message is done; what happens in between is caught in `on_poll`
 * callbacks. Times are counted in delay units of `ShowRig::unit()` seconds, and a poll step of 0
 * keeps polling from adding to them. The preview test runs `draw_message` itself, since it needs
 * show_running clear.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/screens.h"
#include "show/renderer.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;
using show_test::Outcome;
using show_test::ShowRig;

// The master screen colour of every test message.
constexpr int master_colour = 9;

struct Band {
  int y1;
  int y2;
  int colour;
};

// Draws the document as a show does (show_running) with the test font.
void draw_in_show(ShowRig& rig, const Document& document) {
  rig.state().document = document;
  // Must be set before the run: with it clear, the drawing repeats until a key comes and then
  // leaves for the editor, so next would not be null below.
  rig.state().show.show_running = true;
  show_test::load_test_font(rig.state().font);
  Outcome outcome = rig.run(draw_message);
  // ASSERT returns from this helper only, so after a failure here the calling test still goes on
  // to its own checks. A null next means that the drawing came back normally instead of handing
  // over to another screen.
  ASSERT_EQ(outcome.next, nullptr);
  ASSERT_FALSE(outcome.script_finished);
}

// A line that is told by its colour: the band spans the full width, so giving each line its own
// colour shows afterwards where it ended up. Size 1 is Normal, 2 is Double.
Line band(int colour, int size = 1) {
  Line line;
  line.screen_colour = colour;
  line.size = size;
  return line;
}

// A 2 in the line's top or bottom member pins it to that edge; the rest is as band() leaves it.
Line pinned(int colour, int size, bool top) {
  Line line = band(colour, size);
  (top ? line.top : line.bottom) = 2;
  return line;
}

struct GeometryCase {
  const char* name;
  MessageBuilder message;
  std::vector<Band> bands;  // read at x = 639, where no glyph reaches
};

// The expected rows follow from a screen 480 rows high. Lines flow down from row 0, or from below
// a top-pinned line, and when the next one would pass row 479, or the upper edge of a
// bottom-pinned line, the flow moves up and loses its first line.
std::vector<GeometryCase> geometry_cases() {
  std::vector<GeometryCase> cases;
  {
    MessageBuilder m(master_colour);
    for (int i = 1; i <= 11; ++i) m.line(band(i));
    std::vector<Band> bands;
    for (int i = 2; i <= 11; ++i) bands.push_back({48 * (i - 2), 48 * (i - 1) - 1, i});
    cases.push_back({"eleven Normal lines scroll by 48", m, bands});
  }
  {
    MessageBuilder m(master_colour);
    m.line(pinned(1, 1, true)).line(band(2)).line(band(3)).line(band(4));
    m.line(pinned(5, 2, false)).line(band(6));
    cases.push_back({"top, three lines, Double bottom, one more line",
                     m,
                     {{0, 47, 1}, {48, 95, 6}, {96, 383, master_colour}, {384, 479, 5}}});
  }
  {
    MessageBuilder m(master_colour);
    m.line(pinned(1, 1, true)).line(band(2)).line(band(3)).line(band(4));
    cases.push_back({"text lines below a top line start at 48",
                     m,
                     {{0, 47, 1}, {48, 95, 2}, {96, 143, 3}, {144, 191, 4}}});
  }
  {
    MessageBuilder m(master_colour);
    for (int i = 1; i <= 9; ++i) m.line(band(i));
    m.line(band(10, 2));
    std::vector<Band> bands;
    for (int i = 2; i <= 9; ++i) bands.push_back({48 * (i - 2), 48 * (i - 1) - 1, i});
    bands.push_back({384, 479, 10});
    cases.push_back({"a Double line reaching 432 scrolls by 48 and lands at 384", m, bands});
  }
  {
    MessageBuilder m(master_colour);
    m.line(pinned(14, 2, true));
    for (int i = 1; i <= 9; ++i) m.line(band(i));
    std::vector<Band> bands{{0, 95, 14}};
    for (int i = 2; i <= 9; ++i) bands.push_back({96 + 48 * (i - 2), 96 + 48 * (i - 1) - 1, i});
    cases.push_back({"a top-pinned Double line is never scrolled", m, bands});
  }
  {
    MessageBuilder m(master_colour);
    m.line(pinned(1, 1, false));
    for (int i = 2; i <= 11; ++i) m.line(band(i));
    std::vector<Band> bands{{432, 479, 1}};
    for (int i = 3; i <= 11; ++i) bands.push_back({48 * (i - 3), 48 * (i - 2) - 1, i});
    cases.push_back({"the flow scrolls above a Normal bottom line", m, bands});
  }
  {
    MessageBuilder m(master_colour);
    m.line(pinned(1, 1, true)).line(band(2)).line(band(3)).clear().line(band(4));
    cases.push_back({"one CLEAR SCREEN keeps the pinned line",
                     m,
                     {{0, 47, 1}, {48, 95, 4}, {96, 479, master_colour}}});
  }
  {
    MessageBuilder m(master_colour);
    m.line(pinned(1, 1, true)).line(band(2)).clear().clear().line(band(4));
    cases.push_back({"two CLEAR SCREENs in a row remove the pinned line",
                     m,
                     {{0, 47, 4}, {48, 479, master_colour}}});
  }
  {
    MessageBuilder m(master_colour);
    // Here a single CLEAR SCREEN takes the pinned line away too, unlike the one in mid-message
    // above, because nothing follows it.
    m.line(pinned(1, 1, true)).line(band(2)).line(band(3)).clear();
    cases.push_back({"a last CLEAR SCREEN leaves the master colour", m, {{0, 479, master_colour}}});
  }
  {
    MessageBuilder m(master_colour);
    // Even without any waiting time the PAUSE takes up its 48 rows, so the next line starts at 96
    // and not at 48.
    m.line(band(2)).pause(0).line(band(3));
    cases.push_back({"a PAUSE of 0 seconds is a black Normal line",
                     m,
                     {{0, 47, 2}, {48, 95, 0}, {96, 143, 3}, {144, 479, master_colour}}});
  }
  return cases;
}

TEST(MessageRenderer, PlacesBandsScrollsAndClears) {
  for (const GeometryCase& c : geometry_cases()) {
    SCOPED_TRACE(c.name);
    ShowRig rig;
    draw_in_show(rig, c.message.document());
    for (const Band& b : c.bands) {
      EXPECT_TRUE(rig.all_pixels(639, b.y1, 639, b.y2, b.colour))
          << "band " << b.y1 << ".." << b.y2 << " is not colour " << b.colour << " (top pixel "
          << rig.pixel(639, b.y1) << ")";
    }
  }
}

// Every glyph checked here is one stroke, a pixel wide, at the left edge of a cell of 20 pixels.
// One column therefore tells where a character stands, and the column beside it must still have
// the band's colour.
TEST(MessageRenderer, DrawsGlyphsAndUnderlinesWhereTheLineSays) {
  struct Case {
    const char* name;
    int justify, size, underline;
    int start_x;
    int glyph_top;  // offset of the glyph origin in the band
    int bar_top, bar_bottom;
    int first_x;  // x of the first stroke
  };
  // The bar lies in rows 38 to 40 of a Normal band and 74 to 77 of a Double one. Only the centred
  // line draws one pixel left of its start_x, 300 for 301; the others begin exactly on it.
  const Case cases[] = {
      {"left Normal", 1, 1, 1, 100, 1, 38, 40, 100},
      {"centred line starts one pixel left", 2, 1, 0, 301, 1, 0, 0, 300},
      {"right Double", 3, 2, 1, 580, 3, 74, 77, 580},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Line line = band(4, c.size);
    line.text = "ABC";
    line.text_colour = 14;
    line.justify = c.justify;
    line.underline = c.underline;
    MessageBuilder m(master_colour);
    m.line(band(2)).line(line);
    FormatRecord& f = m.format_of_line(2);
    f[field::start_x] = static_cast<int16_t>(c.start_x);
    // Three characters of 20 pixels take 60 columns, so the last one is start_x + 59: 100 to 159
    // for the left line.
    f[field::underline_end_x] = static_cast<int16_t>(c.start_x + 59);

    ShowRig rig;
    draw_in_show(rig, m.document());
    const int y = 48;  // the second band
    const int h = c.size;
    for (int k = 0; k < 3; ++k) {
      const int x = c.first_x + 20 * k;
      // The stroke is 46 * h + 1 rows long. In the Normal case it runs from 48 + 1 = 49 to 95, in
      // the Double case from 48 + 3 = 51 to 143, the last row of the band.
      EXPECT_TRUE(rig.all_pixels(x, y + c.glyph_top, x, y + c.glyph_top + 46 * h, 14)) << k;
      EXPECT_EQ(rig.pixel(x + 1, y + c.glyph_top + 20), 4);
    }
    EXPECT_EQ(rig.pixel(c.first_x - 1, y + c.glyph_top + 20), 4);
    // The bar is read from start_x + 1 because the first stroke stands in column start_x in the
    // same colour 14 and would look like a bar where there is none.
    if (c.underline == 1) {
      EXPECT_TRUE(
          rig.all_pixels(c.start_x + 1, y + c.bar_top, c.start_x + 59, y + c.bar_bottom, 14));
      EXPECT_EQ(rig.pixel(c.start_x + 60, y + c.bar_top), 4);
      EXPECT_EQ(rig.pixel(c.start_x + 1, y + c.bar_top - 1), 4);
      EXPECT_EQ(rig.pixel(c.start_x + 1, y + c.bar_bottom + 1), 4);
    }
  }
}

TEST(MessageRenderer, CopesWithWhatADamagedFileCanHold) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> fields;  // field, value on the line
    Band expected;                            // at x = 639
  };
  // 21 modulo 16 is 5. The case with the pen far off checks rows 0 to 37 only, since its underline
  // belongs in the rows from 38 on and could touch column 639.
  const Case cases[] = {
      {"colours are taken modulo 16",
       {{field::screen_colour, 21}, {field::text_colour, -1}},
       {0, 47, 5}},
      {"an unknown size draws as Normal", {{field::size, 7}}, {0, 47, 3}},
      {"a huge column range",
       {{field::first_column, -32768}, {field::last_column, 32767}},
       {0, 47, 3}},
      {"first column after the last",
       {{field::first_column, 30}, {field::last_column, 2}},
       {0, 47, 3}},
      {"pen far off the screen",
       {{field::start_x, 32000}, {field::underline, 1}, {field::underline_end_x, -32000}},
       {0, 37, 3}},
      {"pen left of the screen", {{field::start_x, -32768}}, {0, 47, 3}},
      {"unknown speed", {{field::speed, 32767}}, {0, 47, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBuilder m(master_colour);
    Line line = band(3);
    line.text = "HELLO";
    m.line(line).line(band(6));
    // Changed after both lines are built, so these values replace the ones the builder worked out
    // for the line.
    FormatRecord& f = m.format_of_line(1);
    for (auto [column, value] : c.fields)
      f[static_cast<size_t>(column)] = static_cast<int16_t>(value);

    ShowRig rig;
    rig.headless().set_time_limit(60);
    draw_in_show(rig, m.document());
    EXPECT_TRUE(rig.all_pixels(639, c.expected.y1, 639, c.expected.y2, c.expected.colour));
    EXPECT_TRUE(rig.all_pixels(639, 48, 639, 95, 6)) << "the next line follows at 48";
    // Without a limit on unknown speeds, 32767 would cost some 55 * 32766, about 1.8 million
    // units, for each character by the formula of the speed test: many minutes instead of less
    // than a second.
    EXPECT_LT(rig.headless().elapsed(), 1.0);
    // Covers the whole screen, as a colour such as -1 or 21 that got through unreduced could land
    // in any glyph or band.
    for (uint8_t p : rig.screen().pixels) ASSERT_LT(p, 16);
  }
}

TEST(MessageRenderer, CopesWithEmptyTablesAndAHugeLastIndex) {
  ShowRig rig;
  Document empty;  // tables never allocated
  // The index promises slots that the empty tables do not have, so the drawing has to compare with
  // the size of the tables and not only with this index.
  empty.message_last_index = 32767;
  draw_in_show(rig, empty);
  EXPECT_TRUE(rig.all_pixels(0, 0, 639, 479, 0));

  // The master colour is 9, not black, so the check below fails if the slots past the tables are
  // skipped instead of drawn.
  MessageBuilder m(master_colour);
  Document long_one = m.document();
  long_one.message_last_index = 32767;
  long_one.line_text.resize(100);  // shorter than the index says
  long_one.line_format.resize(100);
  draw_in_show(rig, long_one);
  EXPECT_TRUE(rig.all_pixels(0, 0, 639, 479, 0)) << "slots past the tables are empty black lines";
}

TEST(MessageRenderer, DrawsAtTheLineSpeedInDelayUnits) {
  for (int speed = 1; speed <= 4; ++speed) {
    SCOPED_TRACE(speed);
    ShowRig rig;
    rig.headless().set_poll_step(0);
    Line line = band(2);
    line.text = "ABCDEFGHIJ";
    line.speed = speed;
    draw_in_show(rig, MessageBuilder(master_colour).line(line).document());
    // Speeds 2, 3 and 4 cost 56, 111 and 166 units a character, speed 1 nothing. With polls free
    // of time, ten characters take exactly ten times that.
    const double per_character = speed == 1 ? 0 : (55.0 * (speed - 1) + 1) * ShowRig::unit();
    EXPECT_NEAR(rig.headless().elapsed(), 10 * per_character, 1e-9);
  }
}

TEST(MessageRenderer, PauseWaitsAHundredStepsASecondWithoutOverflow) {
  // 400 seconds are 40,000 steps and 999 are 99,900, both more than the 32,767 that a signed
  // 16-bit count can hold.
  for (int seconds : {4, 400, 999}) {
    SCOPED_TRACE(seconds);
    ShowRig rig;
    rig.headless().set_poll_step(0);
    rig.headless().set_time_limit(2000);
    draw_in_show(rig, MessageBuilder(master_colour).pause(seconds).document());
    EXPECT_NEAR(rig.headless().elapsed(), seconds * 100.0 * 11 * ShowRig::unit(), 1e-6);
    EXPECT_NEAR(rig.headless().elapsed(), seconds, 0.05 * seconds) << "roughly n seconds";
  }
}

TEST(MessageRenderer, AKeyDuringAPauseOpensTheGateAtOnceAndThePauseKeepsItsLength) {
  ShowRig rig;
  rig.headless().set_poll_step(0);
  rig.state().shell.show_password = "SECRET";
  const double key_at = 2.3456;  // between two of the pause's hundredths
  rig.headless().add_key_at(key_at, "x");
  // The timed key opens the gate; these follow it as the password and its Enter.
  for (const char* k : {"W", "\r"}) rig.headless().add_key(k);
  double gate_opened_at = -1;
  rig.on_poll([&] {
    if (gate_opened_at < 0 && rig.pixel(252, 202) == 15) gate_opened_at = rig.headless().elapsed();
  });
  draw_in_show(rig, MessageBuilder(master_colour).pause(5).document());
  EXPECT_DOUBLE_EQ(gate_opened_at, key_at);
  // Five seconds are 500 steps of 11 units. The step that the key broke into is neither cut short
  // nor started again, so the total is the same as without a key.
  EXPECT_NEAR(rig.headless().elapsed(), 500 * 11 * ShowRig::unit(), 1e-9)
      << "the wrong password costs no pause time";
}

TEST(MessageRenderer, BlinkingPauseFlashesByTheClockAndEndsVisible) {
  struct Case {
    const char* name;
    double start_time_of_day;
    int seconds;
    double expected_end;
    int overrun_cycles;  // the cycle test reads the clock before the cycle's delay
  };
  // The second case starts one second before midnight, where the time of day falls back to 0. The
  // pause ends there, after 1 second instead of 5.
  const Case cases[] = {{"three seconds", 12 * 3600.0, 3, 3.0, 2},
                        {"cut short at midnight", 86400.0 - 1.0, 5, 1.0, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig(c.start_time_of_day);
    Line blinker = band(2);
    blinker.text = "BLINK";
    blinker.text_colour = 14;
    blinker.blink = 1;
    int hidden = 0;  // times the first glyph went from shown to hidden
    bool shown = false;
    rig.on_poll([&] {
      // Column 0 holds the stroke of the first glyph, so it has colour 14 just while the text is
      // visible. As `shown` starts false, the first appearance does not count as a flash.
      const bool now = rig.pixel(0, 20) == 14;
      if (shown && !now) ++hidden;
      shown = now;
    });
    draw_in_show(rig, MessageBuilder(master_colour).line(blinker).pause(c.seconds).document());

    // A cycle is 181 delay units plus the drawing; every other cycle hides the line.
    const double cycle = 181 * ShowRig::unit();
    const double elapsed = rig.headless().elapsed();
    // Each hiding takes two cycles, one hidden and one shown. Three seconds at roughly 0.16
    // seconds a cycle give about nine, and a cycle cut at the end may shift that by one.
    EXPECT_NEAR(hidden, elapsed / (2 * cycle), 1);
    EXPECT_GE(elapsed, c.expected_end);
    EXPECT_LT(elapsed, c.expected_end + c.overrun_cycles * cycle + 0.01);
    EXPECT_TRUE(rig.all_pixels(0, 1, 0, 47, 14)) << "the line ends visible";
    EXPECT_EQ(rig.pixel(639, 20), 2) << "the band stays";
  }
}

TEST(MessageRenderer, OnlyAFlowingBlinkLineStillOnScreenFlashes) {
  struct Case {
    const char* name;
    MessageBuilder message;
  };
  Line blinker = band(2);
  blinker.text_colour = 14;
  blinker.blink = 1;
  Line pinned_blinker = pinned(2, 1, true);
  pinned_blinker.text_colour = 14;
  pinned_blinker.blink = 1;
  MessageBuilder scrolled(master_colour);
  // Under the top line there is room for nine Normal lines. The blinking line and nine more make
  // ten, so it has just been scrolled out when the pause begins.
  scrolled.line(pinned(1, 1, true)).line(blinker).lines(9, band(3)).pause(2);
  MessageBuilder cleared(master_colour);
  cleared.line(blinker).clear().pause(2);
  MessageBuilder pinned_one(master_colour);
  pinned_one.line(pinned_blinker).pause(2);
  const Case cases[] = {{"scrolled under the top line", scrolled},
                        {"after a CLEAR SCREEN", cleared},
                        {"a pinned line", pinned_one}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig;
    rig.headless().set_poll_step(0);
    bool blinked = false;
    // The phase is watched instead of pixels, because in two of the cases the line is no longer on
    // the screen to be looked at.
    rig.on_poll([&] { blinked = blinked || rig.state().renderer.blink_phase == 1; });
    draw_in_show(rig, c.message.document());
    EXPECT_FALSE(blinked);
    EXPECT_NEAR(rig.headless().elapsed(), 200 * 11 * ShowRig::unit(), 0.01) << "a plain pause";
  }
}

TEST(MessageRenderer, KeyWhileDrawingOpensTheGateAndAWrongPasswordGoesOn) {
  ShowRig rig;
  rig.state().shell.show_password = "SECRET";
  Line line = band(2);
  line.text = "ABCDEFGHIJ";
  line.text_colour = 14;
  line.speed = 4;  // 166 units a character
  // Starting the line again after the gate would add at least four characters, 664 units or about
  // 0.6 seconds, far more than the 0.05 allowed at the end.
  const double per_character = 166 * ShowRig::unit();
  // A key in the middle of the fourth character, then a wrong password.
  rig.headless().add_key_at(3.5 * per_character, "x");
  for (const char* k : {"W", "R", "O", "N", "G", "\r"}) rig.headless().add_key(k);
  int characters_when_gate_opened = -1;
  rig.on_poll([&] {
    // Counts once, at the first poll that sees the frame of the box; the -1 marks that this has
    // not happened yet. The text lies in rows 0 to 47, clear of the box.
    if (characters_when_gate_opened >= 0 || rig.pixel(252, 202) != 15) return;
    characters_when_gate_opened = 0;
    for (int k = 0; k < 10; ++k) characters_when_gate_opened += rig.pixel(20 * k, 30) == 14;
  });
  draw_in_show(rig, MessageBuilder(master_colour).line(line).document());

  // A character is drawn before its delay runs, so after three and a half delays the fourth
  // already stands there.
  EXPECT_EQ(characters_when_gate_opened, 4);
  ASSERT_EQ(rig.headless().sounds().size(), 1u);
  EXPECT_TRUE(rig.headless().sounds()[0].beep);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(rig.pixel(20 * k, 30), 14) << "character " << k;
  EXPECT_TRUE(rig.all_pixels(250, 200, 390, 250, master_colour))
      << "the screen under the box is back";
  // Each character drawn once: the line went on from the next character.
  EXPECT_NEAR(rig.headless().elapsed(), 10 * per_character, 0.05);
}

TEST(MessageRenderer, PreviewRepeatsUntilAKeyAndAsksNoPassword) {
  ShowRig rig;
  rig.state().shell.show_password = "SECRET";
  rig.state().show.show_running = false;
  show_test::load_test_font(rig.state().font);
  Line line = band(2);
  line.text = "ABC";
  line.text_colour = 14;
  line.speed = 2;
  rig.state().document = MessageBuilder(master_colour).line(line).document();
  rig.headless().add_key_at(1.0, "x");
  int draws = 0;
  bool shown = false;
  rig.on_poll([&] {
    const bool now = rig.pixel(0, 20) == 14;
    // Each round paints the band over the text first, so every change from hidden to visible at
    // column 0 is one more drawing.
    if (now && !shown) ++draws;
    shown = now;
  });
  Outcome outcome = rig.run(draw_message);

  EXPECT_EQ(outcome.next, &start_editor);  // through the editor's return point
  EXPECT_GE(draws, 5);                     // about 170 ms a round
  // The gate beeps at a wrong password, so silence shows that the key was not taken as the start
  // of one.
  EXPECT_TRUE(rig.headless().sounds().empty());
  ASSERT_FALSE(rig.headless().command_lines().empty());
  EXPECT_EQ(rig.headless().command_lines().back(), "create32.EXE /W00 /VGA /DIS")
      << "the return point paints the editor's art again";
}

}  // namespace
}  // namespace msgshow
