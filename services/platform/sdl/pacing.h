#pragma once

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

// How close to its end a wait stops sleeping and spins: twice the usual
// lateness of a sleep on this machine, learnt from the sleeps themselves, so a
// busy machine spins longer and a quiet one sleeps more.
class SpinMargin {
 public:
  using Duration = PacingClock::duration;

  static constexpr Duration least = std::chrono::microseconds(100);
  static constexpr Duration most = std::chrono::milliseconds(2);

  Duration margin() const;
  // Tells how much later than asked a sleep ended.
  void observe(Duration lateness);

 private:
  double level_us_ = 100;  // usual lateness in microseconds
};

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
  static constexpr Duration long_pause = std::chrono::milliseconds(8);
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
