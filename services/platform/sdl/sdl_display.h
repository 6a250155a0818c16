#pragma once

#include <cstdint>

#include "services/platform/sdl/sdl_handles.h"
#include "services/platform/window_options.h"
#include "services/screen.h"

namespace msgshow::sdl {

// The window and what it shows: the framebuffer or the text screen, turned into
// a streaming texture when it has changed and drawn as a 4:3 picture.
class Display {
 public:
  // Opens the window; throws DisplayUnavailable when there is no display.
  explicit Display(const WindowOptions& options);

  // Frames a second the display shows.
  double refresh_rate() const { return refresh_rate_; }

  // Whether the window shows something other than `screen` with blinking
  // text in the given phase.
  bool out_of_date(const Screen& screen, bool blink_on) const;
  // Brings the window up to date: converts what changed, then draws and shows it.
  void present(const Screen& screen, bool blink_on);
  // Converts and shows the screen whether or not it changed.
  void present_all(const Screen& screen, bool blink_on);

  // The window needs drawing again (resized, uncovered, switched).
  void mark_dirty() { dirty_ = true; }
  void toggle_fullscreen();

 private:
  SDL_Texture* texture_for(DisplayMode mode) const;
  bool content_changed(const Screen& screen, bool blink_on) const;
  void convert(const Screen& screen, bool blink_on);

  Subsystem video_{SDL_INIT_VIDEO};
  WindowHandle window_;
  RendererHandle renderer_;
  TextureHandle graphics_texture_;
  TextureHandle text_texture_;
  double refresh_rate_ = 60;

  // What the textures hold.
  bool converted_ = false;
  uint64_t shown_changes_ = 0;
  DisplayMode shown_mode_ = DisplayMode::text;
  bool shown_blink_on_ = true;
  bool shown_has_blinking_ = false;
  bool dirty_ = true;
};

}  // namespace msgshow::sdl
