#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/platform/platform.h"

namespace msgshow {

// Thrown when a headless run has nothing more to do: the key script is used up
// and the program waits for a key, or it keeps polling past the time limit.
// Not a std::exception, so no screen can swallow it.
struct ScriptFinished {};

// A platform without a window, for tests and offline rendering. Its clock is
// virtual: it advances only when the program waits or polls.
class HeadlessPlatform final : public Platform {
 public:
  // Computes a key from what the screen shows at the moment it is delivered.
  using KeyFromScreen = std::function<std::string(const Screen&)>;

  struct ScriptedKey {
    std::string key;
    std::optional<double> at;   // virtual seconds since the start; none: at the next read
    KeyFromScreen from_screen;  // when set, gives the key instead of `key`
  };
  struct SoundRecord {
    double at = 0;  // virtual seconds since the start
    bool beep = false;
    std::vector<Tone> tones;
  };

  // `start_time_of_day`: the time of day at virtual second 0.
  explicit HeadlessPlatform(double start_time_of_day = 12 * 3600.0);

  // The key script. A key is not ready before its time, and holds back the
  // keys after it until it has been taken.
  void add_key(std::string key);
  void add_key_at(double virtual_seconds, std::string key);
  void add_key_from(KeyFromScreen compute);
  void add_key_from_at(double virtual_seconds, KeyFromScreen compute);
  // Scripted keys not yet taken.
  size_t keys_left() const { return script_.size(); }

  // After the script is used up, polling or waiting past this many virtual
  // seconds ends the run.
  void set_time_limit(double virtual_seconds);
  // Virtual time each poll that finds no key takes.
  void set_poll_step(double seconds);
  // Makes the next window close request arrive at this virtual time.
  void request_close_at(double virtual_seconds);
  // Makes a termination signal (SIGTERM, SIGHUP...) arrive at this virtual
  // time, as its handler notes it; the poll or wait then throws
  // TerminationRequest. A signal that really arrives is acted on alike.
  void deliver_signal_at(double virtual_seconds, int signal);

  // The local date at virtual second 0; the local clock then runs on from
  // the start time of day with the virtual clock, across midnights.
  void set_start_date(CalendarDate date) { start_date_ = date; }
  // From this virtual time on, the local clock reads `shift_seconds` later
  // (earlier when negative), as after the system's clock was set or summer
  // time began or ended. time_of_day does not jump, as a window's does not.
  void shift_local_clock_at(double virtual_seconds, double shift_seconds);
  // Whether the program last allowed the screen saver.
  bool screen_saver_allowed() const { return screen_saver_allowed_; }

  // Frames, as a window shows them: at every show_frame that finds the screen
  // changed, and, once a frame rate is set, at every poll or wait a frame's
  // time after the last one; show_frame then also waits for the next frame.
  // Each shown frame goes to the observer.
  using FrameObserver = std::function<void(const Screen&)>;
  void set_frame_rate(double frames_per_second) { frame_rate_ = frames_per_second; }
  void on_frame(FrameObserver observer) { frame_observer_ = std::move(observer); }
  int64_t frames_shown() const { return frames_shown_; }

  double elapsed() const { return elapsed_; }  // virtual seconds since the start
  // The key polls so far (key_waiting and read_key calls), which a screen
  // waiting for a key makes none of.
  int64_t key_polls() const { return key_polls_; }
  const std::vector<SoundRecord>& sounds() const { return sounds_; }
  const std::vector<std::string>& command_lines() const { return command_lines_; }
  CloseRequest close_behaviour() const { return close_behaviour_; }

  void attach(Screen& screen) override { screen_ = &screen; }
  bool key_waiting() override;
  std::string read_key() override;
  std::string wait_key() override;
  std::string wait_key_for(double seconds) override;
  void wait(double seconds) override;
  // Once a frame rate is set, runs on to a frame's time after the last frame.
  double wait_for_frame(double seconds, double longest) override;
  // Jumps to the time the next key is ready, or to the end of the time.
  double wait_for_key(double seconds) override;
  double time_of_day() override;
  int64_t tick_count() override;
  // The virtual clock from the start time of day on, counting on across
  // midnights; the local clock's shifts do not move it.
  double monotonic_seconds() override;
  LocalTime local_time() override;
  void allow_screen_saver(bool allowed) override { screen_saver_allowed_ = allowed; }
  void beep() override;
  void play(std::span<const Tone> tones) override;
  void set_close_request(CloseRequest behaviour) override { close_behaviour_ = behaviour; }
  void command_started(std::string_view command_line) override;
  void show_frame() override;

 private:
  bool screen_changed() const;
  void frame_at_poll();  // only once a frame rate is set
  void present();
  void restart_clock_at(double virtual_seconds);
  void jump_to(double virtual_seconds);
  void step_poll();
  // No bell is pending and nothing is due before quiet_until_.
  bool quiet() const;
  bool quiet_poll();
  void plan_quiet();
  // The script is used up and the time limit has passed.
  bool run_over() const;
  void idle_poll();
  void note_clock_read();
  void look_around();
  bool key_ready() const;
  // The earliest virtual time at which a timed key, a close request or a
  // signal comes; nothing when none is to come.
  std::optional<double> next_arrival() const;
  bool script_used_up() const;
  std::string take_key();
  // Lets time pass to whichever comes first, a ready key or `end`; true when
  // a key is ready.
  bool pass_time_until_key(double end);

  Screen* screen_ = nullptr;
  double start_time_of_day_;
  CalendarDate start_date_{2026, 1, 5};  // a Monday
  struct ClockShift {
    double at;
    double seconds;
  };
  std::vector<ClockShift> clock_shifts_;
  bool screen_saver_allowed_ = false;
  // elapsed_ = anchor_ + polls_ * poll_step_, so hundreds of millions of polls
  // do not pile up rounding errors.
  double elapsed_ = 0;
  double anchor_ = 0;
  int64_t polls_ = 0;
  int64_t key_polls_ = 0;
  double poll_step_ = 0.0001;
  double time_limit_ = 600;
  // Before this time a poll can find nothing new unless a bell is pending: no
  // key due, no close request, no time limit to check.
  double quiet_until_ = 0;
  // Clock readings since the program last polled or waited.
  int clock_reads_ = 0;
  std::optional<double> close_at_;
  struct TimedSignal {
    double at = 0;
    int signal = 0;
  };
  std::optional<TimedSignal> signal_at_;
  std::deque<ScriptedKey> script_;
  std::deque<std::string> ready_;  // close-request keys, delivered before scripted ones
  std::vector<SoundRecord> sounds_;
  std::vector<std::string> command_lines_;
  CloseRequest close_behaviour_ = CloseRequest::ends_program;
  double frame_rate_ = 0;  // 0: frames only at show_frame, without waiting
  double last_frame_at_ = -1e9;
  uint64_t changes_at_frame_ = ~uint64_t{0};
  int64_t frames_shown_ = 0;
  FrameObserver frame_observer_;
};

}  // namespace msgshow
