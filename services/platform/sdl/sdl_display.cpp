#include "services/platform/sdl/sdl_display.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "services/platform/sdl/frame.h"
#include "services/platform/sdl/picture_geometry.h"
#include "services/platform/sdl/renderer_presenter.h"
#include "services/platform/sdl/sdl_platform.h"
#include "services/platform/sdl/sdl_window_surface.h"
#include "services/platform/sdl/x11_shm_window.h"
#include "services/platform/sdl/x11_window_manager.h"
#include "services/platform/sdl/x11_window_watch.h"

namespace msgshow::sdl {
namespace {

constexpr const char* window_title = "msgshow";
// The smallest window is half the picture's size each way.
constexpr int smallest_window_divisor = 2;
// Refresh rates outside this range are taken as wrong readings.
constexpr int lowest_refresh_rate = 50;
constexpr int highest_refresh_rate = 120;
constexpr int default_refresh_rate = 60;

[[noreturn]] void fail(const std::string& what) {
  throw DisplayUnavailable{what + ": " + SDL_GetError()};
}

// The largest scale up to the requested one at which a window of `width` by
// `height` times the scale fits the display.
int fitting_scale(int requested, int width, int height, int display_index) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(display_index, &usable) != 0) return requested;
  int scale = requested;
  while (scale > 1 && (width * scale > usable.w || height * scale > usable.h)) --scale;
  return scale;
}

// The window's width and height for a scale: the 640 by 480 picture, turned.
SDL_Point window_size(int scale, Rotation rotation) {
  if (turns_sideways(rotation)) return {screen_height * scale, screen_width * scale};
  return {screen_width * scale, screen_height * scale};
}

// Where the kernel lists its graphics devices.
constexpr const char* graphics_devices = "/dev/dri";

// What the machine has to show frames with.
GraphicsMachine graphics_machine() {
  GraphicsMachine machine;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(graphics_devices, error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("render") || name.starts_with("card")) machine.render_device = true;
  }
  const char* software = std::getenv("LIBGL_ALWAYS_SOFTWARE");
  machine.software_forced = software != nullptr && *software != '\0' && std::strcmp(software, "0");
  const char* driver = SDL_GetCurrentVideoDriver();
  machine.surface_driver = driver != nullptr && (std::strcmp(driver, "offscreen") == 0 ||
                                                 std::strcmp(driver, "dummy") == 0);
  return machine;
}

}  // namespace

PresentPath wanted_present_path(const WindowOptions& options) {
  switch (options.present) {
    case PresentChoice::automatic:
      return choose_present_path(graphics_machine());
    case PresentChoice::renderer:
      return PresentPath::renderer;
    case PresentChoice::window_surface:
      break;
  }
  return PresentPath::window_surface;
}

Display::Display(const WindowOptions& options) : options_(options) {
  if (!video_.ready()) {
    // SDL's own words here list the drivers it tried; the display says more.
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY"}) {
      if (const char* display = std::getenv(variable)) {
        throw DisplayUnavailable{std::string("cannot open a window on display ") + display};
      }
    }
    fail("cannot open a window");
  }
  open(options.fullscreen);
}

void Display::open(bool fullscreen) {
  const SDL_Point base = window_size(1, options_.rotation);
  const int scale = fitting_scale(std::max(options_.scale, 1), base.x, base.y, 0);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  path_ = wanted_present_path(options_);
  fullscreen_ = false;
  open_window(scale, flags, fullscreen);

  if (path_ == PresentPath::renderer) {
    if (!open_renderer()) fail("cannot draw into the window");
    // A graphics device whose OpenGL draws in software after all.
    if (options_.present == PresentChoice::automatic &&
        static_cast<const RendererPresenter&>(*presenter_).draws_in_software()) {
      presenter_.reset();
      path_ = PresentPath::window_surface;
    }
  }
  if (path_ == PresentPath::window_surface && !use_window_surface()) {
    fail("cannot draw into the window");
  }
  // Full screen is settled while the window is hidden: shown, it would wait
  // for the window to change. A renderer may have made the window anew, so it
  // goes full screen once it has one.
  if (fullscreen) enter_fullscreen();
  SDL_ShowWindow(window_.get());
  // The window's first reports of its size arrive with its showing; taken
  // now, they let the first frame's pixels be those of the window surface
  // that stays, rather than of one thrown away when the reports are read.
  SDL_PumpEvents();
  if (fullscreen) SDL_ShowCursor(SDL_DISABLE);

  SDL_DisplayMode mode;
  const int display = std::max(SDL_GetWindowDisplayIndex(window_.get()), 0);
  refresh_rate_ = default_refresh_rate;
  if (SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate >= lowest_refresh_rate &&
      mode.refresh_rate <= highest_refresh_rate) {
    refresh_rate_ = mode.refresh_rate;
  }
  watch_x11_window(window_.get());
  shown_ = ShownPicture{};
}

void Display::reopen() {
  const bool fullscreen = fullscreen_;
  presenter_.reset();
  window_.reset();
  open(fullscreen);
}

void Display::open_window(int scale, Uint32 flags, bool fullscreen) {
  const auto [width, height] = window_size(scale, options_.rotation);
  if (fullscreen || path_ == PresentPath::renderer) {
    // Made at its size: an OpenGL renderer makes the window anew at the size
    // it has, and going full screen changes it anyway.
    window_.reset(SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                   width, height, flags | SDL_WINDOW_HIDDEN));
    if (!window_) fail("cannot open a window");
    set_least_size();
    return;
  }
  // The window starts smaller than its least size, so that setting the least
  // size and then the size each change it: after a resize SDL waits up to a
  // tenth of a second for the window to change, even when it cannot.
  window_.reset(SDL_CreateWindow(window_title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1, 1,
                                 flags | SDL_WINDOW_HIDDEN));
  if (!window_) fail("cannot open a window");
  set_least_size();
  SDL_SetWindowSize(window_.get(), width, height);
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void Display::set_least_size() {
  const SDL_Point smallest = window_size(1, options_.rotation);
  SDL_SetWindowMinimumSize(window_.get(), smallest.x / smallest_window_divisor,
                           smallest.y / smallest_window_divisor);
}

void Display::cover_display() {
  SDL_Window* window = window_.get();
  SDL_Rect bounds;
  if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &bounds) == 0) {
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
  }
}

void Display::enter_fullscreen() {
  SDL_Window* window = window_.get();
  SDL_GetWindowSize(window, &windowed_width_, &windowed_height_);
  fullscreen_ = true;
  window_manager_ = window_manager_answers(window);
  if (window_manager_) {
    SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  } else {
    cover_display();
  }
}

void Display::leave_fullscreen() {
  SDL_Window* window = window_.get();
  fullscreen_ = false;
  if (window_manager_) SDL_SetWindowFullscreen(window, 0);
  SDL_SetWindowBordered(window, SDL_TRUE);
  SDL_SetWindowSize(window, windowed_width_, windowed_height_);
  SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

bool Display::open_renderer() {
  presenter_ = RendererPresenter::open(window_.get(), options_.scale_mode, options_.rotation);
  if (!presenter_) return false;
  path_ = PresentPath::renderer;
  shown_.mark_dirty();
  return true;
}

bool Display::use_window_surface() {
  // SDL's Wayland windows have no pixels of their own (their surface is
  // drawn through OpenGL), so there a renderer is as good.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (driver != nullptr && std::strcmp(driver, "wayland") == 0) return open_renderer();
  // The window's own pixels rather than a renderer's texture behind them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  // Under X, memory shared with the server without SDL's round trip a frame.
  if (auto shared = open_x11_shm_presenter(window_.get(), options_.scale_mode, options_.rotation)) {
    presenter_ = std::move(shared);
    path_ = PresentPath::window_surface;
    return true;
  }
  if (WindowSurface::usable(window_.get())) {
    presenter_ =
        std::make_unique<WindowSurface>(window_.get(), options_.scale_mode, options_.rotation);
    path_ = PresentPath::window_surface;
    return true;
  }
  return open_renderer();
}

void Display::show(Screen& screen, bool blink_on, bool all) {
  if (shown_.present(*presenter_, screen, blink_on, all)) return;
  // The window lost what this presenter draws into: a renderer from now on.
  if (path_ == PresentPath::renderer || !open_renderer()) return;
  shown_.present(*presenter_, screen, blink_on, true);
}

void Display::present(Screen& screen, bool blink_on) {
  show(screen, blink_on, false);
}

void Display::present_all(Screen& screen, bool blink_on) {
  show(screen, blink_on, true);
}

std::string Display::description() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string("video driver ") + (driver != nullptr ? driver : "none") +
         ", frames through " + presenter_->description();
}

void Display::toggle_fullscreen() {
  const bool fullscreen = fullscreen_;
  if (fullscreen) {
    leave_fullscreen();
  } else {
    enter_fullscreen();
  }
  SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
  shown_.mark_dirty();
}

void Display::resize(int width, int height) {
  SDL_SetWindowSize(window_.get(), width, height);
  // Centred, a window as large as its display covers it.
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  shown_.mark_dirty();
}

}  // namespace msgshow::sdl
