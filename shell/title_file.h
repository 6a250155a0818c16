#pragma once

#include <string>
#include <string_view>

#include "services/drawing/screen.h"
#include "services/files/files.h"

namespace msgshow {

inline constexpr std::string_view title_file = "titleshw.tx1";
inline constexpr int title_screen_lines = 73;  // lines 1 to 73; the exit screen is 74 to 139
inline constexpr int exit_screen_lines = 66;

// One line of the title file: where and in which text-screen colour its text goes.
struct TitleLine {
  int colour = 0;  // 0 to 31; 16 to 31 blink
  int row = 0;     // 1 to 25
  int column = 0;  // 1 to 80
  std::string text;
};

// Splits a line into its two-character colour, row and column fields and its
// text (at most 80 characters). Throws DiskError when a value is out of range.
TitleLine parse_title_line(std::string_view line);

// The title file's lines in order.
class TitleFile {
 public:
  // Reads the whole file (from the data folder when it is not in the working
  // folder); throws DiskError when it cannot.
  explicit TitleFile(FileLayer& files);
  // Reads and drops the next `count` lines.
  void skip_lines(int count);
  // Shows the next `count` lines on the text screen; throws DiskError when the
  // file ends first or a line is out of range.
  void show_lines(Screen& screen, int count);

 private:
  std::string next_line();

  LineReader reader_;
  int line_number_ = 0;
};

}  // namespace msgshow
