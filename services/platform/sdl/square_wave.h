#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "services/platform/platform.h"

namespace msgshow {

// The loudness of every tone: a moderate share of full scale.
inline constexpr int16_t tone_amplitude = 6000;
// No single sound or silence lasts longer than this; longer requests are cut.
inline constexpr double longest_tone_seconds = 60;

// The beep: 800 Hz for a quarter second.
inline constexpr Tone beep_tone{800, 0.25, 0};

// Mono 16-bit samples of the tones one after another: each a square wave of
// its pitch for its sound time, then silence. A pitch of 0, one too high for
// the sample rate, or a negative or non-finite time gives silence.
std::vector<int16_t> square_wave_samples(std::span<const Tone> tones, int sample_rate);

// The total time the tones take, with the same limits as the samples.
double tones_seconds(std::span<const Tone> tones);

}  // namespace msgshow
