#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/time/calendar.h"

namespace msgshow {

struct Screen;

inline constexpr double seconds_per_day = 24 * 3600.0;
// The rate of the system tick counter.
inline constexpr double ticks_per_second = 18.2065;

// One note: a square wave of the given pitch, then silence.
struct Tone {
  double frequency_hz = 0;
  double sound_seconds = 0;
  double silence_seconds = 0;
};

// Ends the program with an exit status; caught by the hand-over loop.
struct ProgramExit {
  int status = 0;
};

// What the window's close request (close button, Alt+F4) does, and whether
// Alt+Enter may switch between the window and full screen meanwhile.
enum class CloseRequest {
  ends_program,  // throws ProgramExit{0} from the poll that sees it
  acts_as_key,   // queues the key close_request_key, for the screen to answer
  guards_show,   // acts as a key, so the show opens its password gate, and
                 // Alt+Enter is ignored: a show that a password guards keeps
                 // its window as it is
  ignored,       // drops it, while a screen must not be left midway
};

// True when a close request comes to the program as the key close_request_key.
constexpr bool close_comes_as_key(CloseRequest behaviour) {
  return behaviour == CloseRequest::acts_as_key || behaviour == CloseRequest::guards_show;
}

// True when Alt+Enter may switch between the window and full screen.
constexpr bool window_mode_may_change(CloseRequest behaviour) {
  return behaviour != CloseRequest::guards_show;
}

// The key queued for a close request while it acts as a key: an extended key
// with a scan code that no real key has.
inline constexpr std::string_view close_request_key{"\0\xff", 2};

// The key queued for a typed character that code page 437 cannot show (a
// euro sign, say): an extended key with a scan code no real key has, so that
// a screen taking text can refuse it rather than never hear of it.
inline constexpr std::string_view uncoded_character_key{"\0\xfe", 2};

// The program's one seam to the machine: keyboard, clock, sound, the close
// request, and showing the Screen it is attached to. Keys are DOS key strings:
// one character (code page 437), or NUL and a scan code for an extended key.
class Platform {
 public:
  virtual ~Platform() = default;

  // The framebuffer the backend shows from inside polls and waits.
  virtual void attach(Screen& screen) = 0;

  virtual bool key_waiting() = 0;
  // The next key, or the empty string when none is waiting.
  virtual std::string read_key() = 0;
  // Waits until a key arrives and returns it.
  virtual std::string wait_key() = 0;
  // Waits until a key arrives or the time has passed: the key, or the empty
  // string when the time passed first. Backends override this rough form,
  // which looks for a key every hundredth of a second.
  virtual std::string wait_key_for(double seconds) {
    constexpr double look_step = 0.01;
    for (double waited = 0;; waited += look_step) {
      if (std::string key = read_key(); !key.empty()) return key;
      if (waited >= seconds) return {};
      wait(std::min(look_step, seconds - waited));
    }
  }

  // Waits the given time precisely (keeps the window live meanwhile).
  virtual void wait(double seconds) = 0;
  // Waits at least `seconds`, and in a window on until it may show a frame
  // again, but never longer than `longest`: for a loop that adds to the
  // picture at its own pace and, when it wakes, draws what has come due. What
  // it draws then appears in the frame it would after a precise wait, with
  // one wake a frame however fast the loop goes. Returns how much longer than
  // `seconds` it was to last; backends without frames wait precisely.
  virtual double wait_for_frame(double seconds, double /*longest*/) {
    wait(seconds);
    return 0;
  }
  // Waits until a key is waiting or the time has passed, and leaves the key
  // waiting: returns the seconds that were left of the time when the key
  // came, 0 when the time passed. As wait_key_for, backends override this
  // rough form.
  virtual double wait_for_key(double seconds) {
    constexpr double look_step = 0.01;
    double left = seconds;
    while (left > 0 && !key_waiting()) {
      const double step = std::min(look_step, left);
      wait(step);
      left -= step;
    }
    return std::max(left, 0.0);
  }
  // Seconds since local midnight, with fractions.
  virtual double time_of_day() = 0;
  // The system tick counter, ticks_per_second ticks a second.
  virtual int64_t tick_count() = 0;
  // Seconds from an arbitrary start on a clock that only goes forward: it
  // never wraps at midnight and never jumps when the wall clock is set. Every
  // "how long since" of the program is measured on it.
  virtual double monotonic_seconds() = 0;
  // The local date and time of the wall clock, read afresh: unlike
  // time_of_day it follows a clock set forward or back and summer time.
  virtual LocalTime local_time() = 0;

  // The system beep: 800 Hz for a quarter second. Does not wait.
  virtual void beep() = 0;
  // Plays the tones one after another and returns when they have finished.
  virtual void play(std::span<const Tone> tones) = 0;

  virtual void set_close_request(CloseRequest behaviour) = 0;

  // Shows the screen as it is now, if anything changed since the last frame:
  // before file work or a long computation keeps the program from polling,
  // and when a complete picture is about to be drawn over. Waits for the
  // display's next frame when one was just shown, so a loop that calls it
  // keeps to the display's rate.
  virtual void show_frame() {}

  // Told of every companion command line the program starts.
  virtual void command_started(std::string_view /*command_line*/) {}

  // Whether the system may blank the display and save power while the
  // program runs; it may not unless the program allows it.
  virtual void allow_screen_saver(bool /*allowed*/) {}
};

}  // namespace msgshow
