/*
 * Expands options files in a single pass over the arguments, copying other arguments through and
 * putting a file's words where its option stood. The first problem ends the pass and returns a
 * message with an empty argument list.
 */
#include "services/platform/options_file.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "services/command_line_options.h"
#include "services/home_path.h"

namespace msgshow {
namespace {

constexpr std::string_view options_option = "--options";

// The words of an options file, or nothing when the file is missing; false
// when it exists but cannot be read.
bool read_option_words(const std::filesystem::path& file, std::vector<std::string>& words) {
  std::error_code error;
  // A lookup that fails for another reason sets the error and goes on to the open below, so it is
  // not taken for a missing file.
  if (!std::filesystem::exists(file, error) && !error) return true;
  if (std::filesystem::is_directory(file, error)) return false;
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // Without a '#', find gives npos and the whole line is kept. The cut also falls inside words,
    // so "a#b" yields "a".
    std::istringstream parts(line.substr(0, line.find('#')));
    for (std::string word; parts >> word;) words.push_back(word);
  }
  // The loop ends at end of file and on a read error alike; only the latter sets bad.
  return !in.bad();
}

}  // namespace

ExpandedArguments expand_options_files(std::span<const std::string> arguments) {
  ExpandedArguments result;
  for (size_t i = 0; i < arguments.size(); ++i) {
    if (!is_option(arguments[i], options_option)) {
      result.arguments.push_back(arguments[i]);
      continue;
    }
    const std::string_view value = option_value(arguments, i, options_option).value_or("");
    if (value.empty()) return {{}, "--options needs a file"};
    const std::filesystem::path file = home_path(value);
    std::vector<std::string> words;
    if (!read_option_words(file, words)) return {{}, "cannot read " + file.string()};
    for (const std::string& word : words) {
      if (is_option(word, options_option)) {
        return {{}, file.string() + ": an options file cannot name another"};
      }
      result.arguments.push_back(word);
    }
  }
  return result;
}

}  // namespace msgshow
