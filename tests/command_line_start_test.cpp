// The program started from a shell as a user or a launcher starts it: every
// command's --help, the end of the options, and an options file's error said
// with its file and line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/shell_command.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

// What the program printed on each stream and how it ended.
struct Ended {
  int status;
  std::string out;
  std::string errors;
};

class ProgramStart : public ::testing::Test {
 protected:
  // Runs msgshow with `arguments` (shell words) in the folder, which is also
  // the home folder; no display is needed.
  Ended msgshow(const std::string& arguments) const { return msgshow_for(0, arguments); }
  // The same, stopped after that many seconds unless 0 (status `timed_out`).
  Ended msgshow_for(int seconds, const std::string& arguments) const {
    const std::string at = "'" + home.path().string() + "'";
    const std::string limit = seconds > 0 ? "timeout " + std::to_string(seconds) + " " : "";
    const ShellCommandResult run = run_shell_command(
        "cd " + at + " && HOME=" + at + " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
        limit + "'" MSGSHOW_BINARY "' " + arguments + " 2>" + at + "/stderr </dev/null");
    EXPECT_TRUE(run.exited) << arguments;
    return {run.status, run.output, file("stderr")};
  }
  static constexpr int timed_out = 124;  // timeout's status for a command it stopped
  void put(const std::string& name, const std::string& text) const {
    std::filesystem::create_directories((home.path() / name).parent_path());
    std::ofstream(home.path() / name, std::ios::binary) << text;
  }
  std::string file(const std::string& name) const {
    std::ifstream in(home.path() / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(home.path() / name); }

  TemporaryFolder home{"msgshow-start"};
};

TEST_F(ProgramStart, EveryCommandPrintsItsHelpOnStandardOutputWithStatusZero) {
  struct Case {
    std::string arguments;
    std::string usage;  // how the help begins
  };
  const Case cases[] = {
      {"--help", "usage: msgshow [--fullscreen]"},
      {"render --help", "usage: msgshow render NAME.M32"},
      {"text --help", "usage: msgshow text NAME.M32"},
      {"compose --help", "usage: msgshow compose NAME.M32 [FILE]"},
      {"schedule --help", "usage: msgshow schedule [--date YYYY-MM-DD]"},
      {"signs --help", "usage: msgshow signs [--json]"},
      {"signs --json --help", "usage: msgshow signs [--json]"},
      {"serve --help", "usage: msgshow serve [--listen HOST:PORT]"},
      {"serve --listen 127.0.0.1:18499 --help", "usage: msgshow serve [--listen HOST:PORT]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.arguments);
    const Ended run = msgshow(c.arguments);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out.rfind(c.usage, 0), 0u) << run.out;
    EXPECT_EQ(run.errors, "");
  }
  // A monitoring check reads from the help what the exit status means.
  EXPECT_NE(msgshow("signs --help")
                .out.find("0 when every sign listed is fresh and whole, 1 when "
                          "one is\nSILENT or damaged or there is no signs/"),
            std::string::npos);
}

// After `--` a message's name may start with dashes; the program itself
// takes nothing after its options.
TEST_F(ProgramStart, TheEndOfTheOptionsLetsAFileStartWithDashes) {
  put("now.txt", "msgshow message  FONT: HELV\nMASTER: Center\n| Now serving\n| 42\n");
  Ended run = msgshow("compose -- --NOW.M32 now.txt");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_TRUE(exists("--NOW.M32"));
  run = msgshow("text -- --NOW.M32");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_NE(run.out.find("| Now serving\n"), std::string::npos) << run.out;
  run = msgshow("render -- --NOW.M32 --now.png");
  EXPECT_EQ(run.status, 0) << run.errors;
  EXPECT_EQ(file("--now.png").substr(1, 3), "PNG");

  std::filesystem::create_directory(home.path() / "signs");
  EXPECT_EQ(msgshow("signs --").status, 0);
  run = msgshow("signs -- --json");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors.rfind("msgshow signs: unexpected argument '--json' after --\n", 0), 0u)
      << run.errors;

  run = msgshow("serve -- --set-password");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.errors.rfind("msgshow serve: unexpected argument '--set-password' after --\n", 0),
            0u)
      << run.errors;
  EXPECT_FALSE(exists(".msgshow-console-password"));

  EXPECT_EQ(msgshow("--version --").status, 0);
  run = msgshow("-- --version");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.errors.rfind("msgshow: unexpected argument '--version' after --\n", 0), 0u)
      << run.errors;
}

// The sign's unit names its options file: a wrong option there is said with
// the file and line, with the command line's status, on which the unit stops.
TEST_F(ProgramStart, AWrongOptionInTheOptionsFileNamesItsFileAndLine) {
  put(".config/msgshow/options", "\xEF\xBB\xBF--rotate 45  # hung on its side\n--fullscreen\n");
  const Ended run =
      msgshow("--folder '~/msgshow' --quickshow --options '~/.config/msgshow/options'");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(
      run.errors.substr(0, run.errors.find('\n')),
      "msgshow: ~/.config/msgshow/options line 1: --rotate needs 0, 90, 180 or 270, not '45'");
  EXPECT_FALSE(exists("msgshow")) << "nothing is done on a wrong command line";
}

// The menu's set-up action names the sign's options file too, whose
// --quickshow is for the sign: the form opens all the same (and stays open
// until the time runs out, without a key).
TEST_F(ProgramStart, TheMenusSetupActionOpensTheFormWhereTheOptionsFileHoldsQuickshow) {
  std::ifstream entry(MSGSHOW_SOURCE_DIR "/dist/msgshow.desktop");
  std::string line, exec;
  for (bool in_setup = false; std::getline(entry, line);) {
    if (line.starts_with("[")) in_setup = line == "[Desktop Action setup]";
    if (in_setup && line.starts_with("Exec=msgshow ")) exec = line.substr(13);
  }
  ASSERT_NE(exec, "");
  put(".config/msgshow/options", "--quickshow LUNCH  # the sign's show\n--rotate 90\n");
  const Ended ended = msgshow_for(2, exec);
  EXPECT_EQ(ended.status, timed_out) << ended.errors;
  EXPECT_TRUE(exists("msgshow/WELCOME.M32")) << "the folder was made ready before the form";
}

}  // namespace
}  // namespace msgshow
