#pragma once

#include <array>
#include <chrono>

// Timing rules of the window backend, kept apart from SDL so they can be
// checked with made-up clock readings.
namespace msgshow {

using PacingClock = std::chrono::steady_clock;

// Keeps a run of back-to-back waits on schedule. A wait can end late when a
// frame shown inside it took longer than the wait (a slow renderer); the next
// waits of the run are shortened by that much, so a loop that draws and waits
// keeps its pace. Waits with a pause between them are each timed on their own.
class WaitPacer {
 public:
  using Duration = PacingClock::duration;
  using TimePoint = PacingClock::time_point;

  // A wait that starts more than this after the previous one ended starts afresh.
  static constexpr Duration run_gap = std::chrono::milliseconds(20);
  // At most this much lateness is made up.
  static constexpr Duration most_made_up = std::chrono::milliseconds(50);

  // When a wait of `length` that starts at `start` is to end.
  TimePoint end_of(TimePoint start, Duration length);
  // Tells when the wait that was to end at `target` ended.
  void ended(TimePoint target, TimePoint actual);

 private:
  Duration late_{0};
  TimePoint last_end_{};
};

// How close to its end a wait stops sleeping and spins: the lateness that nine
// sleeps in ten of the recent ones stayed within. A wait spins only that
// margin less its own sleep's lateness, so it costs little, and the rare sleep
// that ends later is made up by the next waits of its run (WaitPacer).
class SpinMargin {
 public:
  using Duration = PacingClock::duration;

  static constexpr Duration least = std::chrono::microseconds(50);
  static constexpr Duration most = std::chrono::milliseconds(1);
  // Sleeps the margin is learnt from.
  static constexpr int remembered = 32;

  Duration margin() const { return margin_; }
  // Tells how much later than asked a sleep ended.
  void observe(Duration lateness);

 private:
  static constexpr Duration assumed = std::chrono::microseconds(200);  // before any sleep
  std::array<Duration, remembered> recent_ = [] {
    std::array<Duration, remembered> all;
    all.fill(assumed);
    return all;
  }();
  int next_ = 0;
  Duration margin_ = assumed;
};

// What a precise wait does next, with `left` of it to go: far from its end it
// looks after the window and sleeps in slices; it sleeps until `margin`
// before its end and spins the rest; in that last stretch it reads the window
// events once more, in time the spin would spend anyway.
struct WaitStep {
  enum class Work { service, read_events, none };
  Work work = Work::none;
  PacingClock::duration sleep{0};  // then sleep this long; 0 spins
};

// Waits look after the window (events, frames) only while more than this is left.
inline constexpr PacingClock::duration quiet_margin = std::chrono::milliseconds(1);
// Long waits sleep in slices of at most this.
inline constexpr PacingClock::duration wait_slice = std::chrono::milliseconds(16);

// `read_near_end`: the last stretch has had its reading of the events.
WaitStep next_wait_step(PacingClock::duration left, PacingClock::duration margin,
                        bool read_near_end);

// How long a poll that finds nothing new sleeps. Not at all within a few
// milliseconds of the last busy poll, so a drawing loop whose key checks come
// two in a row (around a blank character) keeps its full speed; then briefly,
// so a screen that has just stopped drawing answers at once; and a little
// longer once it has been idle for a while, so a waiting screen costs almost
// nothing.
class IdlePause {
 public:
  using Duration = PacingClock::duration;
  using TimePoint = PacingClock::time_point;

  // Idle polls this soon after a busy one do not sleep.
  static constexpr Duration busy_grace = std::chrono::milliseconds(5);

  static constexpr Duration short_pause = std::chrono::milliseconds(1);
  static constexpr Duration long_pause = std::chrono::milliseconds(16);
  // Idle polls in a row after which the pause grows.
  static constexpr int polls_before_long = 50;

  // The pause for a poll that is idle (nothing drawn, no key, no wait since
  // the previous poll); zero for any other poll.
  Duration next(bool idle, TimePoint now);

 private:
  int idle_polls_ = 0;
  TimePoint last_busy_{};
};

}  // namespace msgshow
