// F9 on the summary: the show saved under a name as NAME.SHW, in the bytes F10
// writes to fileco32.dat, through the name dialog a message is saved with.

#include <gtest/gtest.h>

#include <string>

#include "services/keys.h"
#include "shell/screens.h"
#include "showsetup/show_file.h"
#include "tests/scenario.h"
#include "tests/setup_support.h"

namespace msgshow {
namespace {

using keys::enter;
using keys::escape;
using keys::f;

ShowSettings two_message_show() {
  ShowSettings show;
  show.show_length_mode = ShowLength::counted;
  show.show_order = ShowOrder::alphabetical;
  show.show_count_times = 4;
  show.interval_seconds = 5;
  show.interval_effect = IntervalEffect::lines;
  show.show_names = {"ALPHA   ", "GAMMA   "};
  return show;
}

TEST(NamedShow, F9WritesTheNameInCapitalsWithTheBytesOfTheQuickShow) {
  OnSummary summary(two_message_show());
  Scenario& s = summary.s;
  std::string heading, prompt;
  summary.typed.keys(f(9), "b", "r", "e");
  summary.typed.key_after([&] {
    heading = s.text_at(7, 56, 11);
    prompt = s.text_at(19, 56, 3);
    return "k";
  });
  summary.typed.keys(enter, f(10));
  s.run(enter_show_summary);

  EXPECT_EQ(heading, " SAVE SHOW ");
  EXPECT_EQ(prompt, "bre");
  ASSERT_TRUE(s.has_file("BREK.SHW"));
  EXPECT_EQ(s.file("BREK.SHW"), s.file("fileco32.dat"));
  EXPECT_EQ(s.file("BREK.SHW"), encode_show_file(two_message_show()));
  // The tune after each save; the summary is back under the dialog.
  EXPECT_EQ(s.platform().sounds().size(), 2u);
  EXPECT_EQ(s.text_at(19, 42, 2), " 2");
  EXPECT_EQ(s.text_at(27, 43, 5), "Lines");
}

TEST(NamedShow, AnExistingShowIsReplacedOnlyAfterYes) {
  OnSummary summary(two_message_show(), FileList{{"lunch.shw", "old"}});
  Scenario& s = summary.s;
  std::string question;
  summary.typed.keys(f(9), "L", "U", "N", "C", "H", enter, "N");
  summary.typed.key_after([&] {
    EXPECT_EQ(s.file("lunch.shw"), "old") << "kept after N";
    return enter;
  });
  summary.typed.key_after([&] {
    question = s.text_at(21, 42, 35) + "|" + s.text_at(22, 42, 20);
    return "Y";
  });
  s.run(enter_show_summary);

  EXPECT_EQ(question, "A Show By That Name Already Exists.|  Replace The Show? ");
  EXPECT_EQ(s.file("lunch.shw"), encode_show_file(two_message_show()));
  EXPECT_FALSE(s.has_file("LUNCH.SHW"))
      << "the file of the name in another case is the one replaced";
}

TEST(NamedShow, EscLeavesTheSummaryAsItWasWithoutAFile) {
  OnSummary summary(two_message_show());
  Scenario& s = summary.s;
  decltype(Screen::pixels) before{};
  summary.typed.key_after([&] {
    before = s.screen().pixels;
    return f(9);
  });
  summary.typed.keys("X", escape);
  s.run(enter_show_summary);
  EXPECT_FALSE(s.has_file("X.SHW"));
  EXPECT_TRUE(s.screen().pixels == before);
}

// A save that fails says why in the disk-error box and keeps the show: Enter
// closes the box, and Enter on the summary starts the same show.
TEST(NamedShow, AFailedSaveSaysWhyAndKeepsTheShowOnTheSummary) {
  OnSummary summary(two_message_show());
  Scenario& s = summary.s;
  s.program().files.fault = InjectedFault{FileOperation::write, 0};
  std::string said;
  summary.typed.keys(f(9), "A", enter);
  summary.typed.key_after([&] {
    said = s.text_at(8, 5, 28);
    return enter;
  });
  summary.typed.keys(enter);
  EXPECT_TRUE(s.run_until(enter_show_summary, run_show));
  EXPECT_EQ(said, "There has been a disk error.");
  EXPECT_FALSE(s.has_file("A.SHW"));
  EXPECT_EQ(s.state().show.show_names[1], "GAMMA   ");
  EXPECT_TRUE(s.platform().sounds().empty());
}

// F9's line goes on the last row, under the saved notice of row 29; the
// summary's own texts stay where they are.
TEST(NamedShow, TheSummarySaysF9OnItsLastRow) {
  OnSummary summary(two_message_show());
  Scenario& s = summary.s;
  s.run(enter_show_summary);
  EXPECT_EQ(s.text_at(30, 17, 54), "F9        save under a name (NAME.SHW), for a schedule");
  EXPECT_EQ(s.colours_at(30, 17), (Colours{14, 0}));
  EXPECT_EQ(s.colours_at(30, 27), (Colours{15, 0}));
  EXPECT_EQ(s.text_at(21, 43, 12), "ALPHABETICAL");
  EXPECT_TRUE(s.all_pixels(0, 432, 639, 463, 0)) << "rows 28 and 29 stay free";
}

}  // namespace
}  // namespace msgshow
