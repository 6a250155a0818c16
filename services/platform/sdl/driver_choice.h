#pragma once

#include <span>
#include <string>
#include <string_view>

// Which of SDL's drivers to try, so that a machine without a display or a sound
// card fails quietly instead of falling back to a driver that shows nothing.
namespace msgshow {

// The displays the environment names, and what the Wayland one offers.
struct DisplaysFound {
  bool x11 = false;              // DISPLAY is set
  bool wayland = false;          // WAYLAND_DISPLAY is set
  bool wayland_seat = false;     // and its compositor answers and offers a seat
  bool wayland_answers = false;  // its compositor answers at all
};

// The video drivers to try, as a comma-separated list: wayland first where its
// compositor offers a seat (its windows present without OpenGL), then the
// others in the given order; x11 only with an X display, and none of the
// drivers that draw nowhere. Empty when none is left, and where the Wayland
// display is unusable without an X display beside it.
std::string video_drivers_to_try(std::span<const std::string> available,
                                 const DisplaysFound& displays);

// The user's own choice of video drivers (comma-separated), less wayland
// where its compositor offers no seat, which SDL's Wayland driver cannot run
// without.
std::string chosen_video_drivers(std::string_view chosen, const DisplaysFound& displays);

// Why no window can be opened when no video driver is left to try, in one line.
std::string no_video_driver_text(const DisplaysFound& displays);

// The audio drivers to try, as a comma-separated list: the ones that talk to
// the sound card directly (alsa, and sndio, which falls back to it) only when
// the machine has one, and none of the drivers that play nowhere.
std::string audio_drivers_to_try(std::span<const std::string> available, bool sound_card);

}  // namespace msgshow
