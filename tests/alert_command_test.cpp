// `msgshow alert`: an alert of a message of the folder for every sign or for
// named ones, for a time or until `--end`, written to alert.txt; and what it
// refuses.

#include "kiosk/alert_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "kiosk/alert_file.h"
#include "services/time/local_time_text.h"
#include "tests/kiosk_test_support.h"
#include "tests/shell_command.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

// A fixed time in place of the clock, so that the start and end of an alert can be compared
// exactly.
const int64_t now = *parse_iso_time("2026-12-21T06:00:05Z");

// What a command gave back: its exit status and the text of its two output streams.
struct Given {
  int status;
  std::string out, errors;
};

// A temporary folder with one message, FIRE.M32, and a file layer working in it. The members are
// built before the constructor's body runs, so the folder exists when its path is taken.
struct AlertFolder {
  AlertFolder() {
    files.working_directory = folder.path();
    // The unnamed stream is destroyed at the end of the statement, which closes the file before a
    // test reads it.
    std::ofstream(folder.path() / "FIRE.M32", std::ios::binary)
        << kiosk_test::message_in(kiosk_test::red);
  }
  // Calls the command in this process with the fixed time and collects its output in strings.
  Given alert(std::vector<std::string> arguments) {
    std::ostringstream out, errors;
    const int status = give_or_end_alert(arguments, files, now, out, errors);
    return {status, out.str(), errors.str()};
  }
  std::optional<Alert> in_file() { return read_alert_file(files).alert; }
  TemporaryFolder folder{"msgshow-alert-command"};
  FileLayer files;
};

TEST(AlertCommand, GivesAnAlertForEverySignOrNamedOnesForATimeOrUntilEnded) {
  AlertFolder f;
  // The name is typed in lower case, yet the alert carries FIRE, in capitals and without its
  // extension.
  Given given = f.alert({"fire.m32"});
  EXPECT_EQ(given.status, 0) << given.errors;
  EXPECT_EQ(given.out, "alert FIRE on every sign, until ended with msgshow alert --end\n");
  EXPECT_EQ(f.in_file(), alert_of("FIRE", now, std::nullopt, {}));

  // A new alert replaces the one before.
  given = f.alert({"FIRE.M32", "--for", "1h30m", "--sign", "hall", "--sign=cafe"});
  EXPECT_EQ(given.status, 0) << given.errors;
  EXPECT_EQ(given.out,
            "alert FIRE on the signs hall cafe, until " + iso_time_text_at(now + 5400) + "\n");
  // 1h30m is 3600 + 1800 = 5400 seconds. The signs are given once as two arguments and once with
  // an equals sign, and both forms count, in the order typed.
  EXPECT_EQ(f.in_file(), alert_of("FIRE", now, 5400, {"hall", "cafe"}));

  given = f.alert({"--end"});
  EXPECT_EQ(given.status, 0);
  EXPECT_EQ(given.out, "alert ended\n");
  EXPECT_FALSE(std::filesystem::exists(f.folder.path() / "alert.txt"));
  // Ending an alert when there is none is no error: the status stays 0 and just the text differs.
  given = f.alert({"--end"});
  EXPECT_EQ(given.status, 0);
  EXPECT_EQ(given.out, "no alert to end\n");
}

TEST(AlertCommand, RefusesAWrongCommandLineAndAMessageItCannotRead) {
  AlertFolder f;
  struct Case {
    std::vector<std::string> arguments;
    int status;
    std::string said;
  };
  // A wrong command line gives status 2, a well-formed one whose message is not in the folder
  // gives 1. A duration needs a known unit, so both 90 and 2y are refused, and --end is refused
  // together with any of the arguments tried here.
  const std::vector<Case> cases = {
      {{}, 2, "alert needs a message"},
      {{"FIRE.M32", "--for"}, 2, "--for needs a duration"},
      {{"FIRE.M32", "--for", "90"}, 2, "--for needs a duration"},
      {{"FIRE.M32", "--for", "2y"}, 2, "--for needs a duration"},
      {{"FIRE.M32", "--sign", "ha ll"}, 2, "--sign needs a name"},
      {{"FIRE.M32", "--sign"}, 2, "--sign needs a name"},
      {{"FIRE.M32", "OTHER.M32"}, 2, "unknown argument 'OTHER.M32'"},
      {{"FIRE.M32", "--soon"}, 2, "unknown argument '--soon'"},
      {{"--end", "FIRE.M32"}, 2, "--end takes nothing else"},
      {{"--end", "--sign", "hall"}, 2, "--end takes nothing else"},
      {{"../FIRE.M32"}, 2, "not a message of the folder"},
      {{"FIRE.TXT"}, 2, "not a message of the folder"},
      {{"GONE.M32"}, 1, "GONE"},
  };
  for (const Case& c : cases) {
    const Given given = f.alert(c.arguments);
    EXPECT_EQ(given.status, c.status) << given.errors;
    EXPECT_NE(given.errors.find(c.said), std::string::npos) << given.errors;
    // A refusal writes to the error stream alone and leaves no alert file. The folder is shared by
    // the cases, so a file written by one would also show up in the next.
    EXPECT_TRUE(given.out.empty());
    EXPECT_FALSE(f.in_file()) << "a refused alert was written";
  }
  const Given help = f.alert({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("usage: msgshow alert NAME.M32 [--for DURATION] [--sign NAME]..."),
            std::string::npos);
}

TEST(AlertCommand, TheProgramGivesAndEndsAnAlertInTheCurrentFolder) {
  AlertFolder f;
  // MSGSHOW_BINARY is a string literal joined to the one before it by the compiler. The program
  // finds its folder through the current directory, hence the cd.
  const std::string in_folder = "cd '" + f.folder.path().string() + "' && " MSGSHOW_BINARY;
  const ShellCommandResult given = run_shell_command(in_folder + " alert FIRE.M32 --for 10m");
  EXPECT_EQ(given.status, 0);
  EXPECT_EQ(given.output.rfind("alert FIRE on every sign, until ", 0), 0u) << given.output;
  // Stops the test here when no alert was written, since the next line dereferences it.
  ASSERT_TRUE(f.in_file());
  // The program takes its start from the real clock, so the test checks the length, 10 minutes or
  // 600 seconds, and not the times themselves.
  EXPECT_EQ(*f.in_file()->until - f.in_file()->started, 600);
  EXPECT_EQ(run_shell_command(in_folder + " alert --end").output, "alert ended\n");
  // A missing message is a wrong command line through the real program too; the error text is
  // discarded to keep the test's output short.
  EXPECT_EQ(run_shell_command(in_folder + " alert 2>/dev/null").status, 2);
}

}  // namespace
}  // namespace msgshow
