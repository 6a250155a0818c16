/*
 * Runs whole shows with `run_show` on a headless screen, from message and font files written to a
 * scratch folder, and checks which messages came, when the show ended and where control went next.
 * A test writes its files, fills in the show settings with `set_show` and `set_interval`, queues
 * its keys and installs its callbacks, and then starts the run, which returns when the show hands
 * over, exits or is cut off by the time limit. What was on the screen meanwhile is gathered at
 * every poll, by `MessageTrace` or by a lambda, from a few telling pixels. Time is virtual, so
 * shows of many hours can be tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/keys.h"
#include "services/rounding.h"
#include "shell/screens.h"
#include "showsetup/show_file.h"
#include "tests/scenario.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;
using show_test::Outcome;
using show_test::ShowRig;

constexpr ShowLength continuous = ShowLength::continuous, timed = ShowLength::timed,
                     counted = ShowLength::counted;
constexpr ShowOrder random_order = ShowOrder::random, alphabetical = ShowOrder::alphabetical;

// A message of one Normal line "HI" in colour 14 on a master screen colour.
std::string message_file(int master_colour, int font = 1) {
  Line line;
  line.text = "HI";
  line.screen_colour = master_colour;
  line.text_colour = 14;
  // The one line covers rows 0 to 47 only, so the bottom right corner keeps the master colour, by
  // which the tests tell the messages apart.
  return MessageBuilder(master_colour, 15, font).line(line).file_bytes();
}

// Sets the show as the set-up screens leave it (names padded to 8 characters).
void set_show(ShowRig& rig, std::vector<std::string> names, ShowOrder order,
              ShowLength length_mode) {
  ShowSettings& show = rig.state().show;
  show.show_names.clear();
  // The inner min keeps the count from wrapping below zero: "ALPHA" gets three spaces, while the
  // nine letters of "ALPHABETS" get none and stay too long on purpose.
  for (std::string& name : names)
    show.show_names.push_back(name.append(8 - std::min<size_t>(8, name.size()), ' '));
  show.show_order = order;
  show.show_length_mode = length_mode;
  show.show_running = true;
  // With no current index the show begins as a new one, not after a message shown earlier.
  show.show_current_index.reset();
  show.show_start_time = rig.headless().monotonic_seconds();
}

// The effect by its number, as the show file holds it.
void set_interval(ShowRig& rig, int minutes, int seconds, int effect) {
  rig.state().show.interval_minutes = minutes;
  rig.state().show.interval_seconds = seconds;
  rig.state().show.interval_effect = effect_from_number(effect);
}

// The master colours of the messages as they come, read at the bottom right
// corner; the black of a Blank Screen interval separates repeats.
class MessageTrace {
 public:
  // The callback keeps `this`, so the trace must stay where it is and live until the last poll of
  // the run.
  explicit MessageTrace(ShowRig& rig) {
    rig.on_poll([this, &rig] {
      const int colour = rig.pixel(639, 479);
      // Only a change of colour counts, since a message stays through many polls. Black is not
      // recorded but does become last_, and that is why the same colour after an interval is taken
      // as a new message.
      if (colour != last_ && colour != 0) colours.push_back(colour);
      last_ = colour;
    });
  }
  std::vector<int> colours;

 private:
  int last_ = 0;
};

TEST(ShowRunner, CountedShowShowsItsNumberOfMessagesThenTheSummary) {
  struct Case {
    int count;
    std::vector<std::string> names;
    std::vector<int> expected;
  };
  // List order starts over after the last name, so three messages from two names give 1, 2, 1.
  // With a count of 0 or below no message is drawn at all.
  const Case cases[] = {
      {3, {"ALPHA", "BETA"}, {1, 2, 1}}, {1, {"ALPHA", "BETA"}, {1}}, {0, {"ALPHA", "BETA"}, {}},
      {4, {"BETA"}, {2, 2, 2, 2}},       {-5, {"ALPHA"}, {}},  // a damaged count ends the show
                                                               // instead of never
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    ShowRig rig;
    rig.write_file("ALPHA.M32", message_file(1));
    rig.write_file("BETA.M32", message_file(2));
    rig.write_file("arial.F32", show_test::test_font_file());
    set_show(rig, c.names, alphabetical, counted);
    rig.state().show.show_count_times = c.count;
    // One second of black after each message; without it the four showings of BETA would look like
    // one to the trace.
    set_interval(rig, 0, 1, 1);
    MessageTrace trace(rig);
    Outcome outcome = rig.run(run_show);

    EXPECT_EQ(outcome.next, &enter_show_summary);
    EXPECT_EQ(trace.colours, c.expected);
    // While a show runs, closing the window may be guarded; the end of the show has to put the
    // normal behaviour back.
    EXPECT_EQ(rig.headless().close_behaviour(), CloseRequest::ends_program);
  }
}

TEST(ShowRunner, RandomOrderWithOneMessageShowsItEveryTime) {
  ShowRig rig;
  rig.write_file("ONLY.M32", message_file(3));
  rig.write_file("arial.F32", show_test::test_font_file());
  set_show(rig, {"ONLY"}, random_order, counted);
  rig.state().show.show_count_times = 25;
  set_interval(rig, 0, 1, 1);
  MessageTrace trace(rig);
  Outcome outcome = rig.run(run_show);

  EXPECT_EQ(outcome.next, &enter_show_summary);
  EXPECT_EQ(trace.colours, std::vector<int>(25, 3));
  // The index counts from 0.
  EXPECT_EQ(rig.state().show.show_current_index, 0u);  // the first message
}

TEST(ShowRunner, RandomOrderShowsTheLastEntryHalfAsOften) {
  ShowRig rig;
  rig.write_file("A.M32", message_file(1));
  rig.write_file("B.M32", message_file(2));
  rig.write_file("C.M32", message_file(3));
  rig.write_file("arial.F32", show_test::test_font_file());
  set_show(rig, {"A", "B", "C"}, random_order, counted);
  rig.state().show.show_count_times = 1000;
  set_interval(rig, 0, 1, 1);
  MessageTrace trace(rig);
  rig.headless().set_poll_step(0.01);
  // A thousand intervals of one second need more than 1000 virtual seconds. The coarser poll step
  // above keeps the number of polls down.
  rig.headless().set_time_limit(5000);
  EXPECT_EQ(rig.run(run_show).next, &enter_show_summary);

  ASSERT_EQ(trace.colours.size(), 1000u);
  int counts[4] = {};
  for (int colour : trace.colours) ++counts[colour];
  // The shares are 2 : 2 : 1, so 400, 400 and 200 of 1000. The tolerances are about four standard
  // deviations, near 15 and 13 messages, and still rule out an even draw, which would give 333
  // each.
  EXPECT_NEAR(counts[1], 400, 60);
  EXPECT_NEAR(counts[2], 400, 60);
  EXPECT_NEAR(counts[3], 200, 45);
}

TEST(ShowRunner, TimedShowEndsAtAMessageStepAfterItsLength) {
  struct Case {
    const char* name;
    double start_time_of_day;
    int hours, minutes;
    double expected_end;  // virtual seconds
  };
  // The show that starts at 23:00 runs one hour to midnight and then its full two hours again,
  // 3600 + 7200 = 10,800 seconds.
  const Case cases[] = {
      {"ten hours are 36,000 seconds", 6 * 3600.0, 10, 0, 36000},
      {"over midnight the length counts again from midnight", 23 * 3600.0, 2, 0, 3 * 3600},
      {"twenty minutes", 12 * 3600.0, 0, 20, 1200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig(c.start_time_of_day);
    rig.headless().set_poll_step(0.01);
    rig.headless().set_time_limit(100000);
    rig.write_file("ALPHA.M32", message_file(1));
    rig.write_file("arial.F32", show_test::test_font_file());
    set_show(rig, {"ALPHA"}, alphabetical, timed);
    rig.state().show.show_hours = c.hours;
    rig.state().show.show_minutes = c.minutes;
    // The end is tested between messages only. An interval of 600 seconds divides all three
    // lengths, into 60, 18 and 2 steps, so the show should stop close to its length, and one step
    // too many would overrun the 5 seconds allowed.
    set_interval(rig, 10, 0, 1);
    Outcome outcome = rig.run(run_show);

    EXPECT_EQ(outcome.next, &enter_show_summary);
    EXPECT_GE(rig.headless().elapsed(), c.expected_end);
    EXPECT_LT(rig.headless().elapsed(), c.expected_end + 5);
  }
}

// The first random value of a generator seeded from `seed` picks effect 8, or not.
Random seeded_for_effect_8(bool eight) {
  // Tries the seeds 0, 1, 2 and so on until one fits; there is no upper bound.
  for (double seed = 0;; seed += 1) {
    Random random;
    seed_random(random, seed);
    // The draw is made on a copy, so the generator that is returned still has this first value
    // ahead of it.
    Random probe = random;
    // The result lies between 3 and 8, and 8 needs a value of 0.9 or more: 0.95 gives 7.75 and
    // rounds to 8, 0.85 gives 7.25 and rounds to 7. About one seed in ten will do.
    const bool picks_8 = round_half_even(next_random(probe) * 5 + 3) == 8;
    if (picks_8 == eight) return random;
  }
}

TEST(ShowRunner, FontIsReadAgainOnlyAfterEffect8OrWhenItDiffers) {
  struct Case {
    const char* name;
    int effect_before;  // effect_now left by an earlier interval
    int interval_seconds, interval_effect;
    bool random_picks_8;
    bool reloaded;
  };
  // In the second case no interval comes between the messages, so the 8 set beforehand still
  // counts at the second one. In the last two, interval effect 2 makes the show draw the effect at
  // random.
  const Case cases[] = {
      {"same font, no interval", 0, 0, 0, false, false},
      {"effect 8 left by an earlier show", 8, 0, 0, false, true},
      {"Random picks 8", 0, 5, 2, true, true},
      {"Random picks another effect", 0, 1, 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig;
    rig.write_file("ALPHA.M32", message_file(1));
    rig.write_file("arial.F32", show_test::test_font_file(1));
    set_show(rig, {"ALPHA"}, alphabetical, counted);
    rig.state().show.show_count_times = 2;
    rig.state().show.effect_now = effect_from_number(c.effect_before);
    set_interval(rig, 0, c.interval_seconds, c.interval_effect);
    // The show runs in list order, so picking a message uses up no random value and the first one
    // goes to the effect.
    rig.program().random = seeded_for_effect_8(c.random_picks_8);
    // Once the first message is on the screen, the font file changes: its
    // strokes move ten pixels right. The second message shows which font it got.
    bool replaced = false;
    int second_stroke_x = -1;
    double second_at = 0;
    rig.on_poll([&] {
      // The stroke at column 0 proves that the first font is already in memory. Replacing the file
      // any earlier would let the first message read the new one.
      if (!replaced && rig.pixel(0, 20) == 14) {
        rig.write_file("arial.F32", show_test::test_font_file(11));
        replaced = true;
      } else if (replaced && second_stroke_x < 0 && rig.state().show.messages_shown == 2) {
        // Column 0 is the stroke of the old font and column 10 that of the new, so the column
        // found says whether the file was read again. Once it is found, this branch is not taken
        // any more.
        for (int x : {0, 10})
          if (rig.pixel(x, 20) == 14) second_stroke_x = x;
        second_at = rig.headless().elapsed();
      }
    });
    Outcome outcome = rig.run(run_show);

    ASSERT_EQ(outcome.next, &enter_show_summary);
    ASSERT_TRUE(replaced);
    EXPECT_EQ(second_stroke_x, c.reloaded ? 10 : 0);
    if (c.random_picks_8) {
      // An interval of 5 seconds is set, but when the random draw gives 8 the second message
      // follows at once.
      EXPECT_LT(second_at, 0.1) << "no interval";
    }
  }
}

TEST(ShowRunner, ReadsTheFontOfEachMessageWhenItChanges) {
  ShowRig rig;
  rig.write_file("ALPHA.M32", message_file(1, 1));
  rig.write_file("BETA.M32", message_file(2, 3));
  rig.write_file("arial.F32", show_test::test_font_file(1));
  // The number given to the test font sets the column of its stroke, counted from 1: 6 puts it at
  // x = 5, where arial's stroke at x = 0 does not reach.
  rig.write_file("roman.F32", show_test::test_font_file(6));
  set_show(rig, {"ALPHA", "BETA"}, alphabetical, counted);
  rig.state().show.show_count_times = 2;
  EXPECT_EQ(rig.run(run_show).next, &enter_show_summary);
  EXPECT_EQ(rig.state().font.loaded_font, 3);
  // No interval is set, so BETA is still on the screen when the show ends.
  EXPECT_EQ(rig.pixel(5, 20), 14);
}

// The first message of a show in a font outside 1 to 4 draws in HELV.
TEST(ShowRunner, AFirstMessageOfAFontOutsideOneToFourDrawsInHelv) {
  for (int font : {0, 7, -1}) {
    SCOPED_TRACE(font);
    ShowRig rig;
    rig.write_file("ALPHA.M32", message_file(1, font));
    // The only font file there is: asking for any other would fail and lead to the disk-error box
    // instead of the summary.
    rig.write_file("arial.F32", show_test::test_font_file(6));
    set_show(rig, {"ALPHA"}, alphabetical, counted);
    rig.state().show.show_count_times = 1;
    EXPECT_EQ(rig.run(run_show).next, &enter_show_summary);
    EXPECT_EQ(rig.state().font.loaded_font, 1);
    EXPECT_EQ(rig.pixel(5, 20), 14);
  }
}

TEST(ShowRunner, KeyDuringAnIntervalWithoutPasswordEndsTheShow) {
  ShowRig rig;
  rig.write_file("ALPHA.M32", message_file(1));
  rig.write_file("arial.F32", show_test::test_font_file());
  set_show(rig, {"ALPHA"}, alphabetical, continuous);
  set_interval(rig, 0, 10, 1);
  // Half way through the 10 seconds of black after the first message, so both the time of the end
  // and the black screen below show that the interval was cut short.
  rig.headless().add_key_at(5.0, "x");
  Outcome outcome = rig.run(run_show);

  EXPECT_EQ(outcome.next, &enter_show_summary);
  EXPECT_NEAR(rig.headless().elapsed(), 5.0, 0.01);
  EXPECT_TRUE(rig.all_pixels(0, 0, 639, 479, 0));
  EXPECT_EQ(rig.headless().close_behaviour(), CloseRequest::ends_program);
}

TEST(ShowRunner, ClosingTheWindowOpensTheGateOnlyWhenAPasswordIsSet) {
  struct Case {
    const char* password;
    bool exits;
  };
  for (const Case& c : {Case{"SECRET", false}, Case{"", true}}) {
    SCOPED_TRACE(c.password);
    ShowRig rig;
    rig.state().shell.show_password = c.password;
    rig.write_file("ALPHA.M32", message_file(1));
    rig.write_file("arial.F32", show_test::test_font_file());
    set_show(rig, {"ALPHA"}, alphabetical, continuous);
    set_interval(rig, 0, 10, 1);
    rig.headless().request_close_at(2.0);
    // A continuous show has no end of its own; with the password set, this limit is what stops the
    // run.
    rig.headless().set_time_limit(30);
    bool gate_seen = false;
    // Starts with the value that is not expected, so guards_show can only come from a poll during
    // the run. The last poll decides.
    CloseRequest during_show = CloseRequest::ends_program;
    rig.on_poll([&] {
      during_show = rig.headless().close_behaviour();
      gate_seen = gate_seen || rig.pixel(252, 202) == 15;
    });
    Outcome outcome = rig.run(run_show);

    EXPECT_EQ(outcome.exited, c.exits);
    EXPECT_EQ(gate_seen, !c.exits);
    if (!c.exits) {
      EXPECT_TRUE(outcome.script_finished) << "the show went on after the gate";
      EXPECT_EQ(during_show, CloseRequest::guards_show);
      EXPECT_EQ(rig.state().show.show_current_index, 0u);  // the first message
    } else {
      // The window was closed in the middle of a 10 second interval, and the program leaves at
      // once instead of waiting for the next message.
      EXPECT_NEAR(rig.headless().elapsed(), 2.0, 0.01);
    }
  }
}

TEST(ShowRunner, ShowListsThatCannotBeShownGoToTheDiskErrorRecovery) {
  struct Case {
    const char* name;
    std::vector<std::string> names;
    ShowOrder order;
    int font;  // of the message
  };
  // A file stands ready behind each of the ill-formed names, such as ALPHA.M32.M32 for
  // "ALPHA.M32". These shows can therefore fail only because the name itself is refused, not
  // because nothing was found.
  const Case cases[] = {
      {"no names, random order", {}, random_order, 1},
      {"no names, list order", {}, alphabetical, 1},
      {"a name leading out of the folder", {"../OUTSIDE"}, alphabetical, 1},
      {"a name with a dot", {"ALPHA.M32"}, alphabetical, 1},
      {"a name with a slash", {"SUB/ALPHA"}, alphabetical, 1},
      {"a name too long", {"ALPHABETS"}, alphabetical, 1},
      {"an empty name", {"   "}, alphabetical, 1},
      {"a missing message file", {"GAMMA"}, alphabetical, 1},
      {"a missing font file", {"ALPHA"}, alphabetical, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig;  // without a password the box leads to the menu
    const std::filesystem::path work = rig.folder() / "work";
    std::filesystem::create_directories(work / "SUB");
    // The show looks for its files one level below the rig's folder, so "../OUTSIDE" would lead to
    // a file that does exist.
    rig.program().files.working_directory = work;
    rig.write_file("OUTSIDE.M32", message_file(4));  // one level up
    for (const char* name :
         {"work/ALPHA.M32", "work/SUB/ALPHA.M32", "work/ALPHABETS.M32", "work/ALPHA.M32.M32"})
      rig.write_file(name, message_file(1, c.font));
    rig.write_file("work/arial.F32", show_test::test_font_file());
    set_show(rig, c.names, c.order, continuous);
    rig.headless().add_key("\r");  // leaves the disk-error box
    Outcome outcome = rig.run(run_show);

    EXPECT_EQ(outcome.next, &enter_main_menu);
    // An unused Enter would mean that the box never came up.
    EXPECT_EQ(rig.headless().keys_left(), 0u);
    EXPECT_EQ(rig.headless().close_behaviour(), CloseRequest::ends_program);
    // Colour 4 is used by OUTSIDE.M32 alone, so seeing it would mean that the file had been drawn.
    EXPECT_NE(rig.pixel(639, 479), 4) << "nothing from outside the folder";
  }
}

// A show with a password skips a message that cannot be read, as a kiosk show
// does, instead of stopping at the disk-error box: nobody may be there to
// press Enter, and only the password leads out of the show, to the summary.
TEST(ShowRunner, APasswordedShowSkipsWhatCannotBeReadAndOnlyThePasswordEndsIt) {
  // The first key only opens the gate; the password starts with the second.
  const std::vector<std::string> right = {" ", "S", "E", "C", "R", "E", "T", "\r"};
  const std::vector<std::string> wrong = {" ", "X", "\r"};
  struct Case {
    const char* name;
    std::vector<std::string> names;
    bool fails_once;  // BETA's file fails the first time
    std::vector<std::string> keys;
    Entry expected;          // null: the show went on
    std::vector<int> shown;  // the first master colours seen
  };
  // When BETA fails once it is left out of the first round but not out of the show: ALPHA, then
  // ALPHA again, then BETA, which gives 1, 1, 2.
  const Case cases[] = {
      {"a missing message file", {"ALPHA", "GONE"}, false, right, &enter_show_summary, {1, 1, 1}},
      {"a file that fails once", {"ALPHA", "BETA"}, true, right, &enter_show_summary, {1, 1, 2}},
      {"nothing can be read", {"GONE"}, false, right, &enter_show_summary, {}},
      {"a wrong password", {"ALPHA", "GONE"}, false, wrong, nullptr, {1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowRig rig;
    rig.state().shell.show_password = "SECRET";
    rig.write_file("ALPHA.M32", message_file(1));
    rig.write_file("BETA.M32", message_file(2));
    rig.write_file("arial.F32", show_test::test_font_file());
    set_show(rig, c.names, alphabetical, continuous);
    set_interval(rig, 0, 2, 1);
    // ALPHA and the font open, then BETA's file fails, as a removed stick would.
    if (c.fails_once) rig.program().files.fault = InjectedFault{FileOperation::open, 2};
    rig.headless().add_key_at(8.0, c.keys[0]);
    for (size_t k = 1; k < c.keys.size(); ++k) rig.headless().add_key(c.keys[k]);
    // Four seconds after the first key, so a show that goes on after a wrong password ends here
    // with script_finished set.
    rig.headless().set_time_limit(12);
    std::vector<int> shown;
    int last = 0;
    bool box_seen = false, gate_seen = false;
    rig.on_poll([&] {
      const int colour = rig.pixel(639, 479);
      // Keeps only as many colours as the case lists, so the number of rounds that fit in before
      // the key does not matter.
      if (colour != last && colour != 0 && shown.size() < c.shown.size()) shown.push_back(colour);
      last = colour;
      // A pixel on the disk-error box, as the one below is on the frame of the password gate.
      box_seen = box_seen || rig.pixel(22, 100) == 11;
      gate_seen = gate_seen || rig.pixel(252, 202) == 15;
    });
    Outcome outcome = rig.run(run_show);

    EXPECT_EQ(outcome.next, c.expected);
    EXPECT_EQ(outcome.script_finished, c.expected == nullptr);
    EXPECT_FALSE(box_seen) << "the disk-error box came up";
    EXPECT_TRUE(gate_seen);
    EXPECT_EQ(rig.headless().keys_left(), 0u);
    EXPECT_EQ(shown, c.shown);
  }
}

TEST(ShowRunner, TheLoadingFrameIsShownBeforeTheFirstMessageIsRead) {
  ShowRig rig;
  rig.write_file("ALPHA.M32", message_file(1));
  rig.write_file("arial.F32", show_test::test_font_file());
  set_show(rig, {"ALPHA"}, alphabetical, counted);
  rig.state().show.show_count_times = 1;
  bool loading_shown_before_read = false;
  rig.headless().on_frame([&](const Screen& screen) {
    // Only the very first frame counts. It must have the corners of both frames of the box while
    // no font is loaded and the document is still empty, which proves that nothing has been read
    // by then.
    if (rig.headless().frames_shown() == 1)
      loading_shown_before_read = screen.pixel(200, 160) == 15 && screen.pixel(202, 162) == 15 &&
                                  !rig.state().font.loaded_font &&
                                  rig.state().document.message_last_index == 0;
  });
  EXPECT_EQ(rig.run(run_show).next, &enter_show_summary);
  EXPECT_TRUE(loading_shown_before_read);
}

// A window shows a frame at most at its display rate, at polls; a message that
// repeats with no pause would be caught mostly between its fill and its text.
TEST(ShowRunner, AMessageRepeatedWithNoPauseIsShownComplete) {
  ShowRig rig;
  Line line;
  line.text = "ABCDEFGHIJKLMNOPQRST";
  line.screen_colour = 1;
  line.text_colour = 14;
  // Ten lines of 48 rows cover the whole screen, so drawing takes as long as possible and a frame
  // taken too early is easy to notice.
  rig.write_file("ALPHA.M32", MessageBuilder(1, 14).lines(10, line).file_bytes());
  rig.write_file("arial.F32", show_test::test_font_file());
  set_show(rig, {"ALPHA"}, alphabetical, continuous);
  rig.headless().set_poll_step(1e-6);  // a poll on a current machine
  rig.headless().set_frame_rate(60);
  rig.headless().set_time_limit(3.0);
  int complete = 0, frames = 0;
  rig.headless().on_frame([&](const Screen& screen) {
    // In the message this corner has colour 1, as glyphs begin one row further down.
    if (screen.pixel(0, 0) == 0) return;  // the loading frame
    ++frames;
    // The last character of the last line: its stroke is drawn last.
    if (screen.pixel(20 * 19, 9 * 48 + 1 + 20) == 14) ++complete;
  });
  EXPECT_TRUE(rig.run(run_show).script_finished);
  EXPECT_NEAR(frames, 3 * 60, 3) << "frames keep to the display's rate";
  // Nine frames in ten must be complete, written with whole numbers: of 180 frames at least 162.
  // The few others allow for a frame that falls into a drawing.
  EXPECT_GE(complete * 10, frames * 9) << complete << " of " << frames << " frames complete";
}

TEST(ShowRunner, ShowsTheLoadingFrameUntilTheFirstMessage) {
  Scenario s;
  ShowSettings& show = s.state().show;
  show.show_names = {"ALPHA   "};
  show.show_order = alphabetical;
  show.show_length_mode = counted;
  // With no message to show, the run ends right after the loading frame, which is then still on
  // the screen to be examined.
  show.show_count_times = 0;
  show.show_running = true;
  // The rig used elsewhere is not used here, so the test itself has to switch to graphics before
  // the show draws.
  set_graphics_mode(s.program().screen);
  try {
    // Called directly, the show leaves by throwing a HandOver that names the next screen; it has
    // to be caught here for the checks below to run.
    run_show(s.program());
  } catch (const HandOver& h) {
    EXPECT_EQ(h.next, &enter_show_summary);
  }
  EXPECT_EQ(s.text_at(12, 30, 21), "LOADING FIRST MESSAGE");
  EXPECT_EQ(s.colours_at(12, 30), (Colours{11, 0}));
  // Two frames, the inner one two pixels inside the outer; the loop checks the four sides of each.
  for (auto [x1, y1, x2, y2] : {Rect{200, 160, 434, 206}, Rect{202, 162, 432, 204}}) {
    EXPECT_TRUE(s.all_pixels(x1, y1, x2, y1, 15));
    EXPECT_TRUE(s.all_pixels(x1, y2, x2, y2, 15));
    EXPECT_TRUE(s.all_pixels(x1, y1, x1, y2, 15));
    EXPECT_TRUE(s.all_pixels(x2, y1, x2, y2, 15));
  }
  EXPECT_TRUE(s.all_pixels(0, 0, 639, 159, 0));
  // The loading text is there although no font file has been read, so it cannot depend on one.
  EXPECT_FALSE(s.state().font.loaded_font.has_value());
}

}  // namespace
}  // namespace msgshow
