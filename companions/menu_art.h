#pragma once

#include "services/drawing/geometry.h"
#include "services/drawing/screen.h"

namespace msgshow {

// The four menu buttons, top to bottom: show messages, change a message,
// create a message, exit.
inline constexpr Rect menu_button_areas[4] = {
    {195, 239, 436, 265},
    {195, 266, 436, 292},
    {195, 293, 436, 318},
    {195, 320, 436, 346},
};

// Paints the main-menu art: the background, the room for the logo and the four
// buttons, and a line telling which keys work.
void paint_menu_art(Screen& screen);

}  // namespace msgshow
