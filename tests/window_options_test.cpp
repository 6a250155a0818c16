/*
 * Feeds argument lists to parse_command_line and compares the CommandLine it returns: the request,
 * the window settings, the folder, the sign, the show's name and the error text. Most tests are
 * tables of rows, each with its arguments and the expected result, walked by one loop. Accepted
 * and refused values sit in separate tables, so a change to a limit or to the rules for combining
 * options usually touches both. The last tests cover help, version and the printed texts.
 */
#include "services/platform/window_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace msgshow {
namespace {

// Taking the vector by value lets a test write a braced list in the call.
CommandLine parse(std::vector<std::string> arguments) {
  return parse_command_line(arguments);
}

TEST(CommandLine, ReadsTheWindowOptions) {
  // Rows fill these fields by position, and the defaults let a row stop early. A new field belongs
  // at the end with a default, or the existing rows shift.
  struct Case {
    std::vector<std::string> arguments;
    bool fullscreen;
    int scale;
    PresentChoice present = PresentChoice::automatic;
    bool quickshow = false;
    ScaleMode scale_mode = ScaleMode::fill;
    Rotation rotation = Rotation::none;
  };
  // Positional rows can't skip a field, so one that sets scale_mode or rotation must spell out
  // present and quickshow first; this keeps them short.
  constexpr auto automatic = PresentChoice::automatic;
  // The empty row fixes the defaults: not full screen and scale 2. Options take their value as the
  // next argument or after an equals sign, and both forms appear here.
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
    // ASSERT ends the whole test at the first row refused, since its other fields would tell
    // nothing; the message shows the parser's own reason.
    ASSERT_EQ(line.request, CommandLineRequest::run) << line.error;
    EXPECT_EQ(line.window.fullscreen, c.fullscreen);
    EXPECT_EQ(line.window.scale, c.scale);
    EXPECT_EQ(line.quickshow, c.quickshow);
    EXPECT_EQ(line.window.present, c.present);
    EXPECT_EQ(line.window.scale_mode, c.scale_mode);
    EXPECT_EQ(line.window.rotation, c.rotation);
    // No row passes --verbose, so it must stay off in all of them; the line after the loop checks
    // that it can be turned on.
    EXPECT_FALSE(line.window.verbose);
  }
  EXPECT_TRUE(parse({"--quickshow", "--verbose"}).window.verbose);
}

TEST(CommandLine, AnythingElseIsAUsageErrorThatNamesIt) {
  struct Case {
    std::vector<std::string> arguments;
    std::string named;  // what the error message mentions
  };
  // Values are expected back in single quotes, so an empty one shows as ''. With 1 and 8 accepted
  // in the table above, 0 and 9 mark both ends of the scale's range. "2x" and " 2" show that the
  // whole text must be a number, and 99999999999 is too big for a 32-bit int. A show's name must
  // directly follow --quickshow: after --sign=Lobby, XMAS is a stray argument.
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
  };
  for (const Case& c : cases) {
    const CommandLine line = parse(c.arguments);
    EXPECT_EQ(line.request, CommandLineRequest::usage_error) << c.named;
    // A substring search leaves the wording of the message free, as long as it holds the offending
    // text.
    EXPECT_NE(line.error.find(c.named), std::string::npos) << line.error;
  }
}

TEST(CommandLine, ReadsTheFolderAndTheSetupRequest) {
  struct Case {
    std::vector<std::string> arguments;
    std::string folder;
    bool setup;
  };
  // The tilde comes back as typed, so the parser does not expand it. --setup goes with
  // --fullscreen, though the table above refuses it beside --quickshow.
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
  // Names keep their case: "lunch" is not raised to capitals. The sign of 63 letters is the
  // longest accepted, as 64 is refused above.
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
    // Needs no field in Case because each row has --quickshow; a row without it would fail here.
    EXPECT_TRUE(line.quickshow);
    EXPECT_EQ(line.quickshow_name, c.quickshow_name);
    EXPECT_EQ(line.sign, c.sign);
    EXPECT_EQ(line.window.fullscreen, c.fullscreen);
  }
  EXPECT_EQ(parse({"--sign", "front"}).sign, "front") << "also without --quickshow";
}

TEST(CommandLine, HelpAndVersionStopBeforeTheWindow) {
  EXPECT_EQ(parse({"--help"}).request, CommandLineRequest::help);
  EXPECT_EQ(parse({"-h"}).request, CommandLineRequest::help);
  EXPECT_EQ(parse({"--version"}).request, CommandLineRequest::version);
  // Help wins over version even when version comes first, so the order of the arguments does not
  // decide.
  EXPECT_EQ(parse({"--version", "--help"}).request, CommandLineRequest::help);
  EXPECT_EQ(parse({"--fullscreen", "--version"}).request, CommandLineRequest::version);
}

TEST(CommandLine, TextsNameEveryOptionAndTheVersion) {
  // These strings are matched exactly, placeholders included, so rewording an option's entry in
  // the usage text means changing it here too.
  for (const char* option :
       {"--fullscreen", "--scale N", "--present HOW", "--scale-mode fill|whole",
        "--rotate 0|90|180|270", "--quickshow", "--help", "--version", "render NAME.M32",
        "--effect-seconds N", "--folder DIR", "--setup", "--options FILE", "text NAME.M32",
        "compose NAME.M32 [FILE]", "--quickshow [NAME]", "--sign NAME",
        "schedule [--date YYYY-MM-DD] [--sign NAME]"}) {
    EXPECT_NE(usage_text().find(option), std::string::npos) << option;
    EXPECT_NE(help_text().find(option), std::string::npos) << option;
  }
  // rfind with position 0 can match only at the very start, which makes this a test for a prefix.
  EXPECT_EQ(help_text().rfind(usage_text(), 0), 0u);  // help begins with the usage line
  // Compares the whole output, so the text is one line ending in a single newline.
  EXPECT_EQ(version_text(), std::string("msgshow ") + MSGSHOW_VERSION + "\n");
}

}  // namespace
}  // namespace msgshow
