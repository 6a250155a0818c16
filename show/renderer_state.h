#pragma once

namespace msgshow {

// Where the message renderer is on the screen.
struct RendererState {
  int pen_y = 0;
  int pen_x = 0;
  bool top_active = false;
  int top_height = 0;  // the top-pinned line's height in Normal bands; 0 without one
  bool bottom_active = false;
  int bottom_height = 0;  // the same for the bottom-pinned line
  bool bottom_just_drawn = false;
  bool blink_pending = false;
  int blink_y = 0;
  int blink_slot = 0;
  bool blink_phase = false;  // carries over from pause to pause and message to message
};

}  // namespace msgshow
