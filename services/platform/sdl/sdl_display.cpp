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
#include "services/platform/sdl/sdl_platform.h"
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
constexpr unsigned gl_renderer_name = 0x1F01;  // GL_RENDERER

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

// Whether the renderer draws on the processor: SDL's own software renderer, or
// OpenGL on a software rasteriser.
bool draws_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  if (info.flags & SDL_RENDERER_SOFTWARE) return true;
  if (!std::string_view(info.name).starts_with("opengl")) return false;
  // The renderer's OpenGL context is current once it has been created.
  using GetString = const unsigned char* (*)(unsigned);
  const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (get_string == nullptr) return false;
  const unsigned char* name = get_string(gl_renderer_name);
  return name != nullptr && is_software_rasteriser(reinterpret_cast<const char*>(name));
}

TextureHandle streaming_texture(SDL_Renderer* renderer, int width, int height) {
  TextureHandle texture{SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                          SDL_TEXTUREACCESS_STREAMING, width, height)};
  if (texture) SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
  return texture;
}

}  // namespace

Display::Display(const WindowOptions& options)
    : options_(options),
      scale_mode_(options.scale_mode),
      rotation_(options.rotation),
      surface_(options.scale_mode, options.rotation) {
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
  const SDL_Point base = window_size(1, rotation_);
  const int scale = fitting_scale(std::max(options_.scale, 1), base.x, base.y, 0);
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  switch (options_.present) {
    case PresentChoice::automatic:
      path_ = choose_present_path(graphics_machine());
      break;
    case PresentChoice::renderer:
      path_ = PresentPath::renderer;
      break;
    case PresentChoice::window_surface:
      path_ = PresentPath::window_surface;
      break;
  }
  fullscreen_ = false;
  open_window(scale, flags, fullscreen);

  if (path_ == PresentPath::renderer) {
    if (!open_renderer()) fail("cannot draw into the window");
    // A graphics device whose OpenGL draws in software after all.
    if (options_.present == PresentChoice::automatic && draws_in_software(renderer_.get())) {
      graphics_texture_.reset();
      text_texture_.reset();
      renderer_.reset();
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
  converted_ = false;
  dirty_ = true;
}

void Display::reopen() {
  const bool fullscreen = fullscreen_;
  prescaled_.reset();
  prescaled_width_ = 0;
  prescaled_height_ = 0;
  graphics_texture_.reset();
  text_texture_.reset();
  renderer_.reset();
  window_.reset();
  surface_ = WindowSurface(scale_mode_, rotation_);
  open(fullscreen);
}

void Display::open_window(int scale, Uint32 flags, bool fullscreen) {
  const auto [width, height] = window_size(scale, rotation_);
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
  const SDL_Point smallest = window_size(1, rotation_);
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
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) return false;
  prescaled_.reset();
  prescaled_width_ = 0;
  prescaled_height_ = 0;
  graphics_texture_ = streaming_texture(renderer_.get(), screen_width, screen_height);
  text_texture_ = streaming_texture(renderer_.get(), text_picture_width, text_picture_height);
  if (!graphics_texture_ || !text_texture_) return false;
  path_ = PresentPath::renderer;
  converted_ = false;
  dirty_ = true;
  return true;
}

bool Display::use_window_surface() {
  // The window's own pixels rather than a renderer's texture behind them.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (WindowSurface::usable(window_.get())) {
    path_ = PresentPath::window_surface;
    return true;
  }
  return open_renderer();
}

SDL_Texture* Display::texture_for(DisplayMode mode) const {
  return mode == DisplayMode::graphics ? graphics_texture_.get() : text_texture_.get();
}

int Display::picture_width() const {
  return screen_width;  // both screens are 640 pixels wide
}

int Display::picture_height() const {
  return shown_mode_ == DisplayMode::graphics ? screen_height : text_picture_height;
}

SDL_Texture* Display::texture_to_show(const PictureRect& shown) {
  SDL_Texture* texture = texture_for(shown_mode_);
  const bool sideways = turns_sideways(rotation_);
  const int across = sideways ? shown.height : shown.width;
  const int down = sideways ? shown.width : shown.height;
  const int width = picture_width();
  const int height = picture_height();
  const bool whole_factor = across % width == 0 && down % height == 0;
  SDL_Texture* sharp = nullptr;
  if (scale_mode_ == ScaleMode::fill && !whole_factor) {
    const int enlarged_width = width * whole_prescale(width, across);
    const int enlarged_height = height * whole_prescale(height, down);
    // Smaller than the screen, the linear step alone.
    sharp = enlarged_width == width && enlarged_height == height
                ? texture
                : enlarged_copy(texture, enlarged_width, enlarged_height);
  }
  if (sharp == nullptr) {
    // Whole multiples, or a renderer that cannot draw into textures.
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
  }
  SDL_SetTextureScaleMode(sharp, SDL_ScaleModeLinear);
  return sharp;
}

SDL_Texture* Display::enlarged_copy(SDL_Texture* texture, int width, int height) {
  SDL_Renderer* renderer = renderer_.get();
  if (!SDL_RenderTargetSupported(renderer)) return nullptr;
  if (width != prescaled_width_ || height != prescaled_height_) {
    prescaled_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       width, height));
    prescaled_width_ = width;
    prescaled_height_ = height;
    prescale_due_ = true;
  }
  if (!prescaled_) return nullptr;
  // A whole-window redraw may follow a reset that lost the copy's pixels.
  if (prescale_due_ || dirty_) {
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    SDL_SetRenderTarget(renderer, prescaled_.get());
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    prescale_due_ = false;
  }
  return prescaled_.get();
}

bool Display::content_changed(const Screen& screen, bool blink_on) const {
  if (!converted_ || screen.changes != shown_changes_ || screen.mode != shown_mode_) return true;
  return screen.mode == DisplayMode::text && shown_has_blinking_ && blink_on != shown_blink_on_;
}

bool Display::out_of_date(const Screen& screen, bool blink_on) const {
  return dirty_ || content_changed(screen, blink_on);
}

void Display::remember_shown(const Screen& screen, bool blink_on, bool has_blinking) {
  converted_ = true;
  shown_changes_ = screen.changes;
  shown_mode_ = screen.mode;
  shown_blink_on_ = blink_on;
  shown_has_blinking_ = has_blinking;
}

void Display::convert(Screen& screen, bool blink_on, bool all) {
  SDL_Texture* texture = texture_for(screen.mode);
  // The graphics screen's texture is brought up to date in the rows that
  // changed; the text screen's is converted whole.
  SDL_Rect rows{0, 0, screen_width, screen_height};
  if (screen.mode == DisplayMode::graphics && !all && converted_ &&
      shown_mode_ == DisplayMode::graphics) {
    const std::vector<Rect> marked = screen.changed.rectangles(screen_height);
    if (marked.empty()) {
      remember_shown(screen, blink_on, false);
      return;
    }
    int last = 0;
    for (const Rect& r : marked) last = std::max(last, r.y2);
    rows = {0, marked.front().y1, screen_width, last - marked.front().y1 + 1};
  }
  void* pixels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(texture, screen.mode == DisplayMode::graphics ? &rows : nullptr, &pixels,
                      &pitch_bytes) != 0) {
    return;
  }
  auto* out = static_cast<uint32_t*>(pixels);
  const int pitch = pitch_bytes / static_cast<int>(sizeof(uint32_t));
  bool has_blinking = false;
  if (screen.mode == DisplayMode::graphics) {
    convert_graphics_rows(screen, rows.y, rows.y + rows.h - 1, out, pitch);
  } else {
    has_blinking = convert_text(screen, blink_on, out, pitch);
  }
  SDL_UnlockTexture(texture);
  prescale_due_ = true;
  remember_shown(screen, blink_on, has_blinking);
  screen.changed.clear();
}

void Display::present(Screen& screen, bool blink_on) {
  if (path_ == PresentPath::window_surface) {
    present_to_surface(screen, blink_on);
  } else {
    present_with_renderer(screen, blink_on);
  }
  dirty_ = false;
}

void Display::present_with_renderer(Screen& screen, bool blink_on) {
  if (content_changed(screen, blink_on)) convert(screen, blink_on, false);

  SDL_Renderer* renderer = renderer_.get();
  int width = 0;
  int height = 0;
  SDL_GetRendererOutputSize(renderer, &width, &height);
  const PictureRect picture = picture_rect(width, height, scale_mode_, rotation_);
  SDL_Texture* texture = texture_to_show(picture);
  // Turned, the picture is drawn unturned about the same centre and turned there.
  const bool sideways = turns_sideways(rotation_);
  const float across = static_cast<float>(sideways ? picture.height : picture.width);
  const float down = static_cast<float>(sideways ? picture.width : picture.height);
  const SDL_FRect target{picture.x + (picture.width - across) / 2,
                         picture.y + (picture.height - down) / 2, across, down};
  const double angle = static_cast<int>(rotation_);
  // After a change of window size an OpenGL drawable can show its first frame
  // at the old size (going full screen without a window manager does this), so
  // a whole-window redraw is shown twice, with the viewport set again.
  const int passes = dirty_ ? 2 : 1;
  for (int pass = 0; pass < passes; ++pass) {
    if (dirty_) SDL_RenderSetViewport(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if (rotation_ == Rotation::none) {
      SDL_RenderCopyF(renderer, texture, nullptr, &target);
    } else {
      SDL_RenderCopyExF(renderer, texture, nullptr, &target, angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer);
  }
}

void Display::present_to_surface(Screen& screen, bool blink_on) {
  const uint8_t* picture = screen.pixels.data();
  int height = screen_height;
  bool has_blinking = false;
  if (screen.mode == DisplayMode::text) {
    text_picture_.resize(static_cast<size_t>(text_picture_width) * text_picture_height);
    has_blinking = text_colour_numbers(screen, blink_on, text_picture_.data());
    picture = text_picture_.data();
    height = text_picture_height;
  }
  const bool whole = dirty_ || !converted_ || screen.mode != shown_mode_;
  // A new blink phase changes every blinking cell.
  const bool blinked =
      screen.mode == DisplayMode::text && shown_has_blinking_ && blink_on != shown_blink_on_;
  if (!surface_.present(window_.get(), picture, screen_width, height,
                        blinked ? ChangedArea{} : screen.changed, whole)) {
    // The window lost its usable surface: show through a renderer from now on.
    if (open_renderer()) present_with_renderer(screen, blink_on);
    return;
  }
  remember_shown(screen, blink_on, has_blinking);
  screen.changed.clear();
}

void Display::present_all(Screen& screen, bool blink_on) {
  if (path_ == PresentPath::renderer) convert(screen, blink_on, true);
  present(screen, blink_on);
}

void Display::toggle_fullscreen() {
  const bool fullscreen = fullscreen_;
  if (fullscreen) {
    leave_fullscreen();
  } else {
    enter_fullscreen();
  }
  SDL_ShowCursor(fullscreen ? SDL_ENABLE : SDL_DISABLE);
  dirty_ = true;
}

void Display::resize(int width, int height) {
  SDL_SetWindowSize(window_.get(), width, height);
  // Centred, a window as large as its display covers it.
  SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
  dirty_ = true;
}

}  // namespace msgshow::sdl
