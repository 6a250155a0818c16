// The options file reader: any bytes give words, each on a line of the text,
// or an error on one of its lines; and the words, quoted again on one line,
// read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "shell/options_file.h"

namespace {

using namespace msgshow;

void check(bool ok) {
  if (!ok) std::abort();
}

// A word in '...', a quote in it as '\'' (closed, escaped, opened again).
std::string quoted(std::string_view word) {
  std::string text = "'";
  for (char c : word) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return text + "'";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const OptionWords read = option_words(text);
  int lines = 1;
  for (char c : text) lines += c == '\n' ? 1 : 0;
  check(read.words.size() == read.lines.size());
  int last_line = 1;
  for (int line : read.lines) {
    check(line >= last_line && line <= lines);
    last_line = line;
  }
  if (!read.error.empty()) {
    check(read.error_line >= last_line && read.error_line <= lines);
    return 0;
  }
  std::string again;
  for (const std::string& word : read.words) {
    check(word.find('\n') == std::string::npos);
    again += quoted(word) + ' ';
  }
  const OptionWords reread = option_words(again);
  check(reread.error.empty() && reread.words == read.words);
  return 0;
}
