// The program itself, started as a menu entry starts it: the folder named in
// an options file under the home folder is made, given the samples, and worked in.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/files/working_folder.h"
#include "tests/shell_command.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

TEST(FolderStart, TheProgramMakesTheFolderOfItsOptionsFileAndWorksThere) {
  TemporaryFolder home("msgshow-home");
  std::ofstream(home.path() / "options") << "--folder ~/signs/lobby  # this sign\n";
  // --quickshow finds no show in the new folder: the program ends there, with
  // status 1 and without a display.
  const std::string command = "cd '" + home.path().string() + "' && HOME='" + home.path().string() +
                              "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy '" +
                              MSGSHOW_BINARY + "' --options '~/options' --quickshow 2>&1";
  const ShellCommandResult run = run_shell_command(command);
  const std::string& said = run.output;
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.status, 1) << said;
  const std::filesystem::path folder = home.path() / "signs" / "lobby";
  EXPECT_TRUE(std::filesystem::exists(folder / "WELCOME.M32")) << said;
  EXPECT_TRUE(std::filesystem::exists(folder / samples_seeded_marker));
}

}  // namespace
}  // namespace msgshow
