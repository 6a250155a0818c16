/*
 * Relays each call to a platform supplied by the caller and keeps no state of its own beyond the
 * reference to it. A subclass overrides single calls and the rest still reach the inner platform
 * unchanged. Overrides see only calls made through this object: when the inner platform calls one
 * of its own methods, that call does not come back here.
 */
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "services/platform/platform.h"

namespace msgshow {

// Passes every call on to another platform; a test or a benchmark overrides
// the calls it watches.
class ForwardingPlatform : public Platform {
 public:
  explicit ForwardingPlatform(Platform& inner) : inner_(inner) {}

  void attach(Screen& screen) override { inner_.attach(screen); }
  bool key_waiting() override { return inner_.key_waiting(); }
  std::string read_key() override { return inner_.read_key(); }
  std::string wait_key() override { return inner_.wait_key(); }
  std::string wait_key_for(double seconds) override { return inner_.wait_key_for(seconds); }
  void wait(double seconds) override { inner_.wait(seconds); }
  double wait_for_key(double seconds) override { return inner_.wait_for_key(seconds); }
  double wait_for_frame(double seconds, double longest) override {
    return inner_.wait_for_frame(seconds, longest);
  }
  double time_of_day() override { return inner_.time_of_day(); }
  int64_t tick_count() override { return inner_.tick_count(); }
  double monotonic_seconds() override { return inner_.monotonic_seconds(); }
  LocalTime local_time() override { return inner_.local_time(); }
  void beep() override { inner_.beep(); }
  void play(std::span<const Tone> tones) override { inner_.play(tones); }
  void set_close_request(CloseRequest behaviour) override { inner_.set_close_request(behaviour); }
  void show_frame() override { inner_.show_frame(); }
  void command_started(std::string_view command_line) override {
    inner_.command_started(command_line);
  }
  void allow_screen_saver(bool allowed) override { inner_.allow_screen_saver(allowed); }

 protected:
  // Protected so that an override can still use the inner platform. It is not owned and must
  // outlive this object.
  Platform& inner_;
};

}  // namespace msgshow
