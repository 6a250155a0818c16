#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "services/platform/sdl/pacing.h"
#include "services/platform/sdl/shown_picture.h"
#include "services/platform/sdl/wayland_shm_presenter.h"
#include "services/platform/sdl/window.h"
#include "services/platform/window_options.h"

struct wl_compositor;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_subcompositor;
struct wl_subsurface;
struct xdg_surface;
struct xdg_toplevel;
struct xdg_wm_base;
struct xkb_context;
struct xkb_keymap;
struct xkb_state;
struct zwp_idle_inhibit_manager_v1;
struct zwp_idle_inhibitor_v1;
struct zxdg_decoration_manager_v1;
struct zxdg_toplevel_decoration_v1;

namespace msgshow::sdl {

// The program's own window on a Wayland compositor: an xdg toplevel shown
// through shared-memory buffers (wayland_shm_presenter.h), with the keyboard
// read through XKB, full screen, the close request and the idle inhibitor of
// the compositor. SDL 2.26's own Wayland windows always load EGL and a GL
// driver (a hundred megabytes), which a sign without a graphics device does
// not need. Sleeps wait on the display's descriptor beside a timer set to the
// deadline, and read its events the way libwayland asks (prepare, read, dispatch).
class WaylandWindow final : public Window {
 public:
  // Connects to the compositor of WAYLAND_DISPLAY and shows the window; none
  // when no compositor answers or it lacks what the window needs (shared
  // memory, xdg toplevels).
  static std::unique_ptr<WaylandWindow> open(const WindowOptions& options);
  ~WaylandWindow() override;
  WaylandWindow(const WaylandWindow&) = delete;
  WaylandWindow& operator=(const WaylandWindow&) = delete;

  double refresh_rate() const override;
  std::string description() const override;
  bool out_of_date(const Screen& screen, bool blink_on) const override {
    return shown_.out_of_date(screen, blink_on);
  }
  bool shows_blinking() const override { return shown_.shows_blinking(); }
  bool can_present() const override { return configured_ && presenter_->ready(); }
  void present(Screen& screen, bool blink_on) override;
  void present_all(Screen& screen, bool blink_on) override;
  void mark_dirty() override { shown_.mark_dirty(); }
  void toggle_fullscreen() override;
  void keep_fullscreen(bool kept) override { keep_fullscreen_ = kept; }
  void resize(int width, int height) override;
  void allow_screen_saver(bool allowed) override;
  bool sleep_until(PacingClock::time_point deadline) override;
  bool events_ready() override;
  std::vector<WindowEvent> read_events() override;

  // What the compositor's events tell the window, from its listeners.
  struct Listening;

  explicit WaylandWindow(const WindowOptions& options);

 private:
  // Binds the globals and makes the toplevel; false when something it needs is missing.
  bool start(wl_display* display);
  // Reads what has come on the connection without waiting, and handles it.
  void read_waiting();
  // Key repeats that are due by `now`.
  void repeat_keys(PacingClock::time_point now);
  void key_pressed(uint32_t code, bool repeat);
  void apply_configure();
  void show(Screen& screen, bool blink_on, bool all);

  WindowOptions options_;
  wl_display* display_ = nullptr;
  wl_registry* registry_ = nullptr;
  wl_compositor* compositor_ = nullptr;
  wl_shm* shm_ = nullptr;
  wl_subcompositor* subcompositor_ = nullptr;
  xdg_wm_base* wm_base_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  wl_pointer* pointer_ = nullptr;
  std::vector<wl_output*> outputs_;
  int refresh_millihertz_ = 0;  // the current mode of the first output that says
  zxdg_decoration_manager_v1* decorations_ = nullptr;
  zwp_idle_inhibit_manager_v1* inhibit_manager_ = nullptr;
  wl_surface* surface_ = nullptr;
  xdg_surface* xdg_surface_ = nullptr;
  xdg_toplevel* toplevel_ = nullptr;
  // The picture's surface, below the toplevel, which shows one clear pixel
  // (see start()).
  wl_surface* picture_surface_ = nullptr;
  wl_subsurface* picture_subsurface_ = nullptr;
  wl_buffer* clear_buffer_ = nullptr;
  zxdg_toplevel_decoration_v1* decoration_ = nullptr;
  zwp_idle_inhibitor_v1* inhibitor_ = nullptr;
  xkb_context* xkb_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* key_state_ = nullptr;

  std::unique_ptr<WaylandShmPresenter> presenter_;
  ShownPicture shown_;
  std::vector<WindowEvent> events_;
  bool lost_ = false;
  bool toplevel_commit_due_ = false;

  // The toplevel's state, as last configured.
  bool configured_ = false;
  bool fullscreen_ = false;
  bool keep_fullscreen_ = false;
  int width_ = 0;
  int height_ = 0;
  int windowed_width_ = 0;
  int windowed_height_ = 0;
  int pending_width_ = 0;
  int pending_height_ = 0;
  bool pending_fullscreen_ = false;

  // Keys repeat on the client under Wayland, at the compositor's rate.
  int repeat_rate_ = 25;  // a second
  int repeat_delay_ms_ = 600;
  std::optional<uint32_t> repeating_;  // the key held, as an XKB key code
  PacingClock::time_point next_repeat_{};
  uint32_t pointer_serial_ = 0;

  friend struct Listening;
};

}  // namespace msgshow::sdl
