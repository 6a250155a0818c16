/*
 * Remembers which state of the screen the window last showed and uses it to decide whether and how
 * much to draw. Text screens are first converted to colour numbers in the current blink phase;
 * other modes hand over their pixels directly.
 */
#include "services/platform/sdl/shown_picture.h"

#include "services/platform/sdl/frame.h"

namespace msgshow::sdl {

bool ShownPicture::content_changed(const Screen& screen, bool blink_on) const {
  if (!converted_ || screen.changes != shown_changes_ || screen.mode != shown_mode_) return true;
  return screen.mode == DisplayMode::text && shown_has_blinking_ && blink_on != shown_blink_on_;
}

bool ShownPicture::out_of_date(const Screen& screen, bool blink_on) const {
  return dirty_ || content_changed(screen, blink_on);
}

bool ShownPicture::present(Presenter& presenter, Screen& screen, bool blink_on, bool all) {
  // Nothing is recorded here, so the screen stays out of date and a later call shows it.
  if (!presenter.ready()) return true;
  ColourPicture picture{screen.pixels.data(), screen_width, screen_height};
  bool has_blinking = false;
  if (screen.mode == DisplayMode::text) {
    text_picture_.resize(static_cast<size_t>(text_picture_width) * text_picture_height);
    has_blinking = text_colour_numbers(screen, blink_on, text_picture_.data());
    picture = {text_picture_.data(), text_picture_width, text_picture_height};
  }
  // A new blink phase changes every blinking cell.
  const bool blinked =
      screen.mode == DisplayMode::text && shown_has_blinking_ && blink_on != shown_blink_on_;
  // What the presenter drew before is no basis for a partial update in these cases.
  const bool whole = dirty_ || !converted_ || screen.mode != shown_mode_;
  if (!presenter.show(picture, all || blinked ? ChangedArea{} : screen.changed, whole)) {
    return false;
  }
  // Recorded only after a successful show; a failure leaves the dirty flag and the changed area
  // for the next try.
  converted_ = true;
  shown_changes_ = screen.changes;
  shown_mode_ = screen.mode;
  shown_blink_on_ = blink_on;
  shown_has_blinking_ = has_blinking;
  screen.changed.clear();
  dirty_ = false;
  return true;
}

}  // namespace msgshow::sdl
