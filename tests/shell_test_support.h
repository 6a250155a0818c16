#pragma once

#include <memory>
#include <string_view>

#include "companions/menu_art.h"
#include "services/drawing/drawing.h"
#include "services/drawing/geometry.h"
#include "services/drawing/screen.h"
#include "tests/scenario.h"

namespace msgshow {

// A working folder with a readable configuration.
inline FileList with_configuration(std::string_view password = "none") {
  return {{"config32.dat", config_file(2, 4, 11, 1, 1, password)}};
}

// The menu art as the background program paints it, on a screen of its own.
inline std::unique_ptr<Screen> painted_menu_art() {
  auto screen = std::make_unique<Screen>();
  set_graphics_mode(*screen);
  paint_menu_art(*screen);
  return screen;
}

// True when every pixel of the area is `transform` of the same pixel of `reference`.
template <class Transform>
bool area_matches(const Screen& shown, const Screen& reference, Rect area, Transform transform) {
  for (int y = area.y1; y <= area.y2; ++y) {
    for (int x = area.x1; x <= area.x2; ++x) {
      if (shown.pixel(x, y) != transform(reference.pixel(x, y))) return false;
    }
  }
  return true;
}

inline bool area_as_painted(const Screen& shown, const Screen& reference, Rect area) {
  return area_matches(shown, reference, area, [](int c) { return c; });
}

inline bool area_inverted(const Screen& shown, const Screen& reference, Rect area) {
  return area_matches(shown, reference, area, [](int c) { return 15 - c; });
}

}  // namespace msgshow
