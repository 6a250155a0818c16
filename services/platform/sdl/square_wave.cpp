/*
 * Turns a list of tones into samples for the sound card and adds up how long they play. Both
 * results use the same clamped times, so they agree except for rounding to whole samples.
 */
#include "services/platform/sdl/square_wave.h"

#include <algorithm>
#include <cmath>

namespace msgshow {
namespace {

double clamped_seconds(double seconds) {
  if (!std::isfinite(seconds) || seconds <= 0) return 0;
  return std::min(seconds, longest_tone_seconds);
}

size_t sample_count(double seconds, int sample_rate) {
  // A quarter second at 44100 samples per second gives 11025.
  return static_cast<size_t>(std::llround(clamped_seconds(seconds) * sample_rate));
}

}  // namespace

std::vector<int16_t> square_wave_samples(std::span<const Tone> tones, int sample_rate) {
  std::vector<int16_t> samples;
  if (sample_rate <= 0) return samples;
  for (const Tone& tone : tones) {
    const size_t sound = sample_count(tone.sound_seconds, sample_rate);
    const size_t silence = sample_count(tone.silence_seconds, sample_rate);
    const double frequency = tone.frequency_hz;
    // A square wave needs at least two samples per period, one high and one low; a higher pitch
    // keeps its time but is silent.
    const bool audible = std::isfinite(frequency) && frequency > 0 && frequency * 2 <= sample_rate;
    samples.reserve(samples.size() + sound + silence);
    for (size_t i = 0; i < sound; ++i) {
      if (!audible) {
        samples.push_back(0);
        continue;
      }
      // Position within the period, counted from the start of the note.
      const double phase = std::fmod(static_cast<double>(i) * frequency / sample_rate, 1.0);
      // At 800 Hz and 8000 samples per second a period is ten samples: five high, then five low.
      samples.push_back(phase < 0.5 ? tone_amplitude : static_cast<int16_t>(-tone_amplitude));
    }
    samples.insert(samples.end(), silence, 0);
  }
  return samples;
}

double tones_seconds(std::span<const Tone> tones) {
  double total = 0;
  for (const Tone& tone : tones) {
    total += clamped_seconds(tone.sound_seconds) + clamped_seconds(tone.silence_seconds);
  }
  return total;
}

}  // namespace msgshow
