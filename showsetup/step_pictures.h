#pragma once

#include "shell/program.h"
#include "showsetup/picture_lists.h"

namespace msgshow {

// Draws the first `count` pictures of the list by exclusive-or, one buffer at a
// time. A picture file that is missing or damaged is skipped: the screen's
// values and keys work without it.
void draw_step_pictures(Program& program, const PictureList& list, int count);

// Clears the area the list's screen owns to black, then draws its pictures.
void show_step_pictures(Program& program, const PictureList& list, int count);

}  // namespace msgshow
