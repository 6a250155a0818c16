// The --quickshow start and the kiosk show it runs: straight into the saved
// show, following a show file that changes during the run, skipping messages
// that cannot be read for the round, starting again when it ends, taking a
// changed password at the gate, and refusing a show that cannot run.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "editor/format_vocabulary.h"
#include "kiosk/kiosk_start.h"
#include "messages/text_commands.h"
#include "services/text/text_helpers.h"
#include "shell/screens.h"
#include "tests/kiosk_test_support.h"
#include "tests/scenario.h"
#include "tests/shell_command.h"
#include "tests/show_test_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

using show_test::ShowRig;
using namespace kiosk_test;

TEST(KioskShow, AChangedShowFileAndMessageTakeEffectAfterTheMessageOnScreen) {
  KioskShow k({"RED", "GREEN"});
  k.put("RED.M32", message_in(red));
  k.put("GREEN.M32", message_in(green));
  k.put("BLUE.M32", message_in(blue));
  k.at(0.5, [&] {
    k.put("fileco32.dat", show_of({"BLUE", "RED"}));
    k.put("RED.M32", message_in(yellow));
  });
  EXPECT_TRUE(k.run_for(4.5));

  // RED to its end, then the new show from its first message.
  EXPECT_EQ(k.colours(), (std::vector<int>{red, blue, yellow, blue, yellow}));
  EXPECT_NEAR(k.first_seen(blue), 1.0, 0.1);
}

TEST(KioskShow, AMessageComposedFromTextIsShownTheNextTimeItComes) {
  KioskShow k({"RED", "GREEN"});
  k.put("RED.M32", message_in(red));
  k.put("GREEN.M32", message_in(green));
  k.at(0.5, [&] {
    std::istringstream text("msgshow message  FONT: HELV\nMASTER: on " +
                            std::string(trim_blanks(colour_names[yellow])) +
                            "\n| Now serving 42\nPAUSE 1\n");
    std::ostringstream out, errors;
    const std::vector<std::string> compose = {"compose", (k.rig.folder() / "RED.M32").string()};
    EXPECT_EQ(run_message_text_command(compose, text, out, errors), 0) << errors.str();
  });
  EXPECT_TRUE(k.run_for(4.5));

  // RED as it was, GREEN, then RED as composed.
  EXPECT_EQ(k.colours(), (std::vector<int>{red, green, yellow, green, yellow}));
}

TEST(KioskShow, UnreadableFilesAreSkippedForTheRoundAndComeBackWhenReadable) {
  KioskShow k({"RED", "GREEN"});
  const std::string whole_green = message_in(green);
  k.put("RED.M32", message_in(red));
  k.put("GREEN.M32", whole_green);
  k.at(0.5, [&] {
    k.put("GREEN.M32", whole_green.substr(0, 20));  // half-written
    k.put("fileco32.dat", show_of({"BLUE"}).substr(0, 12));
  });
  k.at(2.5, [&] { k.put("GREEN.M32", whole_green); });
  EXPECT_TRUE(k.run_for(4.5)) << "the show stopped";

  // RED is shown again and again while GREEN cannot be read; then GREEN returns.
  EXPECT_EQ(k.colours(), (std::vector<int>{red, green, red}));
  EXPECT_GE(k.first_seen(green), 2.5);
  EXPECT_LT(k.first_seen(green), 3.1);
}

TEST(KioskShow, AShowWithNothingReadableKeepsTheScreenAndGoesOnWhenFilesReturn) {
  KioskShow k({"RED"});
  k.put("RED.M32", message_in(red));
  k.at(0.5, [&] { std::filesystem::remove(k.rig.folder() / "RED.M32"); });
  k.at(3.0, [&] { k.put("RED.M32", message_in(yellow)); });
  EXPECT_TRUE(k.run_for(5));

  EXPECT_EQ(k.colours(), (std::vector<int>{red, yellow}));
  // Tried again every second.
  EXPECT_GE(k.first_seen(yellow), 3.0);
  EXPECT_LT(k.first_seen(yellow), 4.1);
}

// A kiosk show that ends by itself starts again from its first message, its
// count and its time afresh: only the password leads from it to the summary.
TEST(KioskShow, AShowThatEndsStartsAgainFromItsFirstMessage) {
  struct Case {
    const char* name;
    ShowFileLength length;
    double run;
    double first_end;  // the virtual time by which the show first ends
  };
  const Case cases[] = {
      {"counted", {.mode = counted, .count = 2}, 10, 3},
      {"timed", {.mode = timed, .minutes = 1}, 66, 62},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KioskShow k({"RED", "GREEN", "BLUE"});
    k.put("fileco32.dat", show_of({"RED", "GREEN", "BLUE"}, c.length));
    for (const auto& [name, colour] :
         {std::pair{"RED", red}, std::pair{"GREEN", green}, std::pair{"BLUE", blue}})
      k.put(std::string(name) + ".M32", message_in(colour));
    ASSERT_TRUE(k.run_for(c.run)) << "the show ended";

    ASSERT_GE(k.starts.size(), 2u);
    const double again = k.starts[1];
    EXPECT_LT(again, c.first_end);
    EXPECT_EQ(k.colour_at(again + 0.5), red);
    EXPECT_EQ(k.colour_at(again + 1.5), green);
    if (c.length.mode == counted) {
      EXPECT_EQ(k.first_seen(blue), -1) << "counted afresh";
    }
  }
}

// A fleet changes its password by replacing config32.dat: the next gate asks
// for the new one. A configuration that cannot be read at that moment keeps
// the password that runs.
TEST(KioskShow, TheGateAsksForThePasswordOfTheConfigurationAsItIsNow) {
  struct Case {
    const char* name;
    std::string configuration;  // in place from virtual second 0.5 on; empty: removed
    std::vector<std::string> typed;
    bool ends;
    const char* password_before = "OLD";
  };
  const Case cases[] = {
      {"the new password", config_file(1, 1, 15, 1, 1, "NEW"), {"N", "E", "W", "\r"}, true},
      {"a password where there was none",
       config_file(1, 1, 15, 1, 1, "NEW"),
       {"X", "\r"},
       false,
       "none"},
      {"the old password", config_file(1, 1, 15, 1, 1, "NEW"), {"O", "L", "D", "\r"}, false},
      {"no password any more", config_file(1, 1, 15, 1, 1, "none"), {}, true},
      {"damaged, the old password", "1,1,15,1,1\r\n", {"O", "L", "D", "\r"}, true},
      {"damaged, another", "1,1,15,1,1\r\n", {"X", "\r"}, false},
      {"a damaged hash, another",
       config_file(1, 1, 15, 1, 1, "$argon2id$v=19$m=4194304"),
       {"\r"},
       false},
      {"removed, the old password", "", {"O", "L", "D", "\r"}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KioskShow k({"RED"});
    k.put("config32.dat", config_file(1, 1, 15, 1, 1, c.password_before));
    k.put("RED.M32", message_in(red));
    k.at(0.5, [&] {
      if (c.configuration.empty()) {
        std::filesystem::remove(k.rig.folder() / "config32.dat");
      } else {
        k.put("config32.dat", c.configuration);
      }
    });
    k.rig.headless().add_key_at(2.0, " ");
    for (const std::string& key : c.typed) k.rig.headless().add_key(key);
    EXPECT_EQ(k.run_for(10), !c.ends);
    if (!c.ends) {
      EXPECT_EQ(k.rig.headless().close_behaviour(), CloseRequest::guards_show);
    }
  }
}

TEST(KioskStart, GoesStraightIntoTheShowAndEndsOnTheSummary) {
  Scenario s({{"config32.dat", config_file(1, 1, 15, 1, 1, "none")},
              {"SHOWN.M32", message_in(green)},
              {"fileco32.dat", show_of({"SHOWN"})}});
  s.key_at(2.0, " ");
  EXPECT_TRUE(s.run_until(start_kiosk_show, enter_show_summary));
  EXPECT_EQ(s.state().kiosk.kiosk_show, 1);
  EXPECT_EQ(s.state().show.show_names[0], "SHOWN");
  // Neither the title nor the main menu's art came first.
  EXPECT_TRUE(s.platform().command_lines().empty());
}

TEST(KioskStart, AShowPasswordStillGuardsTheShowAndTheWindowClose) {
  Scenario s({{"config32.dat", config_file(1, 1, 15, 1, 1, "OPEN")},
              {"SHOWN.M32", message_in(green)},
              {"fileco32.dat", show_of({"SHOWN"})}});
  s.key_at(2.0, " ");
  s.platform().set_time_limit(10);
  EXPECT_FALSE(s.run_until(start_kiosk_show, enter_show_summary));
  EXPECT_EQ(s.platform().close_behaviour(), CloseRequest::guards_show);
}

TEST(KioskStart, AShowThatCannotRunIsADiskErrorThatSaysWhy) {
  struct Case {
    FileList files;
    std::string says;
  };
  const Case cases[] = {
      {{}, "fileco32.dat"},
      {{{"fileco32.dat", " 1 \r\n 9 \r\n"}}, "fileco32.dat"},
      {{{"fileco32.dat", show_of({"GONE", "BROKEN"})}, {"BROKEN.M32", " 9 \r\n"}},
       "none of its messages"},
      {{{"fileco32.dat", show_of({"SHOWN"})}, {"SHOWN.M32", message_in(green)}}, "config32.dat"},
      {{{"fileco32.dat", show_of({"SHOWN"})},
        {"SHOWN.M32", message_in(green)},
        {"schedule.txt", "* BREAKFST"}},
       "schedule.txt: the last line has no line end"},
      {{{"fileco32.dat", show_of({"SHOWN"})},
        {"SHOWN.M32", message_in(green)},
        {"schedule.txt", "* BREAKFST\n"}},
       "cannot open BREAKFST.SHW"},
      {{{"fileco32.dat", show_of({"SHOWN"})},
        {"SHOWN.M32", message_in(green)},
        {"config32.dat", config_file(1, 1, 15, 1, 1, "TAB\tBED")}},
       "field 6"},
  };
  for (const Case& c : cases) {
    Scenario s(c.files);
    s.keys(" ");  // closes the box that shows the failure in the window first
    try {
      s.run(start_kiosk_show);
      ADD_FAILURE() << "the show started";
    } catch (const DiskError& failure) {
      EXPECT_NE(failure.message.find(c.says), std::string::npos) << failure.message;
    }
    EXPECT_TRUE(s.platform().command_lines().empty()) << "the set-up form ran";
  }
}

// The program itself: one line on stderr and exit status 1, without a display
// (2 and the usage after it for a show name that is none).
TEST(KioskStart, TheProgramExitsWithStatusOneAndOneLine) {
  struct Case {
    FileList files;
    std::string line;
    std::string arguments = "--quickshow";
    int status = 1;
  };
  const Case cases[] = {
      {{}, "msgshow: cannot open fileco32.dat: no such file\n"},
      {{{"fileco32.dat", show_of({"SHOWN"})}, {"SHOWN.M32", message_in(green)}},
       "msgshow: cannot open config32.dat: no such file\n"},
      {{{"fileco32.dat", show_of({"SHOWN"})}, {"SHOWN.M32", message_in(green)}},
       "msgshow: cannot open LUNCH.SHW: no such file\n",
       "--quickshow lunch"},
      {{},
       "msgshow: 'TOOLONGNAME' is not a show name (1 to 8 letters, digits or - _ ! @ # &)\n",
       "--quickshow=TOOLONGNAME",
       2},
  };
  for (const auto& [files, line, arguments, expected_status] : cases) {
    TemporaryFolder folder("msgshow-kiosk");
    for (const auto& [name, bytes] : files)
      std::ofstream(folder.path() / name, std::ios::binary) << bytes;
    const std::string command = "cd '" + folder.path().string() +
                                "' && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                                MSGSHOW_BINARY + "' " + arguments + " 2>&1 >/dev/null";
    const ShellCommandResult run = run_shell_command(command);
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.status, expected_status) << run.output;
    EXPECT_EQ(run.output.substr(0, run.output.find('\n') + 1), line);
  }
}

}  // namespace
}  // namespace msgshow
