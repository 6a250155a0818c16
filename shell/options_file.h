#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace msgshow {

// Where an argument came from: the command line itself, or a line of an
// options file.
struct ArgumentPlace {
  std::string file;  // the options file as --options names it; empty for the command line
  int line = 0;      // counted from 1
};

// "FILE line N: " for a word of an options file; nothing for the command line.
std::string place_text(const ArgumentPlace& place);

// The words of an options file's text, each with its line. Words are
// separated by blanks and line ends; "..." and '...' quote blanks and the
// other quote into a word, a backslash takes the next character as it is
// (inside "..." too; inside '...' it is a backslash), and nothing else is
// expanded. A word that starts with # begins a comment to the end of its line.
// A byte order mark at the start is skipped, CR LF line ends are line ends.
struct OptionWords {
  std::vector<std::string> words;
  std::vector<int> lines;  // the line of each word, counted from 1
  std::string error;       // a quote left open or a backslash at a line end
  int error_line = 0;
};
OptionWords option_words(std::string_view text);

// The arguments with every `--options FILE` (or --options=FILE) replaced by the
// words of FILE, in its place, so that options after it win over the file's
// and the file's win over those before it; `--` ends the options, and what
// follows it is left as it is. A FILE that does not exist adds nothing, so a
// launcher can name it before anyone has written it.
struct ExpandedArguments {
  std::vector<std::string> arguments;
  std::vector<ArgumentPlace> places;  // where each argument came from
  std::string error;  // what was wrong, with its file and line; the arguments are then of no use
};
ExpandedArguments expand_options_files(std::span<const std::string> arguments);

}  // namespace msgshow
