/*
 * Both functions pass their list through one helper, which drops the silent drivers and then asks
 * a small rule about each remaining name. The order of the list is the order of preference in the
 * result, and no state is kept between calls.
 */
#include "services/platform/sdl/driver_choice.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace msgshow {
namespace {

// Drivers that work without showing or playing anything.
constexpr std::array<std::string_view, 4> silent_drivers = {"offscreen", "dummy", "evdev", "disk"};

bool is_silent(std::string_view driver) {
  return std::find(silent_drivers.begin(), silent_drivers.end(), driver) != silent_drivers.end();
}

template <typename Keep>
std::string joined(std::span<const std::string> available, Keep keep) {
  std::string list;
  for (const std::string& driver : available) {
    if (is_silent(driver) || !keep(driver)) continue;
    // The comma goes in ahead of a second or later name, so keeping x11 and wayland gives
    // "x11,wayland" and a list with nothing kept stays empty.
    if (!list.empty()) list += ',';
    list += driver;
  }
  return list;
}

}  // namespace

std::string video_drivers_to_try(std::span<const std::string> available, bool x11_display,
                                 bool wayland_display) {
  return joined(available, [&](std::string_view driver) {
    if (driver == "x11") return x11_display;
    if (driver == "wayland") return wayland_display;
    return true;
  });
}

std::string audio_drivers_to_try(std::span<const std::string> available, bool sound_card) {
  return joined(available, [&](std::string_view driver) { return driver != "alsa" || sound_card; });
}

}  // namespace msgshow
