// The show file: what F10 on the summary writes, and what F10 on Step 1
// accepts and starts.

#include <gtest/gtest.h>

#include <fstream>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "services/keys.h"
#include "shell/screens.h"
#include "showsetup/show_file.h"
#include "tests/scenario.h"
#include "tests/setup_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

using keys::f;

ShowSettings sample_show() {
  ShowSettings show;
  show.show_length_mode = ShowLength::timed;
  show.show_order = ShowOrder::random;
  show.show_count_times = 7;
  show.show_hours = 3;
  show.show_minutes = 45;
  show.interval_minutes = 1;
  show.interval_seconds = 30;
  show.interval_effect = IntervalEffect::filled_boxes;
  show.show_names = {"ALPHA   ", "GAMMA   "};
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
  ShowSettings written = sample_show();
  written.show_names = read.show_names;  // held with their blanks; read without, below
  EXPECT_EQ(read, written);
  ASSERT_EQ(read.show_names.size(), 2u);
  EXPECT_EQ(read.show_names[0], "ALPHA");
  EXPECT_EQ(read.show_names[1], "GAMMA");
}

// The numbers of the order, the length and the effect, read into their
// choices and written back; numbers the steps never write read as the show
// rules take them.
TEST(ShowFile, TheOptionNumbersStandForTheirChoicesBothWays) {
  struct OrderCase {
    int number;
    std::optional<ShowOrder> order;
    int written;
  };
  for (const OrderCase& c :
       {OrderCase{0, std::nullopt, 0}, OrderCase{1, ShowOrder::random, 1},
        OrderCase{2, ShowOrder::alphabetical, 2}, OrderCase{5, ShowOrder::alphabetical, 2},
        OrderCase{-1, ShowOrder::alphabetical, 2}}) {
    EXPECT_EQ(show_order_from_number(c.number), c.order) << c.number;
    EXPECT_EQ(show_order_number(c.order), c.written) << c.number;
  }
  struct LengthCase {
    int number;
    std::optional<ShowLength> length;
    int written;
  };
  for (const LengthCase& c :
       {LengthCase{0, std::nullopt, 0}, LengthCase{1, ShowLength::continuous, 1},
        LengthCase{2, ShowLength::timed, 2}, LengthCase{3, ShowLength::counted, 3},
        LengthCase{4, std::nullopt, 0}, LengthCase{-3, std::nullopt, 0}}) {
    EXPECT_EQ(show_length_from_number(c.number), c.length) << c.number;
    EXPECT_EQ(show_length_number(c.length), c.written) << c.number;
  }
  const IntervalEffect effects[] = {
      IntervalEffect::none,         IntervalEffect::blank_screen, IntervalEffect::random,
      IntervalEffect::lines,        IntervalEffect::circles,      IntervalEffect::boxes,
      IntervalEffect::filled_boxes, IntervalEffect::combination,  IntervalEffect::reload_font};
  for (int number = 0; number <= 8; ++number) {
    EXPECT_EQ(effect_from_number(number), effects[number]) << number;
    EXPECT_EQ(effect_number(effects[number]), number);
  }
  for (int number : {9, -1, 32767}) EXPECT_EQ(effect_from_number(number), IntervalEffect::none);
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

TEST(ShowFile, AcceptsEveryShowTheRunnerCanRunAndRefusesTheRest) {
  const std::string good_files[] = {
      sample_file, with_line(6, "0"),                  // 3 hours, 0 minutes
      with_lines({{1, "3"}, {5, " 0"}, {6, " 0 "}}),   // counted, with no time
      with_lines({{1, "1"}, {4, " 0"}, {5, "0"}}),     // continuous, no count, no time
      with_lines({{7, " 0 "}, {8, " 0 "}, {9, "0"}}),  // no pause, no effect
      with_line(11, "  ALPHA  "),
      // Values the show rules are written for, though the steps never set them.
      with_line(2, " 3 "),                   // any order but 1 is alphabetical
      with_line(2, " 0 "),                   //
      with_line(1, " 4 "),                   // neither timed nor counted: continuous
      with_line(5, " 1000 "),                // a longer show
      with_line(6, " 60 "),                  //
      with_lines({{5, " 0 "}, {6, " 0 "}}),  // a timed show of no time ends at once
      with_line(4, " 10000 "),               //
      with_lines({{1, " 3 "}, {4, " 0 "}}),  // a counted show of none ends at once
      with_line(7, " 1000 "),                //
      with_line(8, " 60 "),                  //
      with_line(9, " 8 "),                   // effects without figures: no interval
      with_line(9, " 9 "),                   //
      with_line(9, "-1"),                    //
      with_lines({{7, "-5"}, {8, "-30"}}),   // a negative pause ends at once
      with_lines({{1, " 3 "}, {4, "-2"}}),   //
      with_line(3, " 1 "),                   // fewer names than the file has
  };
  for (const std::string& good : good_files) {
    ShowSettings read;
    EXPECT_NO_THROW(decode_show_file(good, read)) << good;
  }
  // As many names as the table holds.
  std::string full = with_line(3, " 355 ");
  for (int k = 3; k <= 355; ++k) full += "M" + std::to_string(k) + "\r\n";
  ShowSettings read_full;
  EXPECT_NO_THROW(decode_show_file(full, read_full));
  EXPECT_EQ(read_full.show_names[354], "M355");

  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"no names", with_line(3, " 0 ")},
      {"a negative number of names", with_line(3, "-1")},
      {"more names than the table holds", with_line(3, " 356 ")},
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
    EXPECT_EQ(show.show_names[0], "ALPHA   ") << c.what << ": left as it was";
  }
}

// A file cut anywhere before its end is not the show, even where it ends in
// what would be a shorter name.
TEST(ShowFile, AFileCutShortIsRefusedWhereverItEnds) {
  for (size_t size = 0; size < sample_file.size(); ++size) {
    ShowSettings show = sample_show();
    EXPECT_THROW(decode_show_file(sample_file.substr(0, size), show), DiskError) << size;
    EXPECT_EQ(show.show_names[1], "GAMMA   ") << "left as it was";
  }
}

// The largest show file there can be is read; a byte more is refused unread,
// whatever follows the names.
TEST(ShowFile, AFileLargerThanTheLargestShowFileIsRefused) {
  ShowSettings widest;
  for (int* value : {&widest.show_count_times, &widest.show_hours, &widest.show_minutes,
                     &widest.interval_minutes, &widest.interval_seconds})
    *value = -32768;
  widest.show_names.assign(max_show_names, "ABCDEFGH");
  // The order, the length and the effect are written as their small numbers;
  // a file from elsewhere may hold any number there.
  std::string largest = encode_show_file(widest);
  const std::string wide_number = "-32768 \r\n";
  for (int line : {9, 2, 1}) {
    size_t start = 0;
    for (int k = 1; k < line; ++k) start = largest.find("\r\n", start) + 2;
    largest.replace(start, largest.find("\r\n", start) + 2 - start, wide_number);
  }
  EXPECT_EQ(largest.size(), largest_show_file_bytes);

  TemporaryFolder folder;
  FileLayer files;
  files.working_directory = folder.path();
  std::ofstream(folder.path() / "fileco32.dat", std::ios::binary) << largest;
  ShowSettings read;
  decode_show_file(read_show_file(files), read);
  EXPECT_EQ(read.show_names[max_show_names - 1], "ABCDEFGH");

  std::ofstream(folder.path() / "fileco32.dat", std::ios::binary) << largest << "\n";
  EXPECT_THROW(read_show_file(files), DiskError);
}

TEST(ShowFile, F10OnTheSummarySavesThroughTheFileLayerAndPlaysTheTune) {
  OnSummary summary(sample_show());
  Scenario& s = summary.s;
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
  OnSummary summary(sample_show());
  Scenario& s = summary.s;
  s.program().files.fault = InjectedFault{FileOperation::write, 0};
  s.keys(f(10));
  s.run(enter_show_summary);
  EXPECT_EQ(s.text_at(8, 5, 28), "There has been a disk error.");
  EXPECT_FALSE(s.has_file("fileco32.dat"));
  EXPECT_TRUE(s.platform().sounds().empty());
}

TEST(ShowFile, AFailedSaveAfterAPasswordedShowLeadsToTheMenuNotBackIntoTheShow) {
  // The summary after a show that the password ended: the show is over, so
  // the disk-error box leads to the menu without asking for the password.
  OnSummary summary(sample_show());
  Scenario& s = summary.s;
  s.state().show.show_running = true;
  s.state().shell.show_password = "SECRET";
  s.program().files.fault = InjectedFault{FileOperation::write, 0};
  s.keys(f(10), keys::enter);
  EXPECT_TRUE(s.run_until(enter_show_summary, enter_main_menu));
  EXPECT_NE(s.text_at(14, 34, 14), "ENTER PASSWORD");
}

TEST(QuickShow, F10ThenF10OnStep1StartsTheSavedShow) {
  // Saved from the summary of one visit...
  OnSummary first_visit(sample_show());
  Scenario& first = first_visit.s;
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
  EXPECT_EQ(show.show_names.size(), expected.show_names.size());
  EXPECT_EQ(show.show_count_times, expected.show_count_times);
  EXPECT_EQ(show.show_hours, expected.show_hours);
  EXPECT_EQ(show.show_minutes, expected.show_minutes);
  EXPECT_EQ(show.interval_minutes, expected.interval_minutes);
  EXPECT_EQ(show.interval_seconds, expected.interval_seconds);
  EXPECT_EQ(show.interval_effect, expected.interval_effect);
  EXPECT_EQ(show.show_names[0], "ALPHA");
  EXPECT_EQ(show.show_names[1], "GAMMA");
  EXPECT_EQ(show.show_running, 1);
  EXPECT_FALSE(show.show_current_index.has_value());
}

TEST(QuickShow, AMissingOrUnrunnableShowFileGoesToTheDiskErrorBoxAndNoShowStarts) {
  // A whole show followed by more than any show file holds.
  const std::string oversized = sample_file + std::string(largest_show_file_bytes, '\n');
  for (const std::string& bytes : {std::string(), with_line(3, " 0 "), oversized}) {
    FileList files = message_files({"ALPHA"});
    if (!bytes.empty()) files.push_back({"fileco32.dat", bytes});
    Scenario s(files);
    TimedKeys(s).keys(f(10));
    s.run(start_show_selection);
    EXPECT_EQ(s.text_at(8, 5, 28), "There has been a disk error.");
    EXPECT_EQ(s.state().show.show_running, 0);
  }
}

TEST(QuickShow, ValuesTheStepsNeverSetRunAsTheShowRulesSay) {
  struct Case {
    const char* what;
    std::string bytes;
    int last_index;  // the entry shown last; 0 when none was
  };
  const Case cases[] = {
      {"a counted show of none", with_lines({{1, " 3 "}, {4, " 0 "}}), 0},
      {"a timed show of no time", with_lines({{1, " 2 "}, {5, " 0 "}, {6, " 0 "}}), 0},
      {"an order of 5 is alphabetical",
       with_lines({{1, " 3 "}, {2, " 5 "}, {4, " 4 "}, {7, " 0 "}, {8, " 0 "}}), 2},
      {"effect 9 has no interval", with_lines({{1, " 3 "}, {2, " 2 "}, {4, " 3 "}, {9, " 9 "}}), 1},
      {"a negative pause ends at once",
       with_lines({{1, " 3 "}, {2, " 2 "}, {4, " 3 "}, {7, "-1"}, {8, "-5"}}), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FileList files = message_files({"ALPHA", "GAMMA"});
    files.push_back({"fileco32.dat", c.bytes});
    Scenario s(files);
    TimedKeys(s).keys(f(10));
    EXPECT_TRUE(s.run_until(start_show_selection, enter_show_summary));
    const std::optional<size_t> shown = s.state().show.show_current_index;
    EXPECT_EQ(shown ? static_cast<int>(*shown) + 1 : 0, c.last_index);
    // The sample's pause of 1:30 never ran: no interval, or one that ends at once.
    EXPECT_LT(s.platform().elapsed(), 30.0);
  }
}

}  // namespace
}  // namespace msgshow
