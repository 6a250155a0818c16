/*
 * Probes the compositor over a short-lived connection of its own, with the registry listener
 * noting whether a seat is announced.
 */
#include "services/platform/sdl/wayland_seat.h"

#include <wayland-client.h>

#include <cstring>

namespace msgshow::sdl {
namespace {

// `data` is the address of the `seat` flag in probe_wayland_seat, which outlives the registry.
void on_global(void* data, wl_registry*, uint32_t, const char* interface, uint32_t) {
  if (std::strcmp(interface, wl_seat_interface.name) == 0) *static_cast<bool*>(data) = true;
}

// libwayland aborts on an event whose handler is null, so this one must exist though it does
// nothing.
void on_global_remove(void*, wl_registry*, uint32_t) {}

constexpr wl_registry_listener registry_listener = {on_global, on_global_remove};

}  // namespace

WaylandSeat probe_wayland_seat() {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return WaylandSeat::unreachable;
  bool seat = false;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &registry_listener, &seat);
  // One round trip: the compositor sends every global before it answers.
  const bool answered = wl_display_roundtrip(display) >= 0;
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  // Without an answer the globals may not have arrived, so an unset flag does not prove the seat
  // missing.
  if (!answered) return WaylandSeat::unreachable;
  return seat ? WaylandSeat::offered : WaylandSeat::missing;
}

}  // namespace msgshow::sdl
