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

}  // namespace msgshow
