/*
 * Shows a picture in a Wayland toplevel through shared-memory buffers and turns the compositor's
 * messages into a queue of window events. Listeners run only while libwayland dispatches: they
 * store globals, sizes and keyboard state in the window and push events, which the caller takes in
 * one batch. A configure fixes the size and marks the picture dirty, and the next show draws it
 * and, where the picture has its own subsurface, commits the toplevel after it. Nothing is drawn
 * before the first configure, which opening waits for. Sleeping only reads from the connection;
 * the dispatch follows when events are read. A broken connection sets one flag that stops further
 * reading and sleeping.
 */
#include "services/platform/sdl/wayland_window.h"

#include <linux/input-event-codes.h>
#include <poll.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "services/platform/sdl/picture_geometry.h"
#include "services/platform/sdl/wayland_keys.h"
#include "wayland/idle-inhibit-unstable-v1.h"
#include "wayland/xdg-decoration-unstable-v1.h"
#include "wayland/xdg-shell.h"

namespace msgshow::sdl {
namespace {

using Clock = PacingClock;

constexpr const char* window_title = "msgshow";
// The protocol versions the window speaks.
constexpr uint32_t compositor_version = 4;  // damage in buffer pixels
constexpr uint32_t seat_version = 5;        // key repeat information
constexpr uint32_t wm_base_version = 1;
// The smallest window is half the picture's size each way.
constexpr int smallest_window_divisor = 2;

// Binding a higher version than the compositor offers is a protocol error, so the lower number
// wins: offered 6 and wanted 4 binds 4, offered 3 binds 3.
template <typename T>
T* bind(wl_registry* registry, uint32_t name, const wl_interface& interface, uint32_t offered,
        uint32_t wanted) {
  return static_cast<T*>(wl_registry_bind(registry, name, &interface, std::min(offered, wanted)));
}

}  // namespace

// The listeners of the compositor's events, each handing them to the window.
struct WaylandWindow::Listening {
  // `data` is the window given when the listener was added, so the window must stay at one address
  // while its connection lives.
  static WaylandWindow& of(void* data) { return *static_cast<WaylandWindow*>(data); }

  // Runs once for each global, in whatever order the compositor announces them. Globals not named
  // here are passed over, and those never announced leave their member null, which start() checks.
  static void global(void* data, wl_registry* registry, uint32_t name, const char* interface,
                     uint32_t version) {
    WaylandWindow& w = of(data);
    const std::string_view offered(interface);
    if (offered == wl_compositor_interface.name) {
      w.compositor_ =
          bind<wl_compositor>(registry, name, wl_compositor_interface, version, compositor_version);
    } else if (offered == wl_subcompositor_interface.name) {
      w.subcompositor_ =
          bind<wl_subcompositor>(registry, name, wl_subcompositor_interface, version, 1);
    } else if (offered == wl_shm_interface.name) {
      w.shm_ = bind<wl_shm>(registry, name, wl_shm_interface, version, 1);
    } else if (offered == xdg_wm_base_interface.name) {
      w.wm_base_ =
          bind<xdg_wm_base>(registry, name, xdg_wm_base_interface, version, wm_base_version);
      // Added at once because pings must be answered: a client that stays silent may be treated as
      // hung.
      xdg_wm_base_add_listener(w.wm_base_, &wm_base_listener, &w);
    } else if (offered == wl_seat_interface.name && w.seat_ == nullptr) {
      // Only the first seat is taken, so one keyboard and one pointer feed the window.
      w.seat_ = bind<wl_seat>(registry, name, wl_seat_interface, version, seat_version);
      wl_seat_add_listener(w.seat_, &seat_listener, &w);
    } else if (offered == wl_output_interface.name) {
      // All outputs are bound, since the refresh rate comes from the first that reports a current
      // mode.
      w.outputs_.push_back(bind<wl_output>(registry, name, wl_output_interface, version, 1));
      wl_output_add_listener(w.outputs_.back(), &output_listener, &w);
    } else if (offered == zxdg_decoration_manager_v1_interface.name) {
      w.decorations_ = bind<zxdg_decoration_manager_v1>(
          registry, name, zxdg_decoration_manager_v1_interface, version, 1);
    } else if (offered == zwp_idle_inhibit_manager_v1_interface.name) {
      w.inhibit_manager_ = bind<zwp_idle_inhibit_manager_v1>(
          registry, name, zwp_idle_inhibit_manager_v1_interface, version, 1);
    }
  }
  // A global that goes away changes nothing here; the proxy of an unplugged output stays in
  // outputs_ until the destructor.
  static void global_remove(void*, wl_registry*, uint32_t) {}
  static constexpr wl_registry_listener registry_listener = {global, global_remove};

  // Events without a use still need a function, as libwayland aborts when an event arrives for a
  // null listener entry.
  static void geometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                       const char*, int32_t) {}
  static void mode(void* data, wl_output*, uint32_t flags, int32_t, int32_t, int32_t refresh) {
    WaylandWindow& w = of(data);
    // Zero means that no rate is known yet. The first current mode with a rate is kept, and later
    // ones do not replace it.
    if ((flags & WL_OUTPUT_MODE_CURRENT) && w.refresh_millihertz_ == 0)
      w.refresh_millihertz_ = refresh;
  }
  // Sent only at versions above the one bound.
  static void done(void*, wl_output*) {}
  static void scale(void*, wl_output*, int32_t) {}
  static void name(void*, wl_output*, const char*) {}
  static void description(void*, wl_output*, const char*) {}
  static constexpr wl_output_listener output_listener = {geometry, mode, done,
                                                         scale,    name, description};

  static void ping(void*, xdg_wm_base* base, uint32_t serial) { xdg_wm_base_pong(base, serial); }
  static constexpr xdg_wm_base_listener wm_base_listener = {ping};

  // Ends a configure sequence: the toplevel's configure has come before it and filled the pending
  // values. The acknowledgement must go out before the commit that answers this configure, so it
  // is sent before anything is applied.
  static void surface_configure(void* data, xdg_surface* surface, uint32_t serial) {
    xdg_surface_ack_configure(surface, serial);
    of(data).apply_configure();
  }
  static constexpr xdg_surface_listener surface_listener = {surface_configure};

  // Only notes the proposed state; it takes effect in apply_configure(), when the xdg_surface's
  // configure closes the sequence. The full-screen flag starts at false because the list names
  // only the states that hold now.
  static void toplevel_configure(void* data, xdg_toplevel*, int32_t width, int32_t height,
                                 wl_array* states) {
    WaylandWindow& w = of(data);
    w.pending_width_ = width;
    w.pending_height_ = height;
    w.pending_fullscreen_ = false;
    const auto* state = static_cast<const uint32_t*>(states->data);
    // The array's size is in bytes: 8 bytes hold two states.
    for (size_t i = 0; i < states->size / sizeof(uint32_t); ++i)
      if (state[i] == XDG_TOPLEVEL_STATE_FULLSCREEN) w.pending_fullscreen_ = true;
  }
  static void toplevel_close(void* data, xdg_toplevel*) {
    // The window stays open; whoever reads the event decides whether to close.
    of(data).events_.push_back({WindowEvent::Kind::close_request, {}, {}});
  }
  // Sent only at versions above the one bound.
  static void bounds(void*, xdg_toplevel*, int32_t, int32_t) {}
  static void capabilities_of_wm(void*, xdg_toplevel*, wl_array*) {}
  static constexpr xdg_toplevel_listener toplevel_listener = {toplevel_configure, toplevel_close,
                                                              bounds, capabilities_of_wm};

  // The seat sends this again whenever a device comes or goes, so the null checks keep a second
  // keyboard or pointer from being made while one is held.
  static void capabilities(void* data, wl_seat* seat, uint32_t caps) {
    WaylandWindow& w = of(data);
    const bool keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
    if (keyboard && w.keyboard_ == nullptr) {
      w.keyboard_ = wl_seat_get_keyboard(seat);
      wl_keyboard_add_listener(w.keyboard_, &keyboard_listener, &w);
    } else if (!keyboard && w.keyboard_ != nullptr) {
      wl_keyboard_destroy(w.keyboard_);
      w.keyboard_ = nullptr;
      // The release of a held key can no longer arrive, so its repeat would otherwise never stop.
      w.repeating_.reset();
    }
    const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER;
    if (pointer && w.pointer_ == nullptr) {
      w.pointer_ = wl_seat_get_pointer(seat);
      wl_pointer_add_listener(w.pointer_, &pointer_listener, &w);
    } else if (!pointer && w.pointer_ != nullptr) {
      wl_pointer_destroy(w.pointer_);
      w.pointer_ = nullptr;
    }
  }
  static void seat_name(void*, wl_seat*, const char*) {}
  static constexpr wl_seat_listener seat_listener = {capabilities, seat_name};

  // The descriptor belongs to the client and is closed on each path. A keymap that cannot be
  // mapped or compiled leaves the earlier one in use.
  static void keymap(void* data, wl_keyboard*, uint32_t format, int32_t fd, uint32_t size) {
    WaylandWindow& w = of(data);
    if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
      close(fd);
      return;
    }
    void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    close(fd);
    if (text == MAP_FAILED) return;
    xkb_keymap* made =
        xkb_keymap_new_from_string(w.xkb_, static_cast<const char*>(text),
                                   XKB_KEYMAP_FORMAT_TEXT_V1, XKB_KEYMAP_COMPILE_NO_FLAGS);
    // The compiled keymap keeps no pointer into the text, so the mapping can go.
    munmap(text, size);
    if (made == nullptr) return;
    // Unreferencing null does nothing, which covers the first keymap. The new state starts with no
    // modifiers held, until the next modifiers event.
    xkb_state_unref(w.key_state_);
    xkb_keymap_unref(w.keymap_);
    w.keymap_ = made;
    w.key_state_ = xkb_state_new(made);
  }
  static void enter(void*, wl_keyboard*, uint32_t, wl_surface*, wl_array*) {}
  static void leave(void* data, wl_keyboard*, uint32_t, wl_surface*) {
    // Once focus is gone the release is not sent here, so the repeat ends now.
    of(data).repeating_.reset();
  }
  static void key(void* data, wl_keyboard*, uint32_t, uint32_t, uint32_t key, uint32_t state) {
    WaylandWindow& w = of(data);
    // The A key is 30 in evdev and 38 in XKB. All codes kept or passed on from here are XKB's.
    const uint32_t code = key + 8;  // evdev to XKB
    if (state == WL_KEYBOARD_KEY_STATE_PRESSED) {
      w.key_pressed(code, false);
      // A newly pressed key that repeats takes over from the one held. One that the keymap says
      // does not repeat, usually Shift and its like, leaves the earlier repeat running.
      if (w.keymap_ != nullptr && xkb_keymap_key_repeats(w.keymap_, code) && w.repeat_rate_ > 0) {
        w.repeating_ = code;
        w.next_repeat_ = Clock::now() + std::chrono::milliseconds(w.repeat_delay_ms_);
      }
    } else if (w.repeating_ == code) {
      // Only the release of the repeating key ends the repeat; letting go of another key does not.
      w.repeating_.reset();
    }
  }
  static void modifiers(void* data, wl_keyboard*, uint32_t, uint32_t depressed, uint32_t latched,
                        uint32_t locked, uint32_t group) {
    WaylandWindow& w = of(data);
    // The modifiers can arrive before any usable keymap, and then there is no state to update.
    if (w.key_state_ != nullptr)
      xkb_state_update_mask(w.key_state_, depressed, latched, locked, 0, 0, group);
  }
  static void repeat_info(void* data, wl_keyboard*, int32_t rate, int32_t delay) {
    WaylandWindow& w = of(data);
    // The rate is in keys a second and the delay in milliseconds. A rate of 0 means no repeating,
    // so key() then arms nothing. A seat too old to send this leaves the defaults of the members.
    w.repeat_rate_ = rate;
    w.repeat_delay_ms_ = delay;
  }
  static constexpr wl_keyboard_listener keyboard_listener = {keymap, enter,     leave,
                                                             key,    modifiers, repeat_info};

  static void pointer_enter(void* data, wl_pointer* pointer, uint32_t serial, wl_surface*,
                            wl_fixed_t, wl_fixed_t) {
    WaylandWindow& w = of(data);
    // Setting the cursor needs the serial of the latest enter; apply_configure() uses it when full
    // screen begins with the pointer already inside.
    w.pointer_serial_ = serial;
    // No pointer over a full-screen picture.
    if (w.fullscreen_) wl_pointer_set_cursor(pointer, serial, nullptr, 0, 0);
  }
  static void pointer_leave(void*, wl_pointer*, uint32_t, wl_surface*) {}
  static void motion(void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {}
  static void button(void*, wl_pointer*, uint32_t, uint32_t, uint32_t, uint32_t) {}
  static void axis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
  static void frame(void*, wl_pointer*) {}
  static void axis_source(void*, wl_pointer*, uint32_t) {}
  static void axis_stop(void*, wl_pointer*, uint32_t, uint32_t) {}
  static void axis_discrete(void*, wl_pointer*, uint32_t, int32_t) {}
  static void axis_value120(void*, wl_pointer*, uint32_t, int32_t) {}
  static constexpr wl_pointer_listener pointer_listener = {
      pointer_enter, pointer_leave, motion,    button,        axis,
      frame,         axis_source,   axis_stop, axis_discrete, axis_value120};
};

std::unique_ptr<WaylandWindow> WaylandWindow::open(const WindowOptions& options) {
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return nullptr;
  auto window = std::make_unique<WaylandWindow>(options);
  // start() stores the display before it can fail, so dropping the window here also disconnects.
  if (!window->start(display)) return nullptr;
  return window;
}

// Works out the size only and touches no connection. Width and height change places when the
// picture is turned sideways, and the scale is held within its limits first.
WaylandWindow::WaylandWindow(const WindowOptions& options) : options_(options) {
  const bool sideways = turns_sideways(options.rotation);
  const int scale = std::clamp(options.scale, min_window_scale, max_window_scale);
  windowed_width_ = (sideways ? screen_height : screen_width) * scale;
  windowed_height_ = (sideways ? screen_width : screen_height) * scale;
}

// Takes over the display even when it returns false. The destructor copes with a start that
// stopped at any step, as members not yet made are null.
bool WaylandWindow::start(wl_display* display) {
  display_ = display;
  xkb_ = xkb_context_new(XKB_CONTEXT_NO_FLAGS);
  registry_ = wl_display_get_registry(display_);
  wl_registry_add_listener(registry_, &Listening::registry_listener, this);
  // The globals, then what binding the seat brought (its capabilities).
  if (wl_display_roundtrip(display_) < 0 || wl_display_roundtrip(display_) < 0) return false;
  // The seat, subcompositor, decorations and idle inhibitor are optional: without them the window
  // still opens, with less.
  if (compositor_ == nullptr || shm_ == nullptr || wm_base_ == nullptr || xkb_ == nullptr)
    return false;

  surface_ = wl_compositor_create_surface(compositor_);
  xdg_surface_ = xdg_wm_base_get_xdg_surface(wm_base_, surface_);
  xdg_surface_add_listener(xdg_surface_, &Listening::surface_listener, this);
  toplevel_ = xdg_surface_get_toplevel(xdg_surface_);
  xdg_toplevel_add_listener(toplevel_, &Listening::toplevel_listener, this);
  xdg_toplevel_set_title(toplevel_, window_title);
  xdg_toplevel_set_app_id(toplevel_, window_title);
  xdg_toplevel_set_min_size(toplevel_, windowed_width_ / options_.scale / smallest_window_divisor,
                            windowed_height_ / options_.scale / smallest_window_divisor);
  if (decorations_ != nullptr) {
    // The decoration must be made before the toplevel has a buffer, or it is a protocol error.
    decoration_ = zxdg_decoration_manager_v1_get_toplevel_decoration(decorations_, toplevel_);
    zxdg_toplevel_decoration_v1_set_mode(decoration_, ZXDG_TOPLEVEL_DECORATION_V1_MODE_SERVER_SIDE);
  }
  // cage (0.1.4, wlroots 0.15) tries to show a toplevel that covers its
  // output without composing it (a direct scan-out), which fails for shared
  // memory and leaves the screen black: the picture goes on a subsurface of a
  // toplevel that shows one clear pixel, so it is composed everywhere.
  if (subcompositor_ != nullptr && (clear_buffer_ = clear_pixel_buffer(shm_)) != nullptr) {
    picture_surface_ = wl_compositor_create_surface(compositor_);
    picture_subsurface_ =
        wl_subcompositor_get_subsurface(subcompositor_, picture_surface_, surface_);
    // Without this the subsurface's commits would wait for a commit of the toplevel, and frames
    // would not appear on their own.
    wl_subsurface_set_desync(picture_subsurface_);
  }
  // Asked before the first commit, so the first configure can already carry the full-screen size.
  if (options_.fullscreen) xdg_toplevel_set_fullscreen(toplevel_, nullptr);
  allow_screen_saver(false);
  // A commit without a buffer is what makes the compositor send the first configure; attaching one
  // earlier is a protocol error.
  wl_surface_commit(surface_);
  // Must exist before the loop below dispatches, because the first configure calls set_size() on
  // it. It draws on the subsurface where there is one, otherwise on the toplevel itself.
  presenter_ = std::make_unique<WaylandShmPresenter>(
      display_, picture_surface_ != nullptr ? picture_surface_ : surface_, shm_,
      options_.scale_mode, options_.rotation);
  // The first configure says the size; the window shows nothing before it.
  while (!configured_) {
    if (wl_display_dispatch(display_) < 0) return false;
  }
  return true;
}

// Objects go before what they are built on: the presenter before its surface, the decoration
// before the toplevel, then the xdg_surface, then its wl_surface. The connection closes last,
// since the destroy requests need it.
WaylandWindow::~WaylandWindow() {
  presenter_.reset();
  if (inhibitor_ != nullptr) zwp_idle_inhibitor_v1_destroy(inhibitor_);
  if (decoration_ != nullptr) zxdg_toplevel_decoration_v1_destroy(decoration_);
  if (picture_subsurface_ != nullptr) wl_subsurface_destroy(picture_subsurface_);
  if (picture_surface_ != nullptr) wl_surface_destroy(picture_surface_);
  if (clear_buffer_ != nullptr) wl_buffer_destroy(clear_buffer_);
  if (toplevel_ != nullptr) xdg_toplevel_destroy(toplevel_);
  if (xdg_surface_ != nullptr) xdg_surface_destroy(xdg_surface_);
  if (surface_ != nullptr) wl_surface_destroy(surface_);
  if (keyboard_ != nullptr) wl_keyboard_destroy(keyboard_);
  if (pointer_ != nullptr) wl_pointer_destroy(pointer_);
  for (wl_output* output : outputs_) wl_output_destroy(output);
  xkb_state_unref(key_state_);
  xkb_keymap_unref(keymap_);
  xkb_context_unref(xkb_);
  if (display_ != nullptr) wl_display_disconnect(display_);
}

double WaylandWindow::refresh_rate() const {
  // Rates outside this range are taken as wrong readings.
  constexpr int lowest_millihertz = 50'000;
  constexpr int highest_millihertz = 120'000;
  constexpr double default_rate = 60;
  // Both limits count as good: 59'940 gives 59.94, while 0 (nothing reported) and 144'000 give 60.
  if (refresh_millihertz_ < lowest_millihertz || refresh_millihertz_ > highest_millihertz)
    return default_rate;
  return refresh_millihertz_ / 1000.0;
}

std::string WaylandWindow::description() const {
  return "Wayland, the program's own window, frames through shared-memory buffers (wl_shm), "
         "without OpenGL, up to " +
         std::to_string(static_cast<int>(std::lround(refresh_rate()))) + " frames a second";
}

// Turns the pending values into the window's state. It runs inside a dispatch, so it draws nothing
// itself and leaves that to the next show().
void WaylandWindow::apply_configure() {
  // A guarded show keeps its full screen: taken away, it is asked for again.
  if (keep_fullscreen_ && fullscreen_ && !pending_fullscreen_) {
    // fullscreen_ still holds the earlier state here, which is how a loss of full screen is
    // noticed; the line after overwrites it. The compositor's answer comes as another configure.
    xdg_toplevel_set_fullscreen(toplevel_, nullptr);
  }
  fullscreen_ = pending_fullscreen_;
  int width = pending_width_;
  int height = pending_height_;
  // No size: the client's choice, its window size.
  if (width <= 0 || height <= 0) {
    // Typical on leaving full screen, when the compositor sends 0 by 0 and the remembered window
    // size comes back.
    width = windowed_width_;
    height = windowed_height_;
  } else if (!fullscreen_) {
    // Only a windowed size is remembered: 800 by 600 is stored, and a following full screen of
    // 1920 by 1080 leaves it alone.
    windowed_width_ = width;
    windowed_height_ = height;
  }
  // A configure often changes only the states, and then the presenter keeps its size. The first
  // one always sets it.
  if (!configured_ || width != width_ || height != height_) {
    width_ = width;
    height_ = height;
    presenter_->set_size(width, height);
  }
  // No new enter event comes when the window grows under a resting pointer, so the cursor is
  // hidden here as well.
  if (pointer_ != nullptr && fullscreen_)
    wl_pointer_set_cursor(pointer_, pointer_serial_, nullptr, 0, 0);
  // The window is the picture's surface, which the toplevel's pixel alone
  // would not say; it is committed once the picture has its first frame.
  xdg_surface_set_window_geometry(xdg_surface_, 0, 0, width_, height_);
  // Without a subsurface the presenter commits the toplevel's own surface, and no separate commit
  // is needed.
  toplevel_commit_due_ = picture_surface_ != nullptr;
  configured_ = true;
  // After a configure the compositor expects a new frame.
  shown_.mark_dirty();
}

void WaylandWindow::present(Screen& screen, bool blink_on) {
  show(screen, blink_on, false);
}

void WaylandWindow::present_all(Screen& screen, bool blink_on) {
  show(screen, blink_on, true);
}

void WaylandWindow::show(Screen& screen, bool blink_on, bool all) {
  // A buffer may not be attached before the first configure has been acknowledged.
  if (!configured_) return;
  shown_.present(*presenter_, screen, blink_on, all);
  // The toplevel is committed (mapped, the first time) once the picture is,
  // so the compositor places the window by the picture's size.
  if (toplevel_commit_due_ && !shown_.out_of_date(screen, blink_on)) {
    // If the picture is still out of date after presenting, the commit stays due and a later call
    // tries again.
    wl_surface_attach(surface_, clear_buffer_, 0, 0);
    wl_surface_commit(surface_);
    wl_display_flush(display_);
    toplevel_commit_due_ = false;
  }
}

// Sends only the request. fullscreen_ changes when the compositor's configure arrives, and under
// keep_fullscreen() a granted exit is asked back there.
void WaylandWindow::toggle_fullscreen() {
  if (fullscreen_) {
    xdg_toplevel_unset_fullscreen(toplevel_);
  } else {
    xdg_toplevel_set_fullscreen(toplevel_, nullptr);
  }
  wl_display_flush(display_);
}

// A Wayland client picks its own windowed size, so no request is sent; the next frame carries it.
// In full screen the size is only stored, for the return to a window.
void WaylandWindow::resize(int width, int height) {
  windowed_width_ = width;
  windowed_height_ = height;
  if (fullscreen_) return;
  width_ = width;
  height_ = height;
  presenter_->set_size(width, height);
  shown_.mark_dirty();
}

// The inhibitor's existence is the state, so repeated calls with the same value create or destroy
// nothing more. It needs surface_, which is why start() calls it after making the surface.
void WaylandWindow::allow_screen_saver(bool allowed) {
  if (inhibit_manager_ == nullptr) return;
  if (!allowed && inhibitor_ == nullptr) {
    inhibitor_ = zwp_idle_inhibit_manager_v1_create_inhibitor(inhibit_manager_, surface_);
  } else if (allowed && inhibitor_ != nullptr) {
    zwp_idle_inhibitor_v1_destroy(inhibitor_);
    inhibitor_ = nullptr;
  }
  wl_display_flush(display_);
}

// Queues at most one event for a press: a command key if the translation knows it, otherwise the
// text it types. Before a keymap has come, keys are dropped.
void WaylandWindow::key_pressed(uint32_t code, bool repeat) {
  if (key_state_ == nullptr) return;
  XkbPress press;
  press.keysym = xkb_state_key_get_one_sym(key_state_, code);
  press.shift =
      xkb_state_mod_name_is_active(key_state_, XKB_MOD_NAME_SHIFT, XKB_STATE_MODS_EFFECTIVE) > 0;
  press.alt =
      xkb_state_mod_name_is_active(key_state_, XKB_MOD_NAME_ALT, XKB_STATE_MODS_EFFECTIVE) > 0;
  press.repeat = repeat;
  KeyPress translated = translate_xkb_press(press);
  if (translated.kind != KeyPress::Kind::none) {
    events_.push_back({WindowEvent::Kind::press, std::move(translated), {}});
    return;
  }
  // The result is the length in bytes without the closing zero. Keys that type nothing, such as
  // Shift alone, give 0 and queue no event.
  char text[64];
  if (xkb_state_key_get_utf8(key_state_, code, text, sizeof text) > 0)
    events_.push_back({WindowEvent::Kind::text, {}, text});
}

void WaylandWindow::repeat_keys(Clock::time_point now) {
  if (!repeating_ || repeat_rate_ <= 0) return;
  // At 25 a second the interval is 40 ms.
  const auto interval = std::chrono::duration_cast<Clock::duration>(
      std::chrono::duration<double>(1.0 / repeat_rate_));
  // A repeat that fell far behind (a long drawing) gives one key, not a burst.
  if (now - next_repeat_ > interval * 2) next_repeat_ = now - interval;
  // Lateness of up to two intervals is made up key by key: at 40 ms, a repeat 70 ms late sends the
  // keys due 70 and 30 ms ago, and the next is due in 10 ms.
  for (; next_repeat_ <= now; next_repeat_ += interval) key_pressed(*repeating_, true);
}

void WaylandWindow::read_waiting() {
  if (lost_) return;
  // This fails while events already read wait in the queue; they are then dispatched below without
  // reading more. Once it succeeds, it must be followed by a read or a cancel, or other readers of
  // the display would block.
  if (wl_display_prepare_read(display_) == 0) {
    pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
    if (poll(&connection, 1, 0) > 0) {
      wl_display_read_events(display_);
    } else {
      wl_display_cancel_read(display_);
    }
  }
  // The listeners run here and fill events_. A read that failed above shows up in the display's
  // error, so its result needs no check of its own.
  if (wl_display_dispatch_pending(display_) < 0 || wl_display_get_error(display_) != 0) {
    // Set together with the event, so that the loss is reported once: later calls return at the
    // top.
    lost_ = true;
    events_.push_back({WindowEvent::Kind::connection_lost, {}, {}});
  }
}

bool WaylandWindow::sleep_until(Clock::time_point deadline) {
  if (lost_) return true;
  // A held key wakes the sleeper at its next repeat, even when the caller's deadline is later.
  if (repeating_) deadline = std::min(deadline, next_repeat_);
  // What the program sent goes out before it sleeps; events already read
  // are handled without sleeping.
  wl_display_flush(display_);
  // Events are already queued, so sleeping now could leave them unhandled until the deadline.
  if (wl_display_prepare_read(display_) != 0) return true;
  pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
  const timespec left = time_left_until(deadline);
  // ppoll takes nanoseconds where poll would round the wait to whole milliseconds.
  const int ready = ppoll(&connection, 1, &left, nullptr);
  if (ready > 0 && connection.revents != 0) {
    // This only moves the events into the queue. The listeners run when read_events() dispatches
    // them, which is why true is returned.
    if (wl_display_read_events(display_) < 0) {
      lost_ = true;
      events_.push_back({WindowEvent::Kind::connection_lost, {}, {}});
    }
    return true;
  }
  // Nothing was read, so the intention to read is withdrawn before returning. A plain timeout
  // gives false.
  wl_display_cancel_read(display_);
  return ready < 0 || (repeating_ && Clock::now() >= next_repeat_);  // a signal, or a repeat
}

bool WaylandWindow::events_ready() {
  if (!events_.empty() || lost_ || (repeating_ && Clock::now() >= next_repeat_)) return true;
  pollfd connection{wl_display_get_fd(display_), POLLIN, 0};
  // Looks at the descriptor without waiting or reading. A failed poll counts as ready too, so the
  // caller goes on to read_events().
  return poll(&connection, 1, 0) != 0;
}

std::vector<WindowEvent> WaylandWindow::read_events() {
  // Reading comes before repeating, so a release already waiting on the connection stops the key
  // before another repeat is made.
  read_waiting();
  repeat_keys(Clock::now());
  std::vector<WindowEvent> taken;
  // The swap hands over the whole batch in order and leaves the queue empty, so an event is
  // delivered once.
  taken.swap(events_);
  return taken;
}

}  // namespace msgshow::sdl
