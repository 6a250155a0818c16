#pragma once

#include <string_view>

#include "shell/program.h"

namespace msgshow {

// The command line of the companion that paints the set-up screens' art.
inline constexpr std::string_view show_setup_art_command = "vgasho32.EXE /W00 /VGA /DIS";

// Step 1 again from Step 2: art repainted, list, marks and window as they were.
[[noreturn]] void return_to_show_selection(Program& program);

// Step 2, the order of the messages.
[[noreturn]] void enter_show_order(Program& program);

// Step 3, the length of the show, and its time and count entries.
[[noreturn]] void enter_show_length(Program& program);
[[noreturn]] void enter_time_entry(Program& program);
[[noreturn]] void enter_count_entry(Program& program);

// Step 4, the pause between messages.
[[noreturn]] void enter_show_pause(Program& program);

// Step 5, the effect during the pause (straight on to Step 6 when there is no pause).
[[noreturn]] void enter_show_effect(Program& program);

}  // namespace msgshow
