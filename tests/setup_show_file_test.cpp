// The show file: what F10 on the summary writes, and what F10 on Step 1
// accepts and starts.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "services/drawing.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "showsetup/show_file.h"
#include "tests/scenario.h"
#include "tests/setup_support.h"

namespace msgshow {
namespace {

using keys::f;

ShowSettings sample_show() {
  ShowSettings show;
  show.show_length_mode = 2;
  show.show_order = 1;
  show.show_name_count = 2;
  show.show_count_times = 7;
  show.show_hours = 3;
  show.show_minutes = 45;
  show.interval_minutes = 1;
  show.interval_seconds = 30;
  show.interval_effect = 6;
  show.show_names = {"", "ALPHA   ", "GAMMA   "};
  return show;
}

const std::string sample_file =
    " 2 \r\n 1 \r\n 2 \r\n 7 \r\n 3 \r\n 45 \r\n 1 \r\n 30 \r\n 6 \r\n\r\nALPHA   \r\nGAMMA   \r\n";

TEST(ShowFile, HoldsNineNumbersAnEmptyLineAndTheNamesAsHeld) {
  EXPECT_EQ(encode_show_file(sample_show()), sample_file);
}

TEST(ShowFile, ReadsBackEveryValueAndTheNamesWithoutBlanks) {
  ShowSettings read;
  decode_show_file(sample_file, read);
  const ShowSettings& written = sample_show();
  EXPECT_EQ(read.show_length_mode, written.show_length_mode);
  EXPECT_EQ(read.show_order, written.show_order);
  EXPECT_EQ(read.show_name_count, written.show_name_count);
  EXPECT_EQ(read.show_count_times, written.show_count_times);
  EXPECT_EQ(read.show_hours, written.show_hours);
  EXPECT_EQ(read.show_minutes, written.show_minutes);
  EXPECT_EQ(read.interval_minutes, written.interval_minutes);
  EXPECT_EQ(read.interval_seconds, written.interval_seconds);
  EXPECT_EQ(read.interval_effect, written.interval_effect);
  ASSERT_EQ(read.show_names.size(), 356u);
  EXPECT_EQ(read.show_names[1], "ALPHA");
  EXPECT_EQ(read.show_names[2], "GAMMA");
  EXPECT_EQ(read.show_names[3], "");
}

// The sample file with some lines (counted from 1) replaced.
std::string with_lines(std::initializer_list<std::pair<int, std::string>> replaced) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end; (end = sample_file.find("\r\n", start)) != std::string::npos; start = end + 2)
    lines.push_back(sample_file.substr(start, end - start));
  for (const auto& [line, text] : replaced) lines[line - 1] = text;
  std::string bytes;
  for (const std::string& l : lines) bytes += l + "\r\n";
  return bytes;
}

std::string with_line(int line, const std::string& text) {
  return with_lines({{line, text}});
}

TEST(ShowFile, AcceptsOnlyAShowThatCanRun) {
  const std::string good_files[] = {
      sample_file,
      with_line(6, "0"),                               // 3 hours, 0 minutes
      with_lines({{1, "3"}, {5, " 0"}, {6, " 0 "}}),   // counted, with no time
      with_lines({{1, "1"}, {4, " 0"}, {5, "0"}}),     // continuous, no count, no time
      with_lines({{7, " 0 "}, {8, " 0 "}, {9, "0"}}),  // no pause, no effect
      with_line(11, "  ALPHA  "),
  };
  for (const std::string& good : good_files) {
    ShowSettings read;
    EXPECT_NO_THROW(decode_show_file(good, read)) << good;
  }
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"no names", with_line(3, " 0 ")},
      {"more names than the table holds", with_line(3, " 356 ")},
      {"an order of 3", with_line(2, " 3 ")},
      {"an order of 0", with_line(2, " 0 ")},
      {"a length mode of 4", with_line(1, " 4 ")},
      {"1000 hours", with_line(5, " 1000 ")},
      {"60 minutes", with_line(6, " 60 ")},
      {"a timed show of no time", with_lines({{5, " 0 "}, {6, " 0 "}})},
      {"a count of 10000", with_line(4, " 10000 ")},
      {"a counted show of no messages", with_lines({{1, " 3 "}, {4, " 0 "}})},
      {"a pause of 1000 minutes", with_line(7, " 1000 ")},
      {"a pause of 60 seconds", with_line(8, " 60 ")},
      {"effect 8", with_line(9, " 8 ")},
      {"a negative effect", with_line(9, "-1")},
      {"a name with a blank inside", with_line(11, "AL PHA")},
      {"a name with a path", with_line(11, "../ALPHA")},
      {"an empty name", with_line(12, "")},
      {"a name too long", with_line(12, "ABCDEFGHI")},
      {"fewer names than announced", sample_file.substr(0, sample_file.size() - 10)},
      {"no tenth line", " 1 \r\n 2 \r\n 1 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"},
      {"an empty file", ""},
  };
  for (const Case& c : cases) {
    ShowSettings show = sample_show();
    EXPECT_THROW(decode_show_file(c.bytes, show), DiskError) << c.what;
    EXPECT_EQ(show.show_names[1], "ALPHA   ") << c.what << ": left as it was";
  }
}

TEST(ShowFile, F10OnTheSummarySavesThroughTheFileLayerAndPlaysTheTune) {
  Scenario s;
  set_graphics_mode(s.program().screen);
  s.state().show = sample_show();
  s.keys(f(10));
  s.run(enter_show_summary);
  EXPECT_EQ(s.file("fileco32.dat"), sample_file);
  ASSERT_EQ(s.platform().sounds().size(), 1u);
  const std::vector<Tone>& tune = s.platform().sounds()[0].tones;
  ASSERT_EQ(tune.size(), 4u);
  const double pitches[] = {523.25, 659.26, 587.33, 698.46};  // C5 E5 D5 F5
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(tune[i].frequency_hz, pitches[i], 0.5);
    EXPECT_NEAR(tune[i].sound_seconds + tune[i].silence_seconds, 1.0 / 12, 1e-6);
    EXPECT_NEAR(tune[i].sound_seconds, 1.0 / 12 * 7 / 8, 1e-6);
  }
  // The notice is wiped after about 2,000 delay units.
  EXPECT_GT(s.platform().elapsed(), 1.0 / 3 + 1.7);
  EXPECT_TRUE(s.all_pixels(192, 448, 439, 463, 0));
}

TEST(ShowFile, ASaveThatFailsGoesToTheDiskErrorBox) {
  Scenario s;
  set_graphics_mode(s.program().screen);
  s.state().show = sample_show();
  s.program().files.fault = InjectedFault{FileOperation::write, 0};
  s.keys(f(10));
  s.run(enter_show_summary);
  EXPECT_EQ(s.text_at(8, 5, 28), "There has been a disk error.");
  EXPECT_FALSE(s.has_file("fileco32.dat"));
  EXPECT_TRUE(s.platform().sounds().empty());
}

TEST(QuickShow, F10ThenF10OnStep1StartsTheSavedShow) {
  // Saved from the summary of one visit...
  Scenario first;
  set_graphics_mode(first.program().screen);
  first.state().show = sample_show();
  first.keys(f(10));
  first.run(enter_show_summary);

  // ...and started from Step 1 of the next.
  FileList files = message_files({"ALPHA", "BETA", "GAMMA"});
  files.push_back({"fileco32.dat", first.file("fileco32.dat")});
  Scenario s(files);
  TimedKeys(s).keys(f(10));
  EXPECT_TRUE(s.run_until(start_show_selection, run_show));
  const ShowSettings& show = s.state().show;
  const ShowSettings expected = sample_show();
  EXPECT_EQ(show.show_length_mode, expected.show_length_mode);
  EXPECT_EQ(show.show_order, expected.show_order);
  EXPECT_EQ(show.show_name_count, expected.show_name_count);
  EXPECT_EQ(show.show_count_times, expected.show_count_times);
  EXPECT_EQ(show.show_hours, expected.show_hours);
  EXPECT_EQ(show.show_minutes, expected.show_minutes);
  EXPECT_EQ(show.interval_minutes, expected.interval_minutes);
  EXPECT_EQ(show.interval_seconds, expected.interval_seconds);
  EXPECT_EQ(show.interval_effect, expected.interval_effect);
  EXPECT_EQ(show.show_names[1], "ALPHA");
  EXPECT_EQ(show.show_names[2], "GAMMA");
  EXPECT_EQ(show.show_running, 1);
  EXPECT_EQ(show.show_current_index, 0);
}

TEST(QuickShow, AMissingOrUnrunnableShowFileGoesToTheDiskErrorBoxAndNoShowStarts) {
  for (const std::string& bytes : {std::string(), with_line(2, " 9 ")}) {
    FileList files = message_files({"ALPHA"});
    if (!bytes.empty()) files.push_back({"fileco32.dat", bytes});
    Scenario s(files);
    TimedKeys(s).keys(f(10));
    s.run(start_show_selection);
    EXPECT_EQ(s.text_at(8, 5, 28), "There has been a disk error.");
    EXPECT_EQ(s.state().show.show_running, 0);
  }
}

}  // namespace
}  // namespace msgshow
