#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "services/drawing/screen.h"
#include "services/platform/sdl/present_path.h"
#include "services/platform/sdl/presenter.h"
#include "services/platform/sdl/sdl_handles.h"
#include "services/platform/sdl/shown_picture.h"
#include "services/platform/window_options.h"

namespace msgshow::sdl {

// The window and what it shows: the framebuffer or the text screen as a 4:3
// picture, turned and scaled as the options say (picture_geometry.h), through
// one of the presenters (present_path.h).
class Display {
 public:
  // Opens the window; throws DisplayUnavailable when there is no display.
  explicit Display(const WindowOptions& options);

  // Frames a second the display shows.
  double refresh_rate() const { return refresh_rate_; }
  SDL_Window* window() const { return window_.get(); }
  PresentPath path() const { return path_; }
  // Which video driver shows the window and how frames reach it, for --verbose.
  std::string description() const;

  // Whether the window shows something other than `screen` with blinking
  // text in the given phase.
  bool out_of_date(const Screen& screen, bool blink_on) const {
    return shown_.out_of_date(screen, blink_on);
  }
  // Whether what the window shows changes with the blink phase.
  bool shows_blinking() const { return shown_.shows_blinking(); }
  // Brings the window up to date: shows what changed; the screen's changed
  // area is cleared once shown.
  void present(Screen& screen, bool blink_on);
  // Shows the whole screen whether or not it changed.
  void present_all(Screen& screen, bool blink_on);

  // The window needs drawing again (resized, uncovered, switched).
  void mark_dirty() { shown_.mark_dirty(); }
  void toggle_fullscreen();
  // Sets the window's size in pixels, centred on its display.
  void resize(int width, int height);
  // Opens the window anew, as it was (full screen or not), after it was
  // destroyed from outside; everything is drawn again at the next frame.
  void reopen();

 private:
  // Opens the window and what presents into it, as the options say.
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
  // Shows the screen, or all of it, through the presenter.
  void show(Screen& screen, bool blink_on, bool all);

  Subsystem video_{SDL_INIT_VIDEO};
  WindowOptions options_;
  WindowHandle window_;
  PresentPath path_ = PresentPath::window_surface;
  std::unique_ptr<Presenter> presenter_;  // goes before the window
  ShownPicture shown_;
  double refresh_rate_ = 60;
  int windowed_width_ = 0;
  int windowed_height_ = 0;
  bool window_manager_ = true;  // one answers a request for full screen
  bool fullscreen_ = false;     // asked of the window manager, or the display covered
};

// How frames are to reach a window, as the options say and the machine has.
PresentPath wanted_present_path(const WindowOptions& options);

}  // namespace msgshow::sdl
