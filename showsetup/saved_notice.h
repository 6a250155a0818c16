#pragma once

#include <string_view>

#include "shell/program.h"

namespace msgshow {

// The notice after the summary saved the show: the label (" QuickShow ", or
// the show's name between blanks) and "Information Saved! " at row 29, the
// tune, a pause of 2000 delay units, and the row blanked again.
void announce_saved_show(Program& program, std::string_view label);

}  // namespace msgshow
