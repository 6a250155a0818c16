#include "services/platform/sdl/sdl_platform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "services/drawing/screen.h"
#include "services/platform/key_names.h"
#include "services/platform/local_clock.h"
#include "services/platform/sdl/day_clock.h"
#include "services/platform/sdl/driver_choice.h"
#include "services/platform/sdl/frame.h"
#include "services/platform/sdl/pacing.h"
#include "services/platform/sdl/sdl_audio.h"
#include "services/platform/sdl/sdl_display.h"
#include "services/platform/sdl/sdl_handles.h"
#include "services/platform/sdl/sdl_keyboard.h"
#include "services/platform/sdl/sdl_window.h"
#include "services/platform/sdl/square_wave.h"
#include "services/platform/sdl/wayland_seat.h"
#include "services/platform/sdl/wayland_window.h"
#include "services/platform/termination.h"

#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace msgshow {
namespace {

using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

// While the program draws, its key checks read the window events at most
// this often, so a poll between two drawing calls costs no more than a clock
// reading. Waits read them when they come.
constexpr auto event_interval = std::chrono::milliseconds(2);
// No sleep is longer than this, so a termination signal that came just
// before a sleep began is acted on soon.
constexpr auto longest_sleep = std::chrono::seconds(1);
// Showing frames takes at most one part in this many of the time.
constexpr int frame_time_share = 4;
// A timed wait shows a frame only while this much more than a frame's cost is left.
constexpr auto frame_room = std::chrono::milliseconds(1);
// A wait for the blink phase to change ends this much after it.
constexpr auto blink_lag = std::chrono::milliseconds(1);
constexpr const char* no_display_text = "cannot open a window: no display (DISPLAY is not set)";
// Where the sound cards' devices are, on a machine that has any.
constexpr const char* sound_devices = "/dev/snd";
// No single wait is longer than a day.
constexpr double longest_wait = 24 * 3600.0;
// Bells are dropped while this much sound is still queued.
constexpr double most_queued_bell_seconds = 2;

// How the window is to be opened.
struct VideoChoice {
  bool own_wayland_window = false;  // the program's own Wayland window first
  std::string drivers;              // SDL's video drivers to try otherwise
  std::string unavailable;          // why no window opens when there are none
};

// The window: the program's own on a Wayland compositor where frames are to
// come from its own pixels (SDL's Wayland windows always load OpenGL, and
// need a seat), otherwise one of SDL's, on the first driver that opens.
std::unique_ptr<sdl::Window> make_window(const WindowOptions& options, const VideoChoice& video) {
  if (video.own_wayland_window) {
    if (auto window = sdl::WaylandWindow::open(options)) return window;
  }
  if (video.drivers.empty()) throw DisplayUnavailable{video.unavailable};
  return std::make_unique<sdl::SdlWindow>(options);
}

class SdlPlatform final : public Platform {
 public:
  SdlPlatform(const WindowOptions& options, const VideoChoice& video)
      : window_(make_window(options, video)),
        frame_interval_(
            std::chrono::duration_cast<Clock::duration>(Seconds(1.0 / window_->refresh_rate()))),
        started_(Clock::now()),
        day_clock_(started_) {
    if (options.verbose) std::fprintf(stderr, "msgshow: %s\n", window_->description().c_str());
  }

  void attach(Screen& screen) override {
    screen_ = &screen;
    window_->mark_dirty();
  }

  bool key_waiting() override {
    poll();
    return !keys_.empty();
  }

  std::string read_key() override {
    poll();
    return take_key();
  }

  std::string wait_key() override { return key_within(std::nullopt); }

  std::string wait_key_for(double seconds) override {
    const double length = std::isfinite(seconds) ? std::clamp(seconds, 0.0, longest_wait) : 0.0;
    return key_within(Clock::now() + std::chrono::duration_cast<Clock::duration>(Seconds(length)));
  }

  void wait(double seconds) override { timed_wait(seconds, Pacing::kept, false); }

  // What was drawn goes out first if it may; then the wait lasts until the
  // next frame may go out, where that is later than asked.
  double wait_for_frame(double seconds, double longest) override {
    if (screen_ != nullptr) show_due_frame(Clock::now(), Moment::waiting);
    const Clock::time_point now = Clock::now();
    const Clock::duration asked = wait_span(seconds);
    const Clock::duration to_frame =
        screen_ == nullptr ? Clock::duration{0} : frames_.until_due(now, frame_spacing());
    const Clock::duration span = std::max(asked, std::min(to_frame, wait_span(longest)));
    wait_until(now + span, false);
    return Seconds(span - asked).count();
  }

  double wait_for_key(double seconds) override {
    const Clock::time_point end = timed_wait(seconds, Pacing::kept, true);
    if (keys_.empty()) return 0;
    return std::max(Seconds(end - Clock::now()).count(), 0.0);
  }

  double time_of_day() override {
    const Clock::time_point now = Clock::now();
    service(now);
    return day_clock_.seconds_since_midnight(now);
  }

  int64_t tick_count() override { return day_clock_.ticks(Clock::now()); }

  // The steady clock is CLOCK_MONOTONIC. A reading only, as the tick count
  // is: the polls and waits beside it keep the window live.
  double monotonic_seconds() override { return Seconds(Clock::now().time_since_epoch()).count(); }

  LocalTime local_time() override { return local_time_now(); }

  void allow_screen_saver(bool allowed) override { window_->allow_screen_saver(allowed); }

  void beep() override {
    if (audio_.backlog_seconds() < most_queued_bell_seconds) audio_.queue({&beep_tone, 1});
  }

  void play(std::span<const Tone> tones) override {
    timed_wait(audio_.queue(tones), Pacing::none, false);
  }

  void set_close_request(CloseRequest behaviour) override {
    close_behaviour_ = behaviour;
    window_->keep_fullscreen(!window_mode_may_change(behaviour));
  }

  // The picture is complete: a key's answer is shown at once, any other
  // frame when the frame rate lets it.
  void show_frame() override {
    if (screen_ == nullptr) return;
    Clock::time_point now = Clock::now();
    if (!window_->out_of_date(*screen_, blink_on(now))) return;
    const Clock::duration left = frames_.until_due(now, frame_spacing());
    if (left > Clock::duration{0}) {
      timed_wait(Seconds(left).count(), Pacing::none, false);
      now = Clock::now();
    }
    present_frame(now);
  }

  int64_t frames_presented() const { return frames_presented_; }

  void present_now(bool whole_window) {
    if (screen_ == nullptr) return;
    if (whole_window) window_->mark_dirty();
    window_->present_all(*screen_, blink_on(Clock::now()));
  }

  void resize_now(int width, int height) {
    window_->resize(width, height);
    read_events();
  }

 private:
  using KeyPress = sdl::KeyPress;
  using Moment = FrameTimer::Moment;

  // Waits for a key until `end` (for ever without one); the empty string when
  // the time passed first. Sleeps until a window event, a frame or a change
  // of the blink phase is due, or the end.
  std::string key_within(std::optional<Clock::time_point> end) {
    for (;;) {
      sound_bells();
      const Clock::time_point now = Clock::now();
      show_due_frame(now, Moment::waiting);
      act_on_close_request();
      if (!keys_.empty()) return take_key();
      if (end && now >= *end) return {};
      sleep_until(now,
                  std::min(end.value_or(Clock::time_point::max()), now + until_frame_due(now)));
    }
  }

  // What every key poll does: bells, window events and the frame. A poll
  // comes between two drawing calls, so its frame is one of a drawing.
  void poll() {
    sound_bells();
    service(Clock::now());
    act_on_close_request();
  }

  // Reads window events when they are due and have come, then shows a frame
  // when one is due.
  void service(Clock::time_point now) {
    if (now - last_events_ >= event_interval) {
      last_events_ = now;
      if (window_->events_ready()) read_events();
    }
    show_due_frame(now, Moment::drawing);
  }

  // Shows the screen if a frame is due; reads the events that showing it may
  // have brought along, so no sleep misses them.
  void show_due_frame(Clock::time_point now, Moment moment) {
    if (screen_ == nullptr || !frames_.due(moment, now, frame_spacing())) return;
    if (present_frame(now)) read_events();
  }

  // Shows the screen when it differs from what the window shows; tells
  // whether it did.
  bool present_frame(Clock::time_point now) {
    const bool blink = blink_on(now);
    if (!window_->out_of_date(*screen_, blink) || !window_->can_present()) return false;
    window_->present(*screen_, blink);
    ++frames_presented_;
    const Clock::time_point shown = Clock::now();
    frames_.shown(shown);
    frame_cost_ = (frame_cost_ * 3 + (shown - now)) / 4;
    return true;
  }

  // Frames come at the display's rate, but slower when showing one takes long
  // (a renderer without graphics hardware), so that drawing keeps most of the
  // time.
  Clock::duration frame_spacing() const {
    return std::max(frame_interval_, frame_cost_ * frame_time_share);
  }

  // How long from `now` until the window needs a frame: one held back by the
  // frame rate, or a change of the blink phase of the text on show.
  Clock::duration until_frame_due(Clock::time_point now) const {
    constexpr auto never = std::chrono::duration_cast<Clock::duration>(longest_sleep);
    if (screen_ == nullptr) return never;
    if (window_->out_of_date(*screen_, blink_on(now))) {
      // A frame that cannot be shown yet waits for the window system's events.
      if (!window_->can_present()) return never;
      return frames_.until_due(now, frame_spacing());
    }
    if (screen_->mode != DisplayMode::text || !window_->shows_blinking()) return never;
    const double to_change = seconds_to_blink_change(Seconds(now - started_).count());
    return std::chrono::duration_cast<Clock::duration>(Seconds(to_change)) + blink_lag;
  }

  enum class Pacing { kept, none };

  // Waits precisely, keeping the window live: sleeps to the deadline, waking
  // for window events and for frames while there is time left to show them;
  // with `until_key` a waiting key ends it early. Returns the deadline.
  Clock::time_point timed_wait(double seconds, Pacing pacing, bool until_key) {
    const Clock::time_point start = Clock::now();
    const Clock::duration span = wait_span(seconds);
    const Clock::time_point end =
        pacing == Pacing::kept ? pacer_.deadline(start, span) : start + span;
    wait_until(end, until_key);
    if (pacing == Pacing::kept) pacer_.ended(Clock::now());
    return end;
  }

  // A wait's length as asked, within what a wait may last.
  static Clock::duration wait_span(double seconds) {
    const double length = std::isfinite(seconds) ? std::clamp(seconds, 0.0, longest_wait) : 0.0;
    return std::chrono::duration_cast<Clock::duration>(Seconds(length));
  }

  // The body of every timed wait: until `end`, or a key with `until_key`.
  void wait_until(Clock::time_point end, bool until_key) {
    sound_bells();
    for (;;) {
      const Clock::time_point now = Clock::now();
      // A frame is shown only where it leaves the wait on time, except the
      // answer to a key, which is not held back.
      const bool frame_fits = frames_.answer_pending() || end - now > frame_cost_ + frame_room;
      if (frame_fits) show_due_frame(now, Moment::waiting);
      act_on_close_request();
      if (now >= end || (until_key && !keys_.empty())) break;
      sleep_until(now, frame_fits ? std::min(end, now + until_frame_due(now)) : end);
    }
  }

  // Sleeps from `now` until `wake`, or until window events come, and reads
  // them. A sleep that ends with none has looked at the events, so the key
  // checks that follow need not look again for a while.
  void sleep_until(Clock::time_point now, Clock::time_point wake) {
    wake = std::min(wake, now + longest_sleep);
    if (window_->sleep_until(wake)) {
      read_events();
    } else {
      last_events_ = wake;
    }
  }

  void read_events() {
    last_events_ = Clock::now();
    for (sdl::WindowEvent& event : window_->read_events()) {
      switch (event.kind) {
        case sdl::WindowEvent::Kind::press:
          handle_key_press(std::move(event.press));
          break;
        case sdl::WindowEvent::Kind::text:
          for (std::string& key : keys_from_text(event.text)) keys_.push_back(std::move(key));
          break;
        case sdl::WindowEvent::Kind::close_request:
          close_requested_ = true;
          break;
        case sdl::WindowEvent::Kind::connection_lost:
          // The unit starts the program again once the compositor is back.
          std::fprintf(stderr, "msgshow: the Wayland compositor closed the connection\n");
          throw ProgramExit{1};
      }
    }
  }

  void handle_key_press(KeyPress press) {
    switch (press.kind) {
      case KeyPress::Kind::key:
        keys_.push_back(std::move(press.key));
        break;
      case KeyPress::Kind::toggle_fullscreen:
        if (window_mode_may_change(close_behaviour_)) window_->toggle_fullscreen();
        break;
      case KeyPress::Kind::close_request:
        close_requested_ = true;
        break;
      case KeyPress::Kind::none:
        break;
    }
  }

  // A close request seen by the last events is acted on where a poll or a
  // wait may end the program; so is a termination signal.
  void act_on_close_request() {
    act_on_termination_signal();
    if (!close_requested_) return;
    close_requested_ = false;
    if (close_behaviour_ == CloseRequest::ends_program) throw ProgramExit{0};
    if (close_comes_as_key(close_behaviour_)) keys_.emplace_back(close_request_key);
  }

  void sound_bells() {
    if (screen_ == nullptr) return;
    for (; screen_->pending_bells > 0; --screen_->pending_bells) beep();
  }

  std::string take_key() {
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    frames_.key_taken(Clock::now());
    return key;
  }

  bool blink_on(Clock::time_point now) const {
    return blink_visible(Seconds(now - started_).count());
  }

  sdl::Library library_;
  std::unique_ptr<sdl::Window> window_;
  sdl::Audio audio_;
  Clock::duration frame_interval_;
  Clock::time_point started_;
  DayClock day_clock_;
  WaitPacer pacer_;
  FrameTimer frames_;
  Screen* screen_ = nullptr;
  std::deque<std::string> keys_;
  CloseRequest close_behaviour_ = CloseRequest::ends_program;
  bool close_requested_ = false;
  Clock::time_point last_events_{};
  Clock::duration frame_cost_{0};  // how long a frame usually takes to show
  int64_t frames_presented_ = 0;
};

bool any_display() {
  return std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
}

template <typename Count, typename Name>
std::vector<std::string> driver_names(Count count, Name name) {
  std::vector<std::string> names;
  for (int i = 0; i < count(); ++i) names.emplace_back(name(i));
  return names;
}

// The displays the environment names; the Wayland compositor is asked for a
// seat only when the Wayland driver may be tried.
DisplaysFound displays_found(const char* chosen_video) {
  DisplaysFound displays;
  displays.x11 = std::getenv("DISPLAY") != nullptr;
  displays.wayland = std::getenv("WAYLAND_DISPLAY") != nullptr;
  const bool wayland_tried =
      chosen_video == nullptr ? displays.wayland : std::strstr(chosen_video, "wayland") != nullptr;
  if (wayland_tried) {
    const sdl::WaylandSeat seat = sdl::probe_wayland_seat();
    displays.wayland_answers = seat != sdl::WaylandSeat::unreachable;
    displays.wayland_seat = seat == sdl::WaylandSeat::offered;
  }
  return displays;
}

// Points SDL at drivers that show and play for real, unless the user chose
// one; how the window is to be opened.
VideoChoice choose_drivers(const WindowOptions& options) {
  const char* chosen_video = std::getenv("SDL_VIDEODRIVER");
  const DisplaysFound displays = displays_found(chosen_video);
  VideoChoice video;
  // The program's own window needs no seat: a sign without a keyboard shows.
  video.own_wayland_window =
      displays.wayland &&
      (chosen_video == nullptr || std::strstr(chosen_video, "wayland") != nullptr) &&
      sdl::wanted_present_path(options) == PresentPath::window_surface;
  if (options.verbose && !video.own_wayland_window && displays.wayland && !displays.wayland_seat &&
      displays.x11) {
    std::fprintf(stderr, "msgshow: %s: showing through X on DISPLAY instead\n",
                 displays.wayland_answers ? "the Wayland compositor offers no seat"
                                          : "no Wayland compositor answers on WAYLAND_DISPLAY");
  }
  video.drivers = chosen_video != nullptr
                      ? chosen_video_drivers(chosen_video, displays)
                      : video_drivers_to_try(
                            driver_names(SDL_GetNumVideoDrivers, SDL_GetVideoDriver), displays);
  video.unavailable = no_video_driver_text(displays);
  SDL_SetHint(SDL_HINT_VIDEODRIVER, video.drivers.c_str());
  // The user's SDL_VIDEODRIVER would override the hint.
  if (chosen_video != nullptr) setenv("SDL_VIDEODRIVER", video.drivers.c_str(), 1);
  if (std::getenv("SDL_AUDIODRIVER") == nullptr) {
    std::error_code error;
    const std::string audio =
        audio_drivers_to_try(driver_names(SDL_GetNumAudioDrivers, SDL_GetAudioDriver),
                             std::filesystem::exists(sound_devices, error));
    // With nothing to play on, sound goes to the driver that plays nowhere.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, audio.empty() ? "dummy" : audio.c_str());
  }
  return video;
}

// Settings that must be made before SDL starts; how the window is to be opened.
VideoChoice prepare_sdl(const WindowOptions& options) {
  const VideoChoice video = choose_drivers(options);
  // Signals keep their usual meaning: Ctrl+C or a kill in the terminal ends
  // the program rather than arriving as a window close request.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // An unattended show keeps its full screen when another window takes the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
#ifdef __linux__
  // Sleeps end when asked rather than up to 50 microseconds later.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
#endif
  return video;
}

}  // namespace

std::unique_ptr<Platform> make_sdl_platform(const WindowOptions& options) {
  try {
    const VideoChoice video = prepare_sdl(options);
    return std::make_unique<SdlPlatform>(options, video);
  } catch (DisplayUnavailable& failure) {
    if (!any_display()) failure.message = no_display_text;
    throw;
  }
}

std::unique_ptr<Platform> make_measuring_sdl_platform(const WindowOptions& options) {
  if (!any_display()) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  return make_sdl_platform(options);
}

void present_frame_now(Platform& platform, bool whole_window) {
  static_cast<SdlPlatform&>(platform).present_now(whole_window);
}

void resize_window_now(Platform& platform, int width, int height) {
  static_cast<SdlPlatform&>(platform).resize_now(width, height);
}

int64_t frames_presented(const Platform& platform) {
  return static_cast<const SdlPlatform&>(platform).frames_presented();
}

}  // namespace msgshow
