/*
 * Feeds lists of words to parse_command_line and checks the CommandLine that comes back: the
 * request, the settings filled in and the wording of errors. Tables of rows cover the options,
 * each row parsed afresh so that no state passes from one to the next. Settings are compared after
 * the request has proved to be a run, while refused rows are compared by their error text. Two
 * tests also hand in the place each word came from, which decides the prefix of an error and
 * whether a --quickshow gives way to --setup. The last test ties the usage, help and version texts
 * to the options.
 */
#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace msgshow {
namespace {

// Passes no places, so errors seen through this helper carry no file and line in front. Tests
// about options files call parse_command_line themselves.
CommandLine parse(std::vector<std::string> arguments) {
  return parse_command_line(arguments);
}

TEST(CommandLine, ReadsTheWindowOptions) {
  // Rows fill these fields by position, and the defaults let a row stop after the last value it
  // cares about. A new field belongs at the end with a default; put in the middle, it would shift
  // the values of the longer rows.
  struct Case {
    std::vector<std::string> arguments;
    bool fullscreen;
    int scale;
    PresentChoice present = PresentChoice::automatic;
    bool quickshow = false;
    ScaleMode scale_mode = ScaleMode::fill;
    Rotation rotation = Rotation::none;
  };
  constexpr auto automatic = PresentChoice::automatic;
  // Scales 1 and 8 are accepted here while 0 and 9 are refused in the next test, so together the
  // tables pin both ends of the range. The row with --rotate 90 and then --rotate 0 expects no
  // rotation: a later 0 undoes an earlier turn rather than adding to it.
  const Case cases[] = {
      {{}, false, 2},
      {{"--fullscreen"}, true, 2},
      {{"--scale", "1"}, false, 1},
      {{"--scale", "8"}, false, 8},
      {{"--scale=3"}, false, 3},
      {{"--scale", "3", "--fullscreen"}, true, 3},
      {{"--scale", "3", "--scale", "5"}, false, 5},  // the last one counts
      {{"--quickshow"}, false, 2, PresentChoice::automatic, true},
      {{"--fullscreen", "--quickshow"}, true, 2, PresentChoice::automatic, true},
      {{"--present", "surface"}, false, 2, PresentChoice::window_surface},
      {{"--present=renderer", "--scale=3"}, false, 3, PresentChoice::renderer},
      {{"--present", "renderer", "--present", "auto"}, false, 2, PresentChoice::automatic},
      {{"--scale-mode", "whole"}, false, 2, automatic, false, ScaleMode::whole},
      {{"--scale-mode=fill", "--scale", "3"}, false, 3, automatic, false, ScaleMode::fill},
      {{"--rotate", "90"}, false, 2, automatic, false, ScaleMode::fill, Rotation::quarter},
      {{"--rotate=180", "--fullscreen"},
       true,
       2,
       automatic,
       false,
       ScaleMode::fill,
       Rotation::half},
      {{"--rotate", "270", "--scale-mode", "whole"},
       false,
       2,
       automatic,
       false,
       ScaleMode::whole,
       Rotation::three_quarters},
      {{"--rotate", "90", "--rotate", "0"},
       false,
       2,
       automatic,
       false,
       ScaleMode::fill,
       Rotation::none},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.arguments);
    // A failed ASSERT leaves the whole test, so later rows are not tried; the printed error tells
    // why the row was refused.
    ASSERT_EQ(line.request, CommandLineRequest::run) << line.error;
    EXPECT_EQ(line.window.fullscreen, c.fullscreen);
    EXPECT_EQ(line.window.scale, c.scale);
    EXPECT_EQ(line.quickshow, c.quickshow);
    EXPECT_EQ(line.window.present, c.present);
    EXPECT_EQ(line.window.scale_mode, c.scale_mode);
    EXPECT_EQ(line.window.rotation, c.rotation);
    EXPECT_FALSE(line.window.verbose);
  }
  // The rows have no verbose field and expect it off throughout, so the one case that turns it on
  // stands apart.
  EXPECT_TRUE(parse({"--quickshow", "--verbose"}).window.verbose);
}

TEST(CommandLine, AnythingElseIsAUsageErrorThatNamesIt) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;  // what the error message mentions
  };
  // Where a value is wrong, the expected text holds it in quotes, which shows that the value
  // itself was read: "--scale", "-1" must give '-1', so a word with a dash still counts as the
  // value. An empty value after = is an error too and does not reach for the next word:
  // "--scale=", "--present", "auto" complains of ''.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"demo.m32"}, "demo.m32"},
      {{"--fullscreen", "-x"}, "-x"},
      {{"--scalex"}, "--scalex"},
      {{"--scale"}, "--scale"},
      {{"--scale", "0"}, "'0'"},
      {{"--scale", "9"}, "'9'"},
      {{"--scale", "-1"}, "'-1'"},
      {{"--scale", "2x"}, "'2x'"},
      {{"--scale", " 2"}, "' 2'"},
      {{"--scale", ""}, "''"},
      {{"--scale="}, "''"},
      {{"--scale", "99999999999"}, "'99999999999'"},
      {{"--present"}, "--present"},
      {{"--present", "gpu"}, "'gpu'"},
      {{"--present="}, "''"},
      {{"--presentx"}, "--presentx"},
      {{"--scale=", "--present", "auto"}, "''"},
      {{"--scale-mode"}, "--scale-mode"},
      {{"--scale-mode", "stretch"}, "'stretch'"},
      {{"--scale-mode="}, "''"},
      {{"--rotate"}, "--rotate"},
      {{"--rotate", "45"}, "'45'"},
      {{"--rotate", "-90"}, "'-90'"},
      {{"--rotate=90x"}, "'90x'"},
      {{"--rotate", "360"}, "'360'"},
      {{"--rotatex"}, "--rotatex"},
      {{"--help", "--bogus"}, "--bogus"},  // an error wins over help
      {{"--folder"}, "--folder"},
      {{"--folder="}, "--folder"},
      {{"--folder", ""}, "--folder"},
      {{"--setup", "--quickshow"}, "--setup"},
      {{"--quickshow="}, "--quickshow"},
      {{"--quickshow", "LUNCH", "BRUNCH"}, "'BRUNCH'"},
      {{"--quickshow", "--sign=Lobby", "XMAS"}, "'XMAS'"},
      {{"--sign"}, "--sign"},
      {{"--sign", "front/door"}, "--sign"},
      {{"--sign", "cafe.lan"}, "--sign"},
      {{"--sign="}, "--sign"},
      {{"--sign", std::string(64, 'a')}, "--sign"},
      {{"--at", "2026-12-24 10:59:40"}, "--at needs --quickshow"},
      {{"--quickshow", "--at"}, "--at"},
      {{"--quickshow", "--at", "2026-12-24"}, "--at"},
      {{"--quickshow", "--at", "2026-12-24T10:59"}, "--at"},
      {{"--quickshow", "--at", "2026-02-30 10:59"}, "--at"},
      {{"--quickshow", "--at", "2026-12-24 24:00"}, "--at"},
      {{"--quickshow", "--at", "2026-12-24 10:60"}, "--at"},
      {{"--quickshow", "--at", "2026-12-24 10:59:60"}, "--at"},
      {{"--quickshow", "--at", "2026-12-24 1:59"}, "--at"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.arguments);
    EXPECT_EQ(line.request, CommandLineRequest::usage_error) << c.named;
    // This looks for a part of the message, so the wording around it may change freely; full
    // sentences are pinned in the options file test.
    EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
  }
}

TEST(CommandLine, ReadsTheFolderAndTheSetupRequest) {
  struct Case {
    std::vector<std::string> arguments;
    std::string folder;
    bool setup;
  };
  // No --folder leaves the text empty, and ~ comes back as it was typed, not expanded to a home
  // folder.
  const Case cases[] = {
      {{}, "", false},
      {{"--folder", "~/msgshow"}, "~/msgshow", false},
      {{"--folder=signs/lobby", "--setup"}, "signs/lobby", true},
      {{"--folder", "a", "--folder", "b"}, "b", false},  // the last one counts
      {{"--setup", "--fullscreen"}, "", true},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.arguments);
    ASSERT_EQ(line.request, CommandLineRequest::run) << line.error;
    EXPECT_EQ(line.folder, c.folder);
    EXPECT_EQ(line.setup, c.setup);
  }
}

// The show's name after --quickshow is optional: an option that follows is
// read as the option it is.
TEST(CommandLine, ReadsTheNamedShowAndTheSignOfAKioskRun) {
  struct Case {
    std::vector<std::string> arguments;
    std::string quickshow_name;
    std::string sign;
    bool fullscreen = false;
  };
  // A sign's name of 63 characters passes here and one of 64 is refused in the error table, so the
  // two rows mark the limit. The show's name keeps its case: lunch stays lunch.
  const Case cases[] = {
      {{"--quickshow"}, "", ""},
      {{"--quickshow", "--fullscreen"}, "", "", true},
      {{"--quickshow", "lunch", "--fullscreen"}, "lunch", "", true},
      {{"--quickshow=BRUNCH"}, "BRUNCH", ""},
      {{"--sign", "cafe-front_2", "--quickshow"}, "", "cafe-front_2"},
      {{"--quickshow", "--sign=Lobby"}, "", "Lobby"},
      {{"--quickshow", "--sign", std::string(63, 's')}, "", std::string(63, 's')},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.arguments);
    ASSERT_EQ(line.request, CommandLineRequest::run) << line.error;
    EXPECT_TRUE(line.quickshow);
    EXPECT_EQ(line.quickshow_name, c.quickshow_name);
    EXPECT_EQ(line.sign, c.sign);
    EXPECT_EQ(line.window.fullscreen, c.fullscreen);
  }
  // Unlike --at, which is refused when --quickshow is missing, --sign stands on its own.
  EXPECT_EQ(parse({"--sign", "front"}).sign, "front") << "also without --quickshow";
}

// Words from an options file are said with the file and line they stand on.
TEST(CommandLine, AnErrorInAnOptionsFileNamesTheFileAndTheLine) {
  const std::string options = "~/.config/msgshow/options";
  // A default ArgumentPlace stands for a word typed on the command line, and an error about such a
  // word gets no prefix.
  const ArgumentPlace typed{}, line1{options, 1}, line2{options, 2}, line3{options, 3};
  struct Case {
    std::vector<std::string> arguments;
    std::vector<ArgumentPlace> places;
    std::string error;
  };
  const Case cases[] = {
      {{"--fullscreen", "--rotate", "45"},
       {typed, line1, line1},
       options + " line 1: --rotate needs 0, 90, 180 or 270, not '45'"},
      {{"--scale", "9", "--fullscreen"},
       {line1, line2, typed},
       options + " line 2: --scale needs a whole number from 1 to 8, not '9'"},
      {{"--fullscreen", "--present"}, {line1, line3}, options + " line 3: --present needs a value"},
      {{"--scale", "2", "--bogus"}, {line1, line1, typed}, "unknown argument '--bogus'"},
      {{"--setup", "--quickshow"},
       {line2, typed},
       options + " line 2: --setup and --quickshow cannot go together"},
      {{"--setup", "--quickshow"}, {}, "--setup and --quickshow cannot go together"},
  };
  for (const Case& c : cases) {
    const CommandLine line = parse_command_line(c.arguments, c.places);
    EXPECT_EQ(line.request, CommandLineRequest::usage_error);
    EXPECT_EQ(line.error, c.error);
  }
}

// The menu's set-up action reads the sign's options file too: its window
// options hold for the form, its --quickshow does not.
TEST(CommandLine, TheSetupFormLeavesAnOptionsFilesQuickshowAside) {
  const ArgumentPlace typed{}, line1{"options", 1};
  const CommandLine line = parse_command_line(
      std::vector<std::string>{"--quickshow", "LUNCH", "--rotate", "90", "--setup"},
      std::vector<ArgumentPlace>{line1, line1, line1, line1, typed});
  ASSERT_EQ(line.request, CommandLineRequest::run) << line.error;
  EXPECT_TRUE(line.setup);
  EXPECT_FALSE(line.quickshow);
  EXPECT_EQ(line.quickshow_name, "");
  EXPECT_EQ(line.window.rotation, Rotation::quarter);
}

// `--` ends the options, and the program takes nothing after them.
TEST(CommandLine, TheEndOfTheOptionsTakesNothingAfterIt) {
  const CommandLine ended = parse({"--fullscreen", "--"});
  EXPECT_EQ(ended.request, CommandLineRequest::run) << ended.error;
  EXPECT_TRUE(ended.window.fullscreen);
  const CommandLine quickshow = parse({"--quickshow", "--"});
  EXPECT_TRUE(quickshow.quickshow);
  EXPECT_EQ(quickshow.quickshow_name, "") << "-- is no show's name";
  // The first list spells out its type because the loop takes its element type from it; bare
  // braces alone would not say what they hold.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--", "--fullscreen"}, {"--scale", "3", "--", "LUNCH"}}) {
    const CommandLine line = parse(arguments);
    EXPECT_EQ(line.request, CommandLineRequest::usage_error);
    // The word expected in the error is the last of the list, so a new list must end with the one
    // word that follows the dashes.
    EXPECT_EQ(line.error, "unexpected argument '" + arguments.back() + "' after --");
  }
}

TEST(CommandLine, ReadsTheMomentARehearsalStartsAt) {
  EXPECT_FALSE(parse({"--quickshow"}).rehearsal_at);
  const auto at = parse({"--quickshow", "--at", "2026-12-24 10:59:40"}).rehearsal_at;
  ASSERT_TRUE(at);
  // The extra parentheses keep the macro from splitting the braces at their commas.
  EXPECT_EQ(at->date, (CalendarDate{2026, 12, 24}));
  // The time is held as seconds since midnight: 36000 + 3540 + 40 = 39580.
  EXPECT_EQ(at->seconds, 10 * 3600 + 59 * 60 + 40);
  // Seconds left out count as 0, giving 86340. Here --at comes before --quickshow, so the need for
  // --quickshow cannot be judged until all words are read.
  EXPECT_EQ(parse({"--at=2026-02-28 23:59", "--quickshow", "LUNCH"}).rehearsal_at->seconds,
            23 * 3600 + 59 * 60);
}

TEST(CommandLine, HelpAndVersionStopBeforeTheWindow) {
  EXPECT_EQ(parse({"--help"}).request, CommandLineRequest::help);
  EXPECT_EQ(parse({"-h"}).request, CommandLineRequest::help);
  EXPECT_EQ(parse({"--version"}).request, CommandLineRequest::version);
  // Help wins over version even when it comes second.
  EXPECT_EQ(parse({"--version", "--help"}).request, CommandLineRequest::help);
  EXPECT_EQ(parse({"--fullscreen", "--version"}).request, CommandLineRequest::version);
}

TEST(CommandLine, TextsNameEveryOptionAndTheVersion) {
  for (const char* option : {"--fullscreen",
                             "--scale N",
                             "--present HOW",
                             "--scale-mode fill|whole",
                             "--rotate 0|90|180|270",
                             "--quickshow",
                             "--help",
                             "--version",
                             "render NAME.M32",
                             "--effect-seconds N",
                             "--folder DIR",
                             "--setup",
                             "--options FILE",
                             "text NAME.M32",
                             "compose NAME.M32 [FILE]",
                             "--quickshow [NAME]",
                             "--sign NAME",
                             "schedule [--date YYYY-MM-DD] [--sign NAME]",
                             "--at \"YYYY-MM-DD HH:MM[:SS]\"",
                             "alert NAME.M32 [--for DURATION] [--sign NAME]... | --end"}) {
    // Each entry must appear letter for letter in both texts, so rewording an option's usage means
    // changing its entry here as well.
    EXPECT_NE(usage_text().find(option), std::string::npos) << option;
    EXPECT_NE(help_text().find(option), std::string::npos) << option;
  }
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(help_text().rfind(usage_text(), 0), 0u);  // help begins with the usage line
  EXPECT_EQ(version_text(), std::string("msgshow ") + MSGSHOW_VERSION + "\n");
}

}  // namespace
}  // namespace msgshow
