#pragma once

// Reading the program's windows on an X server from a test. Include it last:
// Xlib's macros (None, Bool, Status) would change what headers after it say.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace msgshow {

// The top-level windows named "msgshow" on the display.
inline std::vector<Window> program_windows(Display* display) {
  std::vector<Window> found;
  Window root = DefaultRootWindow(display), parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, root, &root, &parent, &children, &count)) return found;
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    if (XFetchName(display, children[i], &name) && name != nullptr) {
      if (std::string(name) == "msgshow") found.push_back(children[i]);
      XFree(name);
    }
  }
  if (children != nullptr) XFree(children);
  return found;
}

// The colour of the window's middle pixel as 0xRRGGBB, if it can be read.
inline std::optional<unsigned long> middle_colour(Display* display, Window window) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return std::nullopt;
  XImage* image = XGetImage(display, window, attributes.width / 2, attributes.height / 2, 1, 1,
                            AllPlanes, ZPixmap);
  if (image == nullptr) return std::nullopt;
  const unsigned long pixel = XGetPixel(image, 0, 0) & 0xFFFFFF;
  XDestroyImage(image);
  return pixel;
}

// Requests on windows that come and go fail here too; a test reads them as
// "not found".
inline int ignore_x_error(Display*, XErrorEvent*) {
  return 0;
}

// The root window's pixels, as a screen shot (screen_shots.h) of its size.
template <typename Shot>
Shot x_root_shot(Display* display) {
  const int screen = DefaultScreen(display);
  const int width = DisplayWidth(display, screen);
  const int height = DisplayHeight(display, screen);
  Shot shot{width, height, {}};
  XImage* image =
      XGetImage(display, DefaultRootWindow(display), 0, 0, width, height, AllPlanes, ZPixmap);
  if (image == nullptr) return {};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      shot.pixels.push_back(static_cast<uint32_t>(XGetPixel(image, x, y) & 0xFFFFFF));
  XDestroyImage(image);
  return shot;
}

}  // namespace msgshow
