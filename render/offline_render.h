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

// Draws the loaded message as render_message does up to the CLEAR SCREEN
// markers that end it, if any, so the screen holds the message's last picture
// rather than the cleared screen. PAUSE markers and empty lines beside those
// markers change nothing: "HELLO, PAUSE, CLEAR" and "HELLO, CLEAR, PAUSE" both
// leave HELLO.
void render_message_picture(Program& program);

// Reads a show file of the working folder into the show settings and checks
// that every message it names can be shown. Throws DiskError when not.
void load_show_to_render(Program& program, std::string_view file_name);

// Runs the loaded show once through its messages, in list order, each followed
// by its interval, from the show's start to the moment it would draw its first
// message again. Each interval's effect draws for at most `effect_seconds`;
// the interval then holds its picture to its end. Throws DiskError when a
// message fails on the way.
void render_show_pass(Program& program, double effect_seconds);

}  // namespace msgshow
