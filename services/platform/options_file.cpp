#include "services/platform/options_file.h"

#include <fstream>
#include <sstream>
#include <string_view>
#include <system_error>

#include "services/home_path.h"

namespace msgshow {
namespace {

constexpr std::string_view options_option = "--options";

// The words of an options file, or nothing when the file is missing; false
// when it exists but cannot be read.
bool read_option_words(const std::filesystem::path& file, std::vector<std::string>& words) {
  std::error_code error;
  if (!std::filesystem::exists(file, error) && !error) return true;
  if (std::filesystem::is_directory(file, error)) return false;
  std::ifstream in(file);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream parts(line.substr(0, line.find('#')));
    for (std::string word; parts >> word;) words.push_back(word);
  }
  return !in.bad();
}

bool is_options_argument(std::string_view argument) {
  return argument == options_option || (argument.starts_with(options_option) &&
                                        argument.substr(options_option.size()).starts_with('='));
}

}  // namespace

ExpandedArguments expand_options_files(std::span<const std::string> arguments) {
  ExpandedArguments result;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!is_options_argument(argument)) {
      result.arguments.push_back(arguments[i]);
      continue;
    }
    std::string_view value;
    if (argument != options_option) {
      value = argument.substr(options_option.size() + 1);
    } else if (i + 1 < arguments.size()) {
      value = arguments[++i];
    }
    if (value.empty()) return {{}, "--options needs a file"};
    const std::filesystem::path file = home_path(value);
    std::vector<std::string> words;
    if (!read_option_words(file, words)) return {{}, "cannot read " + file.string()};
    for (const std::string& word : words) {
      if (is_options_argument(word)) {
        return {{}, file.string() + ": an options file cannot name another"};
      }
      result.arguments.push_back(word);
    }
  }
  return result;
}

}  // namespace msgshow
