#pragma once

#include <string>
#include <string_view>

#include "messages/document.h"

namespace msgshow {

// Computes the derived fields start_x, underline_end_x (while underline is 1),
// first_column and last_column from the line's text and justify, as the
// editor does when it draws a line's preview.
void compute_line_layout(std::string_view text, FormatRecord& format);

// The text re-aligned for a justify value as the editor stores it: left drops
// the pad characters in front, centre puts (32 - length) / 2 of them in front
// of the text without them, right puts 32 - length in front of the text as it is.
std::string aligned_line_text(std::string_view text, int justify);

// Re-aligns a line of text to a justify value as a change of the master format
// does: the characters from the first to the last that is not a pad (within the
// 32 positions) are kept and placed left, centred or right, and justify,
// first_column, last_column, start_x and (while underline is 1) underline_end_x
// are set for them. A text of pads only keeps no character.
void realign_line(std::string& text, FormatRecord& format, int justify);

}  // namespace msgshow
