#pragma once

// The real program in a window of a private X server: free display names, the
// program's top-level windows and the colour they show, for the tests that
// run the binary itself.

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/child_process.h"

// Last: Xlib's macros (None, Bool, Status) would change what the headers above say.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "tests/x_windows.h"

namespace msgshow::program_in_x {

// The name of a display whose number, from `first` on, no X server has taken.
inline std::string free_display(int first) {
  int number = first;
  while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
  return ":" + std::to_string(number);
}

// Puts the windows side by side from the screen's left edge, `spacing`
// pixels apart, so none hides another's picture (Xvfb has no window manager
// to place them).
inline void place_side_by_side(Display* display, const std::vector<Window>& windows, int spacing) {
  for (size_t i = 0; i < windows.size(); ++i)
    XMoveWindow(display, windows[i], static_cast<int>(i) * spacing, 0);
  XSync(display, False);
}

// How the window's middle pixel shows the program's colours 1 (blue) and 2 (green).
inline constexpr unsigned long shown_blue = 0x0000AA;
inline constexpr unsigned long shown_green = 0x00AA00;

}  // namespace msgshow::program_in_x
