#pragma once

#include <cstdint>
#include <vector>

#include "services/platform/sdl/present_path.h"
#include "services/platform/sdl/sdl_handles.h"
#include "services/platform/sdl/sdl_window_surface.h"
#include "services/platform/window_options.h"
#include "services/screen.h"

namespace msgshow::sdl {

// The window and what it shows: the framebuffer or the text screen as a 4:3
// picture, turned and scaled as the options say (picture_geometry.h), through
// the renderer or the window's own surface (present_path.h).
class Display {
 public:
  // Opens the window; throws DisplayUnavailable when there is no display.
  explicit Display(const WindowOptions& options);

  // Frames a second the display shows.
  double refresh_rate() const { return refresh_rate_; }
  SDL_Window* window() const { return window_.get(); }
  PresentPath path() const { return path_; }

  // Whether the window shows something other than `screen` with blinking
  // text in the given phase.
  bool out_of_date(const Screen& screen, bool blink_on) const;
  // Whether what the window shows changes with the blink phase.
  bool shows_blinking() const { return shown_has_blinking_; }
  // Brings the window up to date: converts what changed, then draws and shows
  // it; the screen's changed area is cleared once shown.
  void present(Screen& screen, bool blink_on);
  // Converts and shows the screen whether or not it changed.
  void present_all(Screen& screen, bool blink_on);

  // The window needs drawing again (resized, uncovered, switched).
  void mark_dirty() { dirty_ = true; }
  void toggle_fullscreen();
  // Sets the window's size in pixels, centred on its display.
  void resize(int width, int height);
  // Opens the window anew, as it was (full screen or not), after it was
  // destroyed from outside; everything is drawn again at the next frame.
  void reopen();

 private:
  // Opens the window and what draws into it, as the options say.
  void open(bool fullscreen);
  // Opens the window hidden, at its size for the scale.
  void open_window(int scale, Uint32 flags, bool fullscreen);
  // The window's least size: half the picture's each way.
  void set_least_size();
  // Without a window manager, a window is what it is asked to be: borderless
  // and as large as its display, it is the full screen.
  void cover_display();
  // Full screen asked of the window manager, or without one the display
  // covered; leaving gives back the window's former size and frame.
  void enter_fullscreen();
  void leave_fullscreen();
  // Each returns whether the window can now be drawn into that way.
  bool open_renderer();
  bool use_window_surface();
  SDL_Texture* texture_for(DisplayMode mode) const;
  // The texture to scale into `shown` for the screen on show: its own, or for
  // a sharp picture at a factor that is not whole, a copy enlarged a whole
  // number of times by repeating pixels, which the renderer scales linearly.
  SDL_Texture* texture_to_show(const PictureRect& shown);
  // `texture` enlarged to `width` by `height` by repeating pixels, kept until
  // the screen changes; none where the renderer cannot draw into a texture.
  SDL_Texture* enlarged_copy(SDL_Texture* texture, int width, int height);
  // The picture's width and height before it is turned.
  int picture_width() const;
  int picture_height() const;
  bool content_changed(const Screen& screen, bool blink_on) const;
  void remember_shown(const Screen& screen, bool blink_on, bool has_blinking);
  // Converts the screen into its texture: the rows that changed, or `all`.
  void convert(Screen& screen, bool blink_on, bool all);
  void present_with_renderer(Screen& screen, bool blink_on);
  void present_to_surface(Screen& screen, bool blink_on);

  Subsystem video_{SDL_INIT_VIDEO};
  WindowOptions options_;
  WindowHandle window_;
  ScaleMode scale_mode_;
  Rotation rotation_;
  PresentPath path_ = PresentPath::window_surface;
  // The renderer path.
  RendererHandle renderer_;
  TextureHandle graphics_texture_;
  TextureHandle text_texture_;
  TextureHandle prescaled_;
  int prescaled_width_ = 0;
  int prescaled_height_ = 0;
  bool prescale_due_ = true;  // the enlarged copy is older than the screen's texture
  // The window surface path.
  WindowSurface surface_;
  std::vector<uint8_t> text_picture_;
  double refresh_rate_ = 60;
  int windowed_width_ = 0;
  int windowed_height_ = 0;
  bool window_manager_ = true;  // one answers a request for full screen
  bool fullscreen_ = false;     // asked of the window manager, or the display covered

  // What the window shows.
  bool converted_ = false;
  uint64_t shown_changes_ = 0;
  DisplayMode shown_mode_ = DisplayMode::text;
  bool shown_blink_on_ = true;
  bool shown_has_blinking_ = false;
  bool dirty_ = true;
};

}  // namespace msgshow::sdl
