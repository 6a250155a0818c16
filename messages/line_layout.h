#pragma once

#include <string_view>

#include "messages/document.h"

namespace msgshow {

// Computes the derived fields start_x, underline_end_x (while underline is 1),
// first_column and last_column from the line's text and justify, as the
// editor does when it draws a line's preview.
void compute_line_layout(std::string_view text, FormatRecord& format);

}  // namespace msgshow
