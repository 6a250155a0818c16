#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "services/platform/platform.h"
#include "services/platform/window_options.h"

namespace msgshow {

// Why no window could be opened (no display, no video driver). Thrown only by
// make_sdl_platform.
struct DisplayUnavailable {
  std::string message;
};

// The platform of the real program: a window titled "msgshow" that shows the
// attached screen, the keyboard, the clock and the sound card. Throws
// DisplayUnavailable when there is no display to open the window on.
std::unique_ptr<Platform> make_sdl_platform(const WindowOptions& options);

// The same platform for benchmarks: without a display its window is drawn
// off screen, so the measurements run on any machine.
std::unique_ptr<Platform> make_measuring_sdl_platform(const WindowOptions& options);

// Converts and shows the attached screen at once, changed or not; with
// `whole_window` it redraws the whole window as after a resize. For
// measuring; `platform` must come from make_sdl_platform.
void present_frame_now(Platform& platform, bool whole_window = false);

// Gives the window a new size in pixels, as a user dragging its frame would,
// centred on the display, so that one of the display's size covers it. For
// measuring; `platform` must come from make_sdl_platform.
void resize_window_now(Platform& platform, int width, int height);

// The frames the window has shown from polls and waits so far. For measuring;
// `platform` must come from make_sdl_platform.
int64_t frames_presented(const Platform& platform);

}  // namespace msgshow
