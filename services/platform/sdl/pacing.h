#pragma once

#include <chrono>
#include <ctime>

// Timing rules of the window backend, kept apart from SDL so they can be
// checked with made-up clock readings.
namespace msgshow {

using PacingClock = std::chrono::steady_clock;

// The time left until `at` (none once it has passed), as a relative timeout
// for ppoll: sleeps to a deadline are given as what is left of them, so they
// last as long as asked also where a library that fakes the clocks moves
// absolute deadlines by its offset.
timespec time_left_until(PacingClock::time_point at);

// The deadlines of a run of back-to-back waits. While the waits come one after
// another, each deadline follows the previous deadline rather than the moment
// the wait began, so a run keeps its total length: a wait that woke late, or
// a frame shown between two waits, is made up by the next waits. Waits with a
// pause between them are each timed on their own.
class WaitPacer {
 public:
  using Duration = PacingClock::duration;
  using TimePoint = PacingClock::time_point;

  // A wait that starts more than this after the previous one ended starts afresh.
  static constexpr Duration run_gap = std::chrono::milliseconds(20);
  // At most this much lateness is made up.
  static constexpr Duration most_made_up = std::chrono::milliseconds(50);

  // When a wait of `length` that starts at `now` is to end.
  TimePoint deadline(TimePoint now, Duration length);
  // Tells that the wait ended at `now`: on time, late, or early (for a key).
  void ended(TimePoint now);

 private:
  bool waited_ = false;
  TimePoint last_deadline_{};
  TimePoint last_end_{};
};

// When the window shows a changed screen. Frames come at most one a frame
// spacing apart. After a key has been taken, the screen answering it is not
// shown half drawn: while it draws (its key checks), nothing is shown for a
// frame spacing, so a long drawing still shows frames at the display's rate;
// as soon as it waits (a key wait, a timed wait), the finished picture is
// shown at once.
class FrameTimer {
 public:
  using Duration = PacingClock::duration;
  using TimePoint = PacingClock::time_point;

  // Where the frame is asked for: at a key check between two drawing calls,
  // or in a wait, where the screen has finished drawing.
  enum class Moment { drawing, waiting };

  // Whether a frame of a changed screen is due at `now`.
  bool due(Moment moment, TimePoint now, Duration spacing) const;
  // How long from `now` until a waiting screen's frame is due; 0 when it is.
  Duration until_due(TimePoint now, Duration spacing) const;
  bool answer_pending() const { return answer_pending_; }

  void key_taken(TimePoint now);
  void shown(TimePoint now);

 private:
  TimePoint last_frame_{};
  TimePoint key_taken_at_{};
  bool answer_pending_ = false;
};

}  // namespace msgshow
