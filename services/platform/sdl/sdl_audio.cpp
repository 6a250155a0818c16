/*
 * The first sound opens an SDL audio device. Tones become 16-bit mono samples at the rate it
 * granted and join SDL's queue. That rate also turns queued bytes into the seconds reported.
 */
#include "services/platform/sdl/sdl_audio.h"

#include <cstdint>
#include <vector>

#include "services/platform/sdl/square_wave.h"

namespace msgshow::sdl {
namespace {

constexpr int wanted_sample_rate = 44100;
constexpr Uint16 buffer_samples = 1024;

}  // namespace

bool Audio::open() {
  if (audio_) return device_ != 0;  // tried before
  audio_.emplace(SDL_INIT_AUDIO);
  if (!audio_->ready()) return false;
  SDL_AudioSpec wanted{};
  wanted.freq = wanted_sample_rate;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  wanted.samples = buffer_samples;
  SDL_AudioSpec obtained{};
  // Only the rate may differ from the request, so the samples can stay 16-bit mono whatever the
  // hardware takes.
  device_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) return false;
  sample_rate_ = obtained.freq;
  device_latency_ = static_cast<double>(obtained.samples) / obtained.freq;
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

Audio::~Audio() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);
}

double Audio::backlog_seconds() const {
  if (device_ == 0) return 0;
  // 88200 queued bytes are 44100 samples, one second at 44100 a second.
  return static_cast<double>(SDL_GetQueuedAudioSize(device_)) / sizeof(int16_t) / sample_rate_;
}

double Audio::queue(std::span<const Tone> tones) {
  if (!open()) return tones_seconds(tones);
  // Read before queueing, or the new samples would count twice in the sum below.
  const double backlog = backlog_seconds();
  const std::vector<int16_t> samples = square_wave_samples(tones, sample_rate_);
  if (samples.empty()) return 0;
  if (SDL_QueueAudio(device_, samples.data(),
                     static_cast<Uint32>(samples.size() * sizeof(int16_t))) != 0) {
    return tones_seconds(tones);
  }
  return backlog + static_cast<double>(samples.size()) / sample_rate_ + device_latency_;
}

}  // namespace msgshow::sdl
