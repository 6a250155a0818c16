/*
 * Checks how expand_options_files replaces an options argument with the words of the file it
 * names, and how home_path expands a leading tilde. The fixture gives each test its own temporary
 * folder and a file path in it; a test writes the file first and then expands a table of argument
 * lists. The result carries both the new arguments and an error text, which is empty on success.
 */
#include "services/platform/options_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "services/home_path.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

using Words = std::vector<std::string>;

struct OptionsFile : ::testing::Test {
  TemporaryFolder folder;
  std::string file = (folder.path() / "options").string();
  // The stream is a temporary, so the file is flushed and closed before write returns and can be
  // read at once.
  void write(const std::string& text) { std::ofstream(file) << text; }
};

TEST_F(OptionsFile, ItsWordsTakeItsPlaceSoLaterOptionsWin) {
  // Blanks, tabs and line ends separate words, and # drops the rest of its line, so the lone
  // apostrophe opens no quote. Four words remain: --scale, 3, --fullscreen and --present=surface.
  write("--scale 3   # the sign's window\n\n  --fullscreen\t--present=surface\n#--quickshow\n");
  struct Case {
    Words arguments;
    Words expanded;
  };
  const Case cases[] = {
      {{"--options", file}, {"--scale", "3", "--fullscreen", "--present=surface"}},
      {{"--scale", "2", "--options=" + file},
       {"--scale", "2", "--scale", "3", "--fullscreen", "--present=surface"}},
      {{"--options", file, "--scale", "5"},
       {"--scale", "3", "--fullscreen", "--present=surface", "--scale", "5"}},
      {{"--folder", "x", "--options", (folder.path() / "missing").string()}, {"--folder", "x"}},
      {{"--optionsx"}, {"--optionsx"}},  // not the option: left for the parser to refuse
  };
  for (const Case& c : cases) {
    const ExpandedArguments result = expand_options_files(c.arguments);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.arguments, c.expanded);
  }
}

TEST_F(OptionsFile, AMissingNameAnUnreadableFileOrANestedFileIsAnError) {
  struct Case {
    Words arguments;
    std::string named;  // what the error mentions
  };
  // The file itself asks for an options file, so the last case must end in an error instead of a
  // further expansion.
  write("--options other\n");
  const Case cases[] = {
      {{"--options"}, "--options"},
      {{"--options="}, "--options"},
      {{"--options", folder.path().string()}, folder.path().string()},  // a folder
      {{"--options", file}, "another"},
  };
  for (const Case& c : cases) {
    const ExpandedArguments result = expand_options_files(c.arguments);
    EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
  }
}

TEST(HomePath, ATildeAtTheStartIsTheHomeFolder) {
  const char* saved = getenv("HOME");
  // Copied because setenv may invalidate the pointer that getenv gave.
  const std::string old_home = saved ? saved : "";
  setenv("HOME", "/home/sign", 1);
  struct Case {
    std::string value;
    std::string path;
  };
  const Case cases[] = {
      {"~/msgshow", "/home/sign/msgshow"},  {"~", "/home/sign/"},
      {"~other/msgshow", "~other/msgshow"}, {"signs/~/x", "signs/~/x"},
      {"/srv/msgshow", "/srv/msgshow"},
  };
  for (const Case& c : cases) EXPECT_EQ(home_path(c.value).string(), c.path) << c.value;
  // Without HOME there is nothing to put in place of the tilde, and the value comes back
  // unchanged.
  unsetenv("HOME");
  EXPECT_EQ(home_path("~/msgshow").string(), "~/msgshow");
  if (saved) setenv("HOME", old_home.c_str(), 1);
}

}  // namespace
}  // namespace msgshow
