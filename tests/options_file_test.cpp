/*
 * Follows an options file from its text to the final arguments. option_words splits the text into
 * words with their line numbers, expand_options_files puts those words where --options stood, and
 * place_text turns a word's origin into the start of an error message. The last test covers
 * home_path, which changes the process's HOME variable while it runs.
 */
#include "shell/options_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "services/files/home_path.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

using Words = std::vector<std::string>;

struct OptionsFile : ::testing::Test {
  TemporaryFolder folder;
  // Built from folder, so it must stay declared after it: members are initialised in the order of
  // declaration. No file exists until write is called, and write replaces earlier content.
  std::string file = (folder.path() / "options").string();
  void write(const std::string& text) { std::ofstream(file) << text; }
};

// Words as a shell would split them, without its expansions: quotes and a
// backslash only; comments, byte order marks and CR LF lines as editors leave them.
TEST(OptionWords, QuotesAndABackslashMakeWordsAndAHashWordStartsAComment) {
  struct Case {
    const char* what;
    std::string text;
    Words words;
    std::vector<int> lines;
  };
  const std::string bom = "\xEF\xBB\xBF";
  // Quoted and bare pieces that touch form one word: a, "b c" and 'd e' give "ab cd e". Inside
  // double quotes a backslash escapes a quote or another backslash but stays before other
  // characters, as in \d; inside single quotes it is an ordinary character.
  const Case cases[] = {
      {"blanks and a comment", "--scale 3   # the sign's window\n", {"--scale", "3"}, {1, 1}},
      {"a byte order mark", bom + "--rotate 90\n", {"--rotate", "90"}, {1, 1}},
      {"a byte order mark before a comment", bom + "# first\n--fullscreen", {"--fullscreen"}, {2}},
      {"only a byte order mark", bom, {}, {}},
      {"comment lines, blank lines and CR LF",
       "  # all comment\r\n\r\n\t--fullscreen\r\n--scale 3\r\n",
       {"--fullscreen", "--scale", "3"},
       {3, 4, 4}},
      {"double quotes", "--folder \"/srv/sign folder\"", {"--folder", "/srv/sign folder"}, {1, 1}},
      {"single quotes", "--folder '/srv/a \"b\" # c'", {"--folder", "/srv/a \"b\" # c"}, {1, 1}},
      {"quotes inside a word", "--folder=a\"b c\"'d e'", {"--folder=ab cd e"}, {1}},
      {"an empty quoted word", "--folder \"\"", {"--folder", ""}, {1, 1}},
      {"a backslash and a blank",
       "--folder /srv/sign\\ folder",
       {"--folder", "/srv/sign folder"},
       {1, 1}},
      {"backslashes in double quotes", "\"a\\\"b\\\\c\\d\"", {"a\"b\\cd"}, {1}},
      {"a backslash in single quotes", "'a\\b'", {"a\\b"}, {1}},
      {"a hash inside a word", "--folder /srv/sign#2 #2", {"--folder", "/srv/sign#2"}, {1, 1}},
      {"an escaped hash", "--folder \\#2", {"--folder", "#2"}, {1, 1}},
      {"nothing else is expanded",
       "--folder $HOME/x *.txt ~/y",
       {"--folder", "$HOME/x", "*.txt", "~/y"},
       {1, 1, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const OptionWords read = option_words(c.text);
    EXPECT_EQ(read.error, "");
    EXPECT_EQ(read.words, c.words);
    EXPECT_EQ(read.lines, c.lines);
  }
}

TEST(OptionWords, AnOpenQuoteOrABackslashAtALineEndIsAnErrorOfItsLine) {
  struct Case {
    std::string text;
    int line;
    std::string error;
  };
  // In the row "a\" the backslash escapes the second quote, which leaves the first one open. In
  // the last row the CR belongs to the line end, so it does not count as the escaped character.
  const Case cases[] = {
      {"--folder \"/srv/sign\n folder\"\n", 1, "a \" quote is not closed on its line"},
      {"--fullscreen\n--folder 'x\n", 2, "a ' quote is not closed on its line"},
      {"# 'a comment is not read'\n\n--folder x\\\n", 3,
       "a \\ at the end of the line escapes nothing"},
      {"\"a\\\"\n", 1, "a \" quote is not closed on its line"},
      {"--folder x\\\r\n", 1, "a \\ at the end of the line escapes nothing"},
  };
  for (const Case& c : cases) {
    const OptionWords read = option_words(c.text);
    EXPECT_EQ(read.error, c.error) << c.text;
    EXPECT_EQ(read.error_line, c.line) << c.text;
  }
}

TEST_F(OptionsFile, ItsWordsTakeItsPlaceSoLaterOptionsWin) {
  write("--scale 3   # the sign's window\n\n  --fullscreen\t--present=surface\n#--quickshow\n");
  struct Case {
    Words arguments;
    Words expanded;
  };
  // The words go in at the position of --options, which decides who wins: a --scale 2 before it is
  // overridden by the file's 3, a --scale 5 after it overrides the file. A missing file adds
  // nothing and is no error, and after -- the word --options is left alone.
  const Case cases[] = {
      {{"--options", file}, {"--scale", "3", "--fullscreen", "--present=surface"}},
      {{"--scale", "2", "--options=" + file},
       {"--scale", "2", "--scale", "3", "--fullscreen", "--present=surface"}},
      {{"--options", file, "--scale", "5"},
       {"--scale", "3", "--fullscreen", "--present=surface", "--scale", "5"}},
      {{"--folder", "x", "--options", (folder.path() / "missing").string()}, {"--folder", "x"}},
      {{"--optionsx"}, {"--optionsx"}},  // not the option: left for the parser to refuse
      {{"--scale", "2", "--", "--options", file}, {"--scale", "2", "--", "--options", file}},
  };
  for (const Case& c : cases) {
    const ExpandedArguments result = expand_options_files(c.arguments);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.arguments, c.expanded);
  }
}

TEST_F(OptionsFile, EachWordKeepsTheFileAndLineItCameFrom) {
  write("\xEF\xBB\xBF# this sign\n--rotate 90\n\n--folder \"/srv/sign folder\"\n");
  const ExpandedArguments result = expand_options_files(Words{"--fullscreen", "--options", file});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.arguments,
            (Words{"--fullscreen", "--rotate", "90", "--folder", "/srv/sign folder"}));
  ASSERT_EQ(result.places.size(), 5u);
  EXPECT_EQ(place_text(result.places[0]), "");
  EXPECT_EQ(place_text(result.places[2]), file + " line 2: ");
  EXPECT_EQ(place_text(result.places[4]), file + " line 4: ");
}

TEST_F(OptionsFile, AMissingNameAnUnreadableFileOrANestedFileIsAnError) {
  struct Case {
    Words arguments;
    std::string named;  // what the error mentions
  };
  write("--fullscreen\n--options other\n");
  const std::string open_quote = (folder.path() / "quote").string();
  std::ofstream(open_quote) << "--folder \"/srv/sign\n";
  const std::string ends = (folder.path() / "ends").string();
  std::ofstream(ends) << "# no more options after this one\n--\n";
  // Unlike a missing file, a folder given as the options file is an error. A -- inside a file is
  // refused too.
  const Case cases[] = {
      {{"--options"}, "--options"},
      {{"--options="}, "--options"},
      {{"--options", folder.path().string()}, folder.path().string()},  // a folder
      {{"--options", file}, file + " line 2: an options file cannot name another"},
      {{"--options", open_quote}, open_quote + " line 1: a \" quote is not closed"},
      {{"--options", ends}, ends + " line 2: an options file cannot end the options"},
  };
  for (const Case& c : cases) {
    const ExpandedArguments result = expand_options_files(c.arguments);
    // The texts searched for are never empty, so an empty error fails here as well.
    EXPECT_NE(result.error.find(c.named), std::string::npos) << result.error;
  }
}

TEST(HomePath, ATildeAtTheStartIsTheHomeFolder) {
  const char* saved = getenv("HOME");
  // Copied before setenv runs, since the pointer from getenv may not stay valid once the variable
  // changes.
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
  // Without HOME there is nothing to put in place of the tilde, so the path comes back unchanged.
  unsetenv("HOME");
  EXPECT_EQ(home_path("~/msgshow").string(), "~/msgshow");
  // The checks above are EXPECT, which carries on after a failure, so this line is still reached.
  // If HOME was not set at the start, it stays unset.
  if (saved) setenv("HOME", old_home.c_str(), 1);
}

}  // namespace
}  // namespace msgshow
