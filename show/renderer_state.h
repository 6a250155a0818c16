#pragma once

namespace msgshow {

// Where the message renderer is on the screen.
struct RendererState {
  int pen_y = 0;
  int pen_x = 0;
  int top_active = 0;
  int top_height = 0;
  int bottom_active = 0;
  int bottom_height = 0;
  int bottom_just_drawn = 0;
  int blink_pending = 0;
  int blink_y = 0;
  int blink_slot = 0;
  int blink_phase = 0;  // carries over from pause to pause and message to message
};

}  // namespace msgshow
