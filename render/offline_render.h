#pragma once

#include <string_view>

#include "shell/program.h"

namespace msgshow {

// Reads a message file of the working folder (its name as it stands, NAME.M32)
// into the document and loads its font, as a show does before drawing it.
// Throws DiskError for what a show would refuse: a name that is not a message
// name, a missing or damaged file, a font that cannot be loaded.
void load_message_to_render(Program& program, std::string_view file_name);

// Draws the loaded message as a show does, on the graphics screen, and returns
// once its last slot has been handled.
void render_message(Program& program);

// Reads a show file of the working folder into the show settings and checks
// that every message it names can be shown. Throws DiskError when not.
void load_show_to_render(Program& program, std::string_view file_name);

// Runs the loaded show once through its messages, in list order, each followed
// by its interval, from the show's start to the moment it would draw its first
// message again. Throws DiskError when a message fails on the way.
void render_show_pass(Program& program);

}  // namespace msgshow
