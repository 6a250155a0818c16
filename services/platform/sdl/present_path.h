#pragma once

#include <string_view>

// How frames reach the window, chosen by what the machine has.
namespace msgshow {

enum class PresentPath {
  renderer,        // a streaming texture drawn by SDL's accelerated renderer
  window_surface,  // the program scales into the window's own pixels (under
                   // Wayland, shared-memory buffers of its own window)
};

// What the choice looks at.
struct GraphicsMachine {
  bool render_device = false;    // the kernel offers a graphics device (/dev/dri)
  bool software_forced = false;  // OpenGL is told to draw in software
  bool surface_driver = false;   // the video driver draws off screen or nowhere
};

// The renderer where a graphics device can draw for us, the window surface
// otherwise: a renderer without a graphics device draws on the processor at
// many times the cost of the program's own scaling.
PresentPath choose_present_path(const GraphicsMachine& machine);

// Whether an OpenGL renderer string names a software rasteriser (llvmpipe,
// softpipe, swrast and the like), that is, no graphics device after all.
bool is_software_rasteriser(std::string_view gl_renderer);

}  // namespace msgshow
