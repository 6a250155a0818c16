// Writes titleshw.tx1, the title and exit screens, from its readable source.
// Source lines: "[title]" and "[exit]" start the two screens; every other line
// that is neither empty nor a "#" comment is "colour row column|text" with the
// text in UTF-8. Output lines: colour, row and column as two-character fields,
// then the text in code page 437, each line ending in CR LF.
//
// usage: make_title SOURCE OUTPUT

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "services/text/cp437.h"

namespace {

constexpr int title_lines = 73;
constexpr int exit_lines = 66;

int fail(int line_number, const std::string& what) {
  std::fprintf(stderr, "make_title: line %d: %s\n", line_number, what.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: make_title SOURCE OUTPUT\n");
    return 2;
  }
  std::ifstream source(argv[1]);
  if (!source) return fail(0, std::string("cannot read ") + argv[1]);

  std::string output;
  int counts[2] = {0, 0};
  int screen = -1;  // 0 title, 1 exit
  std::string line;
  for (int number = 1; std::getline(source, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    if (line == "[title]" || line == "[exit]") {
      const int next = line == "[title]" ? 0 : 1;
      if (next != screen + 1)
        return fail(number, "the title screen must come first, then the exit screen");
      screen = next;
      continue;
    }
    if (screen < 0) return fail(number, "a line before [title]");
    const size_t bar = line.find('|');
    if (bar == std::string::npos) return fail(number, "no | before the text");
    std::istringstream fields(line.substr(0, bar));
    int colour = -1, row = -1, column = -1;
    if (!(fields >> colour >> row >> column))
      return fail(number, "colour, row and column expected");
    if (colour < 0 || colour > 31) return fail(number, "colour out of range");
    if (row < 1 || row > 25) return fail(number, "row out of range");
    if (column < 1 || column > 80) return fail(number, "column out of range");
    const std::string_view text = std::string_view(line).substr(bar + 1);
    const std::string code_page = msgshow::cp437_from_utf8(text);
    if (msgshow::utf8_from_cp437(code_page) != text) {
      return fail(number, "a character that code page 437 does not have");
    }
    if (column + static_cast<int>(code_page.size()) - 1 > 80) {
      return fail(number, "the text runs past column 80");
    }
    char head[7];
    std::snprintf(head, sizeof head, "%2d%2d%2d", colour, row, column);
    output += head + code_page + "\r\n";
    ++counts[screen];
  }
  if (counts[0] != title_lines || counts[1] != exit_lines) {
    std::fprintf(stderr, "make_title: %d title and %d exit lines; %d and %d wanted\n", counts[0],
                 counts[1], title_lines, exit_lines);
    return 1;
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out << output;
  if (!out) return fail(0, std::string("cannot write ") + argv[2]);
  return 0;
}
