/*
 * Expands the options files named on the command line into one flat argument list that remembers
 * where each argument came from. For each file, expand_options_files reads the whole text, has
 * option_words split it line by line into words, and puts those words where the option stood.
 * Faults travel back as text in an error field, and the first one ends the expansion without any
 * arguments.
 */
#include "shell/options_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "services/command_line_options.h"
#include "services/files/home_path.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

constexpr std::string_view options_option = "--options";

// The line feed is not listed because option_words has already cut the text at it.
bool is_blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// Adds the words of one line (without its line end) to `words`; the fault
// that stops the line, if any.
std::optional<std::string> add_line_words(std::string_view line, int number, OptionWords& words) {
  size_t i = 0;
  while (true) {
    while (i < line.size() && is_blank(line[i])) ++i;
    // A # counts only here, at the start of a word: a#b stays one word, and \#b gives the word #b.
    if (i == line.size() || line[i] == '#') return std::nullopt;
    std::string word;
    while (i < line.size() && !is_blank(line[i])) {
      const char c = line[i++];
      if (c == '\\') {
        if (i == line.size()) return "a \\ at the end of the line escapes nothing";
        word += line[i++];
      } else if (c == '"' || c == '\'') {
        // Quoted text joins whatever touches it, so a"b c"d gives the single word ab cd, and ""
        // alone gives an empty word.
        while (i < line.size() && line[i] != c) {
          if (c == '"' && line[i] == '\\' && i + 1 < line.size()) ++i;
          word += line[i++];
        }
        if (i == line.size()) return std::string("a ") + c + " quote is not closed on its line";
        ++i;
      } else {
        word += c;
      }
    }
    // Both lists grow together, so words[k] always has its line in lines[k]; expand_options_files
    // relies on that.
    words.words.push_back(std::move(word));
    words.lines.push_back(number);
  }
}

// The text of an options file: nothing when it does not exist; the reason it
// cannot be read otherwise.
struct FileText {
  std::string text;
  std::string error;
};

FileText read_options_text(const std::filesystem::path& file) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // Text and error both empty means no words and no fault. Other status failures go on to the open
  // below, which gives the reason.
  if (status.type() == std::filesystem::file_type::not_found) return {};
  if (std::filesystem::is_directory(status)) return {{}, "it is a folder"};
  std::ifstream in(file, std::ios::binary);
  if (!in) return {{}, std::strerror(errno)};
  FileText read{{std::istreambuf_iterator<char>(in), {}}, {}};
  if (in.bad()) read.error = "a read failed";
  return read;
}

}  // namespace

std::string place_text(const ArgumentPlace& place) {
  if (place.file.empty()) return {};
  return place.file + " line " + std::to_string(place.line) + ": ";
}

OptionWords option_words(std::string_view text) {
  text = without_byte_order_mark(text);
  OptionWords result;
  for (int number = 1; !text.empty(); ++number) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without this, a backslash before CR LF would escape the CR instead of being reported as
    // escaping nothing.
    if (line.ends_with('\r')) line.remove_suffix(1);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (auto fault = add_line_words(line, number, result)) {
      result.error = std::move(*fault);
      result.error_line = number;
      return result;
    }
  }
  return result;
}

ExpandedArguments expand_options_files(std::span<const std::string> arguments) {
  ExpandedArguments result;
  const auto add = [&result](std::string word, ArgumentPlace place) {
    result.arguments.push_back(std::move(word));
    result.places.push_back(std::move(place));
  };
  for (size_t i = 0; i < arguments.size(); ++i) {
    // The -- itself is copied too, and the inner loop uses up i, so a later --options stays a
    // plain argument.
    if (arguments[i] == end_of_options) {
      for (; i < arguments.size(); ++i) add(arguments[i], {});
      break;
    }
    if (!is_option(arguments[i], options_option)) {
      add(arguments[i], {});
      continue;
    }
    const std::string named(option_value(arguments, i, options_option).value_or(""));
    // A missing value and an empty one, as in --options=, end up here alike.
    if (named.empty()) return {{}, {}, "--options needs a file"};
    const FileText read = read_options_text(home_path(named));
    if (!read.error.empty()) return {{}, {}, "cannot read " + named + ": " + read.error};
    const OptionWords words = option_words(read.text);
    if (!words.error.empty()) return {{}, {}, place_text({named, words.error_line}) + words.error};
    for (size_t k = 0; k < words.words.size(); ++k) {
      const ArgumentPlace place{named, words.lines[k]};
      if (is_option(words.words[k], options_option))
        return {{}, {}, place_text(place) + "an options file cannot name another"};
      // Quotes are gone by now, so a quoted "--" is refused like a bare one.
      if (words.words[k] == end_of_options)
        return {{}, {}, place_text(place) + "an options file cannot end the options (--)"};
      add(words.words[k], place);
    }
  }
  return result;
}

}  // namespace msgshow
