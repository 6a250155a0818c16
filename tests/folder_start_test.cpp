// The program itself, started as a menu entry starts it: the folder named in
// an options file under the home folder is made, given the samples, and worked in.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "services/working_folder.h"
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
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string said;
  char buffer[256];
  while (fgets(buffer, sizeof buffer, pipe) != nullptr) said += buffer;
  const int status = pclose(pipe);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << said;
  const std::filesystem::path folder = home.path() / "signs" / "lobby";
  EXPECT_TRUE(std::filesystem::exists(folder / "WELCOME.M32")) << said;
  EXPECT_TRUE(std::filesystem::exists(folder / samples_seeded_marker));
}

}  // namespace
}  // namespace msgshow
