#pragma once

#include <span>
#include <string>
#include <vector>

namespace msgshow {

// The arguments with every `--options FILE` (or --options=FILE) replaced by the
// options written in FILE, in its place, so that options after it win over the
// file's and the file's win over those before it. FILE holds words separated by
// blanks and line ends; '#' starts a comment that runs to the line end. A FILE
// that does not exist adds nothing, so a launcher can name it before anyone has
// written it.
struct ExpandedArguments {
  std::vector<std::string> arguments;
  std::string error;  // what was wrong; the arguments are then of no use
};
ExpandedArguments expand_options_files(std::span<const std::string> arguments);

}  // namespace msgshow
