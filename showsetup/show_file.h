#pragma once

#include <string>
#include <string_view>

#include "show/show_settings.h"

namespace msgshow {

// The saved show, the "QuickShow".
inline constexpr std::string_view show_file_name = "fileco32.dat";
inline constexpr int max_show_names = 355;

// The show file's lines for the settings: nine numbers, the reserved text and
// the names as held, each ended by CR LF.
std::string encode_show_file(const ShowSettings& show);

// Takes the nine numbers, the reserved text and the names from the show file
// into `show` (names without their blanks). Throws DiskError, leaving `show`
// as it was, when the file ends early or holds a show that cannot run: no
// names, more than the table holds, or a name that is not a message name.
void decode_show_file(std::string_view bytes, ShowSettings& show);

}  // namespace msgshow
