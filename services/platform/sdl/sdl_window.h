#pragma once

#include "services/platform/sdl/event_wait.h"
#include "services/platform/sdl/sdl_display.h"
#include "services/platform/sdl/window.h"

namespace msgshow::sdl {

// One of SDL's windows (sdl_display.h) with SDL's events, and sleeps on the
// X connection where there is one (event_wait.h).
class SdlWindow final : public Window {
 public:
  // Opens the window; throws DisplayUnavailable when there is no display.
  explicit SdlWindow(const WindowOptions& options);

  double refresh_rate() const override { return display_.refresh_rate(); }
  std::string description() const override { return display_.description(); }
  bool out_of_date(const Screen& screen, bool blink_on) const override {
    return display_.out_of_date(screen, blink_on);
  }
  bool shows_blinking() const override { return display_.shows_blinking(); }
  bool can_present() const override { return true; }
  void present(Screen& screen, bool blink_on) override { display_.present(screen, blink_on); }
  void present_all(Screen& screen, bool blink_on) override {
    display_.present_all(screen, blink_on);
  }
  void mark_dirty() override { display_.mark_dirty(); }
  void toggle_fullscreen() override { display_.toggle_fullscreen(); }
  void resize(int width, int height) override { display_.resize(width, height); }
  void allow_screen_saver(bool allowed) override;
  bool sleep_until(PacingClock::time_point deadline) override {
    return event_wait_.sleep_until(deadline);
  }
  bool events_ready() override { return event_wait_.events_ready(); }
  std::vector<WindowEvent> read_events() override;

 private:
  Display display_;
  EventWait event_wait_;
};

}  // namespace msgshow::sdl
