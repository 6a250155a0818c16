// msgshow render: pictures of fixed messages compared with what the drawing
// rules say the screen holds, and the command's refusals.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "render/gif_writer.h"
#include "render/render_command.h"
#include "tests/picture_decoding.h"
#include "tests/show_test_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

using picture_test::decode_gif;
using picture_test::decode_png;
using picture_test::Frame;
using picture_test::Gif;
using show_test::Line;
using show_test::MessageBuilder;

constexpr int stroke_x = 3;            // the test font's stroke, 3 pixels into its cell
constexpr int stroke_length = 46;      // from the glyph origin down
constexpr double unit = 25 / 28800.0;  // one delay unit on the graphics screen
constexpr double poll = 0.0001;        // the headless platform's poll step

// --- Pictures the drawing rules give ---------------------------------------

struct Expected {
  Pixels pixels{};
  explicit Expected(int colour) { pixels.fill(static_cast<uint8_t>(colour)); }
  void fill(int x1, int y1, int x2, int y2, int colour) {
    for (int y = y1; y <= y2; ++y)
      for (int x = x1; x <= x2; ++x)
        pixels[static_cast<size_t>(y) * screen_width + x] = static_cast<uint8_t>(colour);
  }
  // A line's band at y: its colour, its underline, and one stroke per
  // character that is not a blank, 20 pixels apart from the line's start.
  void band(int y, const Line& line, int start_x = 0) {
    const int h = line.size;
    fill(0, y, screen_width - 1, y + 48 * h - 1, line.screen_colour);
    if (line.underline == 1) {
      const int end_x = static_cast<int>(20 * line.text.size()) - 1;
      fill(start_x, y + (h == 2 ? 74 : 38), end_x, y + (h == 2 ? 77 : 40), line.text_colour);
    }
    const int pen = start_x - (line.justify == 2 ? 1 : 0);
    const int origin = y + (h == 2 ? 3 : 1);
    for (size_t i = 0; i < line.text.size(); ++i) {
      if (line.text[i] == ' ') continue;
      const int x = pen + 20 * static_cast<int>(i) + stroke_x - 1;
      fill(x, origin, x, origin + stroke_length * h, line.text_colour);
    }
  }
};

// --- The command on files of a temporary folder ----------------------------

class Render : public ::testing::Test {
 protected:
  Render() { put("arial.F32", show_test::test_font_file(stroke_x)); }

  void put(const std::string& name, const std::string& bytes) const {
    std::ofstream out(folder.path() / name, std::ios::binary);
    out << bytes;
  }
  std::string get(const std::string& name) const {
    std::ifstream in(folder.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  bool exists(const std::string& name) const {
    return std::filesystem::exists(folder.path() / name);
  }
  // Runs `msgshow render [OPTIONS] IN OUT` on files of the folder; the exit status.
  int render(const std::string& in, const std::string& out,
             std::vector<std::string> arguments = {}) {
    errors.str("");
    arguments.push_back((folder.path() / in).string());
    arguments.push_back((folder.path() / out).string());
    return run_render_command(arguments, {}, printed, errors);
  }
  // The names in the folder.
  std::set<std::string> names() const {
    std::set<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      found.insert(entry.path().filename().string());
    return found;
  }
  Pixels png_of(const MessageBuilder& message) {
    put("TEST.M32", message.file_bytes());
    EXPECT_EQ(render("TEST.M32", "out.png"), 0) << errors.str();
    return decode_png(get("out.png"));
  }
  Gif gif_of(const MessageBuilder& message) {
    put("TEST.M32", message.file_bytes());
    return gif_of("TEST.M32");
  }
  Gif gif_of(const std::string& in) {
    EXPECT_EQ(render(in, "out.gif"), 0) << errors.str();
    return decode_gif(get("out.gif"));
  }

  TemporaryFolder folder{"msgshow-render"};
  std::ostringstream printed, errors;
};

TEST_F(Render, PngHoldsBandsStrokesAndUnderlinesOfNormalAndDoubleLines) {
  const Line plain{.text = "AB C", .screen_colour = 1, .text_colour = 14};
  const Line tall{.text = "XY", .screen_colour = 4, .text_colour = 15, .size = 2, .underline = 1};
  Line centred{.text = "MID", .screen_colour = 2, .text_colour = 0, .justify = 2};
  MessageBuilder message(8, 15);
  message.line(plain).line(tall).line(centred);
  message.format_of_line(3)[field::start_x] = 270;

  Expected want(8);
  want.band(0, plain);
  want.band(48, tall);
  want.band(144, centred, 270);
  EXPECT_PICTURE(png_of(message), want.pixels);
}

TEST_F(Render, PngOfElevenLinesShowsTheLastTenScrolledUp) {
  MessageBuilder message(0, 15);
  std::vector<Line> lines;
  for (int k = 0; k < 11; ++k) {
    lines.push_back({.text = std::string(static_cast<size_t>(k + 1), 'I'),
                     .screen_colour = 1 + k % 15,
                     .text_colour = k % 2 == 0 ? 0 : 15});
    message.line(lines.back());
  }
  Expected want(0);
  for (int k = 1; k < 11; ++k) want.band(48 * (k - 1), lines[static_cast<size_t>(k)]);
  EXPECT_PICTURE(png_of(message), want.pixels);
}

TEST_F(Render, PngKeepsPinnedLinesThroughOneClear) {
  const Line top{.text = "TOP", .screen_colour = 5, .text_colour = 15, .top = 2};
  const Line bottom{.text = "END", .screen_colour = 6, .text_colour = 15, .size = 2, .bottom = 2};
  const Line gone{.text = "OLD", .screen_colour = 3};
  const Line after{.text = "NEW", .screen_colour = 2, .text_colour = 14};
  MessageBuilder kept(7, 0);
  kept.line(top).line(gone).line(bottom).line(gone).clear().line(after);
  Expected want(7);
  want.band(0, top);
  want.band(384, bottom);
  want.band(48, after);
  EXPECT_PICTURE(png_of(kept), want.pixels);
}

// A message that ends by clearing the screen is pictured as it stood before
// the clearing: the markers and empty lines around those final CLEAR SCREEN
// lines add nothing to it.
TEST_F(Render, PngOfAMessageEndingInClearScreenIsThePictureBeforeTheClear) {
  const Line top{.text = "TOP", .screen_colour = 5, .text_colour = 15, .top = 2};
  const Line first{.text = "OLD", .screen_colour = 3};
  const Line last{.text = "NEW", .screen_colour = 2, .text_colour = 14};
  const Line empty{.text = "", .screen_colour = 4};
  struct Case {
    const char* name;
    std::function<void(MessageBuilder&)> ending;  // after the top line and NEW
  };
  const Case cases[] = {
      {"one clear", [](MessageBuilder& m) { m.clear(); }},
      {"two clears", [](MessageBuilder& m) { m.clear().clear(); }},
      {"a pause, then the clear", [](MessageBuilder& m) { m.pause(1).clear(); }},
      {"the clear, then a pause", [](MessageBuilder& m) { m.clear().pause(1); }},
      {"the clear, then an empty line", [&](MessageBuilder& m) { m.clear().line(empty); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MessageBuilder message(9, 0);
    message.line(top).line(first).clear().line(last);
    c.ending(message);
    Expected want(9);
    want.band(0, top);
    want.band(48, last);
    EXPECT_PICTURE(png_of(message), want.pixels);
  }
  EXPECT_PICTURE(png_of(MessageBuilder(9, 0).clear()), Expected(9).pixels) << "nothing before";
}

// When each character of a line at 25% appears: a key check, the glyph, a
// key check and 166 delay units each.
double character_time(int i) {
  return (2 * i + 1) * poll + i * (166 * unit + poll);
}

int strokes_visible(const Pixels& pixels, int count, int ink) {
  int visible = 0;
  for (int i = 0; i < count; ++i)
    if (pixels[static_cast<size_t>(21) * screen_width + 20 * i + stroke_x - 1] == ink) ++visible;
  return visible;
}

TEST_F(Render, GifDrawsStrokeByStrokeAtTheLineSpeedAndEndsOnThePngPicture) {
  const Line slow{.text = "WWWWWW", .screen_colour = 1, .text_colour = 14, .speed = 4};
  MessageBuilder message(0, 15);
  message.line(slow).pause(2);
  const Gif gif = gif_of(message);

  ASSERT_GE(gif.frames.size(), 7u);
  EXPECT_FALSE(gif.loops) << "a message stays on its last picture";
  for (size_t f = 0; f < gif.frames.size(); ++f) {
    const Frame& frame = gif.frames[f];
    int due_early = 0, due_late = 0;
    for (int i = 0; i < 6; ++i) {
      if (character_time(i) < frame.start - 0.002) ++due_early;
      if (character_time(i) < frame.start + 0.002) ++due_late;
    }
    const int visible = strokes_visible(frame.pixels, 6, 14);
    EXPECT_GE(visible, due_early) << "frame " << f << " at " << frame.start;
    EXPECT_LE(visible, due_late) << "frame " << f << " at " << frame.start;
    if (f > 0) {
      EXPECT_FALSE(frame.pixels == gif.frames[f - 1].pixels) << "unmerged frame " << f;
    }
  }
  // Six characters, then the two-second pause (200 steps of 11 units).
  const Frame& last = gif.frames.back();
  const double drawn = character_time(5) + 166 * unit + 2 * poll;
  EXPECT_NEAR(last.start + last.seconds, drawn + 200 * (11 * unit + poll) + 0.04, 0.05);
  EXPECT_PICTURE(last.pixels, png_of(message));
}

TEST_F(Render, GifFlashesTheBlinkLineDuringAPauseAndEndsWithItShown) {
  const Line blinking{.text = "HI", .screen_colour = 2, .text_colour = 15, .blink = 1};
  const Gif gif = gif_of(MessageBuilder(0, 15).line(blinking).pause(2));

  // The pause starts by hiding the line, so it reappears once more than it hides.
  int hidden = 0, shown_again = 0;
  for (size_t f = 1; f < gif.frames.size(); ++f) {
    const int now = strokes_visible(gif.frames[f].pixels, 2, 15);
    const int before = strokes_visible(gif.frames[f - 1].pixels, 2, 15);
    if (now == 0 && before == 2) ++hidden;
    if (now == 2 && before == 0) ++shown_again;
  }
  // A cycle lasts 180 units (0.16 s) plus its key checks: about six flashes in two seconds.
  EXPECT_GE(hidden, 5);
  EXPECT_LE(hidden, 8);
  EXPECT_GE(shown_again, hidden);
  EXPECT_LE(shown_again, hidden + 1);
  EXPECT_EQ(strokes_visible(gif.frames.back().pixels, 2, 15), 2);
}

// A show file: CONTINUOUS, the order, the names, a pause of `seconds` with the
// effect (Blank Screen unless said).
std::string show_file(int order, int seconds, const std::vector<std::string>& names,
                      int effect = 1) {
  std::string bytes;
  for (int value : {1, order, static_cast<int>(names.size()), 0, 0, 0, 0, seconds, effect})
    bytes += " " + std::to_string(value) + " \r\n";
  bytes += "\r\n";
  for (const std::string& name : names) bytes += name + "\r\n";
  return bytes;
}

TEST_F(Render, ShowGifPassesOnceThroughItsMessagesAndIntervalsAndLoops) {
  // Each message holds its picture for a second; the intervals are one second of black.
  put("RED.M32", MessageBuilder(4, 15).line({.screen_colour = 4}).pause(1).file_bytes());
  put("GREEN.M32", MessageBuilder(2, 15).line({.screen_colour = 2}).pause(1).file_bytes());
  put("fileco32.dat", show_file(1, 1, {"GREEN", "RED"}));  // random order: the pass is list order
  const Gif gif = gif_of("fileco32.dat");
  EXPECT_TRUE(gif.loops);

  // What fills the screen over time, each change once: the message colours and
  // the black intervals between them.
  std::vector<int> sequence;
  double black_seconds = 0;
  for (const Frame& frame : gif.frames) {
    const int colour = frame.pixels[static_cast<size_t>(300) * screen_width + 300];
    if (colour == 0) black_seconds += frame.seconds;
    if (sequence.empty() || sequence.back() != colour) sequence.push_back(colour);
  }
  EXPECT_EQ(sequence, (std::vector<int>{0, 2, 0, 4, 0}));
  EXPECT_NEAR(black_seconds, 2.0, 0.1);
}

// The show's first message, in a font outside 1 to 4, draws in HELV although
// the font read last before the show was another.
TEST_F(Render, ShowGifDrawsAFirstMessageOfAFontOutsideOneToFourInHelv) {
  constexpr int roman_stroke_x = 9;
  put("roman.F32", show_test::test_font_file(roman_stroke_x));
  const Line odd{.text = "A", .screen_colour = 4, .text_colour = 15};
  const Line roman{.text = "B", .screen_colour = 2, .text_colour = 15};
  put("ODD.M32", MessageBuilder(4, 15, 0).line(odd).pause(1).file_bytes());
  put("ROMAN.M32", MessageBuilder(2, 15, 3).line(roman).pause(1).file_bytes());
  put("fileco32.dat", show_file(1, 1, {"ODD", "ROMAN"}));
  const Gif gif = gif_of("fileco32.dat");

  const auto stroke_at = [](const Frame& frame, int stroke) {
    return frame.pixels[static_cast<size_t>(20) * screen_width + stroke - 1] == 15;
  };
  bool odd_shown = false;
  for (const Frame& frame : gif.frames) {
    if (frame.pixels[static_cast<size_t>(300) * screen_width + 300] != 4) continue;
    odd_shown = odd_shown || stroke_at(frame, stroke_x);
    EXPECT_FALSE(stroke_at(frame, roman_stroke_x)) << "at " << frame.start;
  }
  EXPECT_TRUE(odd_shown);
}

// A long interval's effect runs in the GIF for the stated seconds only; the
// rest of the interval holds its picture in one frame that paints nothing, so
// the show keeps its timing.
TEST_F(Render, ShowGifRunsEachEffectForItsCapAndHoldsThePictureToTheIntervalsEnd) {
  constexpr double interval = 15;
  put("RED.M32", MessageBuilder(4, 15).line({.screen_colour = 4}).pause(1).file_bytes());
  put("fileco32.dat", show_file(2, static_cast<int>(interval), {"RED"}, 3));  // Lines
  struct Case {
    std::vector<std::string> options;
    double effect_seconds;
  };
  const Case cases[] = {{{}, 10}, {{"--effect-seconds", "3"}, 3}, {{"--effect-seconds=0"}, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.effect_seconds);
    ASSERT_EQ(render("fileco32.dat", "out.gif", c.options), 0) << errors.str();
    const Gif gif = decode_gif(get("out.gif"));
    // The interval begins where the red message gives way to black.
    size_t f = 0;
    while (f < gif.frames.size() && gif.frames[f].pixels[300 * screen_width] != 4) ++f;
    while (f < gif.frames.size() && gif.frames[f].pixels[300 * screen_width] == 4) ++f;
    ASSERT_LT(f, gif.frames.size());
    const double start = gif.frames[f].start;
    // The hold: the longest frame of the interval, on the picture the figures end on.
    const auto hold =
        std::max_element(gif.frames.begin() + static_cast<long>(f), gif.frames.end(),
                         [](const Frame& a, const Frame& b) { return a.seconds < b.seconds; });
    EXPECT_NEAR(hold->start, start + c.effect_seconds, 0.05);
    EXPECT_NEAR(hold->seconds, interval - c.effect_seconds, 0.05);
    // After it only the black screen of the interval's end, when figures covered it.
    EXPECT_EQ(gif.frames.end() - hold, c.effect_seconds > 0 ? 2 : 1);
    const Frame& last = gif.frames.back();
    EXPECT_NEAR(last.start + last.seconds, start + interval + 0.04, 0.05);
  }
}

// The picture goes to a new file of its own beside OUT and then takes OUT's
// place: a link planted where a temporary file might go, or at OUT itself, is
// never written through, and nothing is left beside the picture.
TEST_F(Render, WritesANewFileOfItsOwnAndNeverThroughALink) {
  namespace fs = std::filesystem;
  put("TEST.M32", MessageBuilder(2, 15).line({}).file_bytes());
  const TemporaryFolder elsewhere{"msgshow-elsewhere"};
  const fs::path victim = elsewhere.path() / "victim";
  struct Case {
    std::string out, link;
  };
  const Case cases[] = {{"out.png", "out.png.partial"},
                        {"out.gif", "out.gif.partial"},
                        {"out.png", "out.png"},
                        {"out.gif", "out.gif"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.link);
    std::ofstream(victim, std::ios::trunc) << "not a picture";
    fs::create_symlink(victim, folder.path() / c.link);
    ASSERT_EQ(render("TEST.M32", c.out), 0) << errors.str();

    std::ifstream kept(victim);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a picture");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(folder.path() / c.out)));
    const Pixels picture = c.out.ends_with(".png") ? decode_png(get(c.out))
                                                   : decode_gif(get(c.out)).frames.back().pixels;
    EXPECT_EQ(picture[300 * screen_width], 2);
    std::set<std::string> want{"arial.F32", "TEST.M32", c.out, c.link};
    EXPECT_EQ(names(), want);
    fs::remove(folder.path() / c.link);
    fs::remove(folder.path() / c.out);
  }
}

TEST_F(Render, RefusesWhatTheProgramWouldRefuseWithOneLineAndNoPicture) {
  put("GOOD.M32", MessageBuilder().line({}).file_bytes());
  put("SHORT.M32", " 9 \r\nA\r\n 115021100  0  0  1 1 0011\r\n");
  put("BAD NAME.M32", MessageBuilder().line({}).file_bytes());
  put("NOFONT.M32", MessageBuilder(0, 15, 2).line({}).file_bytes());
  put("fileco32.dat", show_file(2, 0, {"GOOD", "MISSING"}));
  put("broken.dat", " 1 \r\n 7 \r\n");
  struct Case {
    std::string in, out;
    int status;
    std::string says;
    std::vector<std::string> options = {};
  };
  const Case cases[] = {
      {"ABSENT.M32", "out.png", 1, "ABSENT.M32"},
      {"SHORT.M32", "out.png", 1, "SHORT.M32"},
      {"BAD NAME.M32", "out.gif", 1, "not a message file name"},
      {"NOFONT.M32", "out.png", 1, "archi.F32"},
      {"fileco32.dat", "out.gif", 1, "MISSING"},
      {"broken.dat", "out.gif", 1, "broken.dat"},
      {"fileco32.dat", "out.png", 2, ".gif"},
      {"GOOD.M32", "out.bmp", 2, ".png or a .gif"},
      {"GOOD.M32", "out.gif", 2, "--effect-seconds needs", {"--effect-seconds", "-1"}},
      {"GOOD.M32", "out.gif", 2, "--effect-seconds needs", {"--effect-seconds=59941"}},
      {"GOOD.M32", "out.gif", 2, "--effect-seconds needs", {"--effect-seconds"}},
      {"GOOD.M32", "out.gif", 2, "unknown option '--fast'", {"--fast"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in + " to " + c.out);
    EXPECT_EQ(render(c.in, c.out, c.options), c.status);
    const std::string said = errors.str();
    EXPECT_EQ(said.rfind("msgshow: ", 0), 0u) << said;
    EXPECT_NE(said.find(c.says), std::string::npos) << said;
    if (c.status == 1) {
      EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    }
    EXPECT_FALSE(exists(c.out));
    EXPECT_EQ(names().size(), 7u) << "nothing left beside the files put there";
  }
  EXPECT_EQ(render("GOOD.M32", "out.png"), 0) << errors.str();
  EXPECT_TRUE(exists("out.png"));
}

}  // namespace
}  // namespace msgshow
