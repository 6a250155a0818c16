#pragma once

#include <cstdint>
#include <vector>

#include "services/drawing/screen.h"
#include "services/platform/sdl/presenter.h"

namespace msgshow::sdl {

// What a window shows of the screen, and bringing it up to date through a
// presenter: the framebuffer, or the text screen's picture in its blink phase.
class ShownPicture {
 public:
  // Whether the window shows something other than `screen` with blinking
  // text in the given phase.
  bool out_of_date(const Screen& screen, bool blink_on) const;
  // Whether what the window shows changes with the blink phase.
  bool shows_blinking() const { return shown_has_blinking_; }
  // Everything is to be drawn again (resized, uncovered, a new presenter).
  void mark_dirty() { dirty_ = true; }

  // Shows what changed through `presenter`, or the whole screen with `all`;
  // the screen's changed area is cleared once shown. False, with nothing
  // taken as shown, when the presenter no longer works.
  bool present(Presenter& presenter, Screen& screen, bool blink_on, bool all);

 private:
  bool content_changed(const Screen& screen, bool blink_on) const;

  std::vector<uint8_t> text_picture_;
  bool converted_ = false;
  uint64_t shown_changes_ = 0;
  DisplayMode shown_mode_ = DisplayMode::text;
  bool shown_blink_on_ = true;
  bool shown_has_blinking_ = false;
  bool dirty_ = true;
};

}  // namespace msgshow::sdl
