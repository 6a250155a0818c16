#pragma once

// Looking at the program's window from another X client. Include it last:
// Xlib's macros (None, Bool, Status) would change what other headers say.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <optional>

namespace msgshow {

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

}  // namespace msgshow
