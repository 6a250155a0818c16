#pragma once

#include <optional>
#include <span>

#include "services/platform/platform.h"
#include "services/platform/sdl/sdl_handles.h"

namespace msgshow::sdl {

// The sound card, fed square waves through a queue. The device is opened on
// the first sound, so a run without sound never starts it. Without an audio
// device it stays silent and reports the time the tones would have taken.
class Audio {
 public:
  Audio() = default;
  ~Audio();
  Audio(const Audio&) = delete;
  Audio& operator=(const Audio&) = delete;

  // Seconds of sound queued and not yet played.
  double backlog_seconds() const;
  // Queues the tones after what is still playing; returns the seconds from now
  // until they have been heard.
  double queue(std::span<const Tone> tones);

 private:
  // Opens the device the first time; whether there is one.
  bool open();

  std::optional<Subsystem> audio_;  // started by the first open()
  SDL_AudioDeviceID device_ = 0;
  int sample_rate_ = 0;
  double device_latency_ = 0;  // one device buffer
};

}  // namespace msgshow::sdl
