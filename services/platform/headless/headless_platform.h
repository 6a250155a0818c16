#pragma once

#include <deque>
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
  struct ScriptedKey {
    std::string key;
    std::optional<double> at;  // virtual seconds since the start; none: at the next read
  };
  struct SoundRecord {
    double at = 0;  // virtual seconds since the start
    bool beep = false;
    std::vector<Tone> tones;
  };

  // `start_time_of_day`: the time of day at virtual second 0.
  explicit HeadlessPlatform(double start_time_of_day = 12 * 3600.0);

  // The key script.
  void add_key(std::string key);
  void add_key_at(double virtual_seconds, std::string key);
  // After the script is used up, polling past this many virtual seconds ends the run.
  void set_time_limit(double virtual_seconds) { time_limit_ = virtual_seconds; }
  // Virtual time each poll that finds no key takes.
  void set_poll_step(double seconds) { poll_step_ = seconds; }
  // Makes the next window close request arrive at this virtual time.
  void request_close_at(double virtual_seconds) { close_at_ = virtual_seconds; }

  double elapsed() const { return elapsed_; }  // virtual seconds since the start
  const std::vector<SoundRecord>& sounds() const { return sounds_; }
  const std::vector<std::string>& command_lines() const { return command_lines_; }
  CloseRequest close_behaviour() const { return close_behaviour_; }

  void attach(Screen& screen) override { screen_ = &screen; }
  bool key_waiting() override;
  std::string read_key() override;
  std::string wait_key() override;
  void wait(double seconds) override;
  double time_of_day() override;
  int64_t tick_count() override;
  void beep() override;
  void play(std::span<const Tone> tones) override;
  void set_close_request(CloseRequest behaviour) override { close_behaviour_ = behaviour; }
  void command_started(std::string_view command_line) override;

 private:
  void advance(double seconds);
  void deliver_due();
  void take_bells();

  Screen* screen_ = nullptr;
  double start_time_of_day_;
  double elapsed_ = 0;
  double poll_step_ = 0.0001;
  double time_limit_ = 600;
  std::optional<double> close_at_;
  std::deque<ScriptedKey> script_;
  std::deque<std::string> ready_;
  std::vector<SoundRecord> sounds_;
  std::vector<std::string> command_lines_;
  CloseRequest close_behaviour_ = CloseRequest::ends_program;
};

}  // namespace msgshow
