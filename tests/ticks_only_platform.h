#pragma once

#include <string>

#include "services/platform/platform.h"

namespace msgshow {

// A platform that does nothing but count ticks, for measuring the machine speed:
// a test scripts the readings, a benchmark reads a real clock.
class TicksOnlyPlatform : public Platform {
 public:
  void attach(Screen&) override {}
  bool key_waiting() override { return false; }
  std::string read_key() override { return {}; }
  std::string wait_key() override { return {}; }
  void wait(double) override {}
  double time_of_day() override { return 0; }
  double monotonic_seconds() override { return 0; }
  LocalTime local_time() override { return {}; }
  void beep() override {}
  void play(std::span<const Tone>) override {}
  void set_close_request(CloseRequest) override {}
};

}  // namespace msgshow
