#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "messages/document.h"
#include "services/drawing/geometry.h"
#include "shell/program.h"

namespace msgshow {

// Where and how a screen previews the first lines of a message.
struct PreviewLayout {
  int lines;                // lines 1 to this one are previewed, at most
  int first_row;            // the text row of line 1; each next line one row lower
  int column;               // the column every row starts in
  Rect area;                // filled black before the rows are drawn
  bool keys_while_reading;  // a waiting key abandons the reading too, not only the drawing
};

// Reads the first records of the listed message into the preview tables
// (created anew, one entry a line, line 1 first), and no more of its file,
// and draws them, each cut or padded
// to 32 characters in its own colours. A file that cannot be read (missing,
// damaged, too large) shows one line saying so instead, and the screen goes on.
// Looks for a waiting key before each row (and, if the layout says so, before
// each record read) and returns it, abandoning the rest; nothing when the
// preview is complete.
std::optional<std::string> show_preview(Program& program, const PreviewLayout& layout,
                                        std::string_view listed_name,
                                        std::vector<std::string>& preview_text,
                                        std::vector<FormatRecord>& preview_format);

}  // namespace msgshow
