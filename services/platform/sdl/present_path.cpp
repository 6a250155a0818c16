/*
 * Picks SDL's renderer or the window's own pixels from three machine flags, and spots software
 * OpenGL by searching its renderer string.
 */
#include "services/platform/sdl/present_path.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace msgshow {

PresentPath choose_present_path(const GraphicsMachine& machine) {
  if (machine.surface_driver || machine.software_forced || !machine.render_device) {
    return PresentPath::window_surface;
  }
  return PresentPath::renderer;
}

bool is_software_rasteriser(std::string_view gl_renderer) {
  std::string lower(gl_renderer);
  // std::tolower is undefined for negative values, so each byte goes in as unsigned char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (std::string_view name : {"llvmpipe", "softpipe", "swrast", "software", "swiftshader"}) {
    if (lower.find(name) != std::string::npos) return true;
  }
  return false;
}

}  // namespace msgshow
