#pragma once

#include <string>
#include <string_view>

#include "services/files/files.h"
#include "show/show_settings.h"

namespace msgshow {

// The saved show, the "QuickShow".
inline constexpr std::string_view show_file_name = "fileco32.dat";
inline constexpr int max_show_names = 355;

// The size of the largest show file there can be: eight numbers of a blank or
// minus sign, up to five digits and a blank; the number of names (at most
// three digits); the empty reserved line; 355 names of 8 characters. Each line
// is ended by CR LF.
inline constexpr size_t largest_show_file_bytes =
    8 * (1 + 5 + 1 + 2) + (1 + 3 + 1 + 2) + 2 + max_show_names * (8 + 2);

// The numbers the show file holds for the options (0 for an option not
// chosen), and the options they stand for as the show rules read them: an
// order other than 0 and 1 is alphabetical, a length other than 1 to 3 none
// (a show that never ends, as a continuous one), and an effect number without
// an effect no effect (no interval).
int show_order_number(std::optional<ShowOrder> order);
std::optional<ShowOrder> show_order_from_number(int number);
int show_length_number(std::optional<ShowLength> length);
std::optional<ShowLength> show_length_from_number(int number);
int effect_number(IntervalEffect effect);
IntervalEffect effect_from_number(int number);

// The show file's lines for the settings: nine numbers, the reserved text and
// the names as held, each ended by CR LF.
std::string encode_show_file(const ShowSettings& show);

// Takes the nine numbers, the reserved text and the names from the show file
// into `show` (names without their blanks). Throws DiskError, leaving `show`
// as it was, when the file ends early or inside its last name (a cut file) or
// holds a show that cannot run: no names, more than the table holds, or a
// name that is not a message name. Anything after the last name is ignored.
void decode_show_file(std::string_view bytes, ShowSettings& show);

// The bytes of a show file of the working directory; a file larger than the
// largest show file is refused unread. Throws DiskError as read_file does.
std::string read_show_file(FileLayer& files, std::string_view name = show_file_name);

// Reads a show file and takes its show into `show` as decode_show_file does;
// returns its bytes. Every DiskError names the file.
std::string read_named_show(FileLayer& files, std::string_view name, ShowSettings& show);

}  // namespace msgshow
