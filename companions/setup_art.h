#pragma once

#include "services/drawing/screen.h"

namespace msgshow {

// The background art of the show set-up screens: a heading band, the frames of
// the preview box and of the four-column message list, and the keys of Step 1.
// Everything lies where the screens draw nothing.
void paint_show_setup_art(Screen& screen);

}  // namespace msgshow
