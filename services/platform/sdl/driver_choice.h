#pragma once

#include <span>
#include <string>

// Which of SDL's drivers to try, so that a machine without a display or a sound
// card fails quietly instead of falling back to a driver that shows nothing.
namespace msgshow {

// The video drivers to try, in the given order, as a comma-separated list:
// x11 only with an X display, wayland only with a Wayland display, and none
// of the drivers that draw nowhere. Empty when none is left.
std::string video_drivers_to_try(std::span<const std::string> available, bool x11_display,
                                 bool wayland_display);

// The audio drivers to try, as a comma-separated list: alsa only when the
// machine has a sound card, and none of the drivers that play nowhere.
std::string audio_drivers_to_try(std::span<const std::string> available, bool sound_card);

}  // namespace msgshow
