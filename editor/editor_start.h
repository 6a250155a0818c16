#pragma once

#include <string_view>

#include "shell/program.h"

namespace msgshow {

// The command line that paints the editor's art for a new message.
inline constexpr std::string_view new_message_art_command = "create32.EXE /W00 /VGA /DIS";
// The command line that paints the editor's art for a message being changed.
inline constexpr std::string_view changed_message_art_command = "change32.exe /W00 /VGA /DIS";

// Clears the screen and paints the editor's art: a changed message's while
// editing_existing, else a new message's.
void paint_editor_art(Program& program);

// The start that a new message and a loaded one share, on the art already
// painted: the colours, Line 1, every master-format flag set and the master
// format's working copies.
void begin_editing(Program& program);

// Copies screen colour, text colour, justify and speed of the master format into
// the editor's working copies, each clamped into its range so that a damaged
// master format still indexes every name table safely.
void take_master_working_copies(Program& program);

}  // namespace msgshow
