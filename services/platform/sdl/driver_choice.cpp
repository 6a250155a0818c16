/*
 * Boils driver names down to comma-separated lists, and words the error for when no video driver
 * is left. Names are filtered as views into the caller's strings and copied only when the list is
 * joined, so the caller's strings must outlive just the call. What is known about displays and the
 * sound card comes in as arguments; nothing here looks at the environment or calls SDL.
 */
#include "services/platform/sdl/driver_choice.h"

#include <algorithm>
#include <array>
#include <vector>

namespace msgshow {
namespace {

// Drivers that work without showing or playing anything.
constexpr std::array<std::string_view, 4> silent_drivers = {"offscreen", "dummy", "evdev", "disk"};
constexpr std::string_view wayland_driver = "wayland";

bool is_silent(std::string_view driver) {
  return std::find(silent_drivers.begin(), silent_drivers.end(), driver) != silent_drivers.end();
}

std::string joined(const std::vector<std::string_view>& drivers) {
  std::string list;
  for (std::string_view driver : drivers) {
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

template <typename Keep>
std::vector<std::string_view> kept(std::span<const std::string> available, Keep keep) {
  std::vector<std::string_view> drivers;
  for (const std::string& driver : available)
    if (keep(driver)) drivers.push_back(driver);
  return drivers;
}

}  // namespace

std::string video_drivers_to_try(std::span<const std::string> available,
                                 const DisplaysFound& displays) {
  // A compositor that runs without a seat holds the console: nothing but X is left.
  if (displays.wayland && !displays.wayland_seat && !displays.x11) return {};
  std::vector<std::string_view> drivers = kept(available, [&](std::string_view driver) {
    if (is_silent(driver)) return false;
    if (driver == "x11") return displays.x11;
    if (driver == wayland_driver) return displays.wayland && displays.wayland_seat;
    return true;
  });
  // The partition is stable, so the other drivers keep their given order: "x11,wayland,kmsdrm"
  // becomes "wayland,x11,kmsdrm".
  std::stable_partition(drivers.begin(), drivers.end(),
                        [](std::string_view driver) { return driver == wayland_driver; });
  return joined(drivers);
}

std::string chosen_video_drivers(std::string_view chosen, const DisplaysFound& displays) {
  std::vector<std::string_view> drivers;
  while (!chosen.empty()) {
    const size_t comma = chosen.find(',');
    const std::string_view driver = chosen.substr(0, comma);
    // Without a comma `comma` is npos, and npos + 1 would wrap to 0 and give the same text again
    // for ever; emptying `chosen` ends the loop.
    chosen = comma == std::string_view::npos ? std::string_view{} : chosen.substr(comma + 1);
    // Skips the gaps that doubled, leading or trailing commas leave.
    if (driver.empty()) continue;
    if (driver == wayland_driver && !displays.wayland_seat) continue;
    drivers.push_back(driver);
  }
  return joined(drivers);
}

std::string no_video_driver_text(const DisplaysFound& displays) {
  const std::string start = "cannot open a window: ";
  // Asked before the seat, since a compositor that does not answer has no seat to report either
  // and would get the wrong reason.
  if (displays.wayland && !displays.wayland_answers) {
    return start + "no Wayland compositor answers on WAYLAND_DISPLAY" +
           (displays.x11 ? "" : ", and DISPLAY is not set for X");
  }
  if (displays.wayland && !displays.wayland_seat) {
    return start + "the Wayland compositor offers no seat (no keyboard or pointer)" +
           (displays.x11 ? "" : ", and DISPLAY is not set for X through Xwayland");
  }
  return start + "no display (DISPLAY is not set)";
}

std::string audio_drivers_to_try(std::span<const std::string> available, bool sound_card) {
  return joined(kept(available, [&](std::string_view driver) {
    // Without a sound card "alsa,pulseaudio,dummy" comes down to "pulseaudio", which does not need
    // a card of this machine.
    return !is_silent(driver) && (sound_card || (driver != "alsa" && driver != "sndio"));
  }));
}

}  // namespace msgshow
