/*
 * Checks the samples square_wave_samples makes from a list of tones, and the total time
 * tones_seconds gives for one. Length is read from the sample count, pitch from the number of sign
 * changes, and loudness from the magnitude of the samples. Bad pitches, bad times and overlong
 * times are covered as well as ordinary tunes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "services/platform/sdl/square_wave.h"

namespace msgshow {
namespace {

constexpr int rate = 44100;

// Compares neighbours within [from, to) only, so a jump at either boundary is not counted. Zero
// counts as not positive, and a range of fewer than two samples gives 0.
int sign_changes(const std::vector<int16_t>& samples, size_t from, size_t to) {
  int changes = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if ((samples[i] > 0) != (samples[i - 1] > 0)) ++changes;
  }
  return changes;
}

TEST(SquareWave, SoundsEachToneAtItsPitchThenItsSilence) {
  const Tone tones[] = {{440, 0.5, 0.25}, {1000, 0.1, 0}};
  const std::vector<int16_t> samples = square_wave_samples(tones, rate);
  ASSERT_EQ(samples.size(), static_cast<size_t>(rate * 0.85));

  // Both divisions are exact at this rate: the sound ends at sample 22050 and the silence at
  // 33075.
  const size_t first_end = rate / 2;
  const size_t silence_end = first_end + rate / 4;
  // Two sign changes a period.
  EXPECT_NEAR(sign_changes(samples, 0, first_end), 2 * 440 * 0.5, 2);
  EXPECT_NEAR(sign_changes(samples, silence_end, samples.size()), 2 * 1000 * 0.1, 2);
  // ASSERT stops at the first wrong sample instead of reporting thousands.
  for (size_t i = 0; i < first_end; ++i) ASSERT_EQ(std::abs(samples[i]), tone_amplitude) << i;
  for (size_t i = first_end; i < silence_end; ++i) ASSERT_EQ(samples[i], 0) << i;
}

TEST(SquareWave, TheBeepIsAQuarterSecondAt800Hz) {
  const std::vector<int16_t> samples = square_wave_samples({&beep_tone, 1}, rate);
  EXPECT_EQ(samples.size(), static_cast<size_t>(rate / 4));
  EXPECT_NEAR(sign_changes(samples, 0, samples.size()), 2 * 800 * 0.25, 2);
}

TEST(SquareWave, UnplayableTonesAreSilentAndBadTimesTakeNoTime) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  struct Case {
    Tone tone;
    size_t samples;
  };
  const Case cases[] = {
      {{0, 0.1, 0}, rate / 10},      // a rest
      {{-50, 0.1, 0}, rate / 10},    // no negative pitch
      {{30000, 0.1, 0}, rate / 10},  // above what the rate can carry
      {{nan, 0.1, 0}, rate / 10},   {{440, -1, 0}, 0}, {{440, nan, nan}, 0}, {{440, 0, -3}, 0},
  };
  for (const Case& c : cases) {
    const std::vector<int16_t> samples = square_wave_samples({&c.tone, 1}, rate);
    // A bad pitch keeps its time, 4410 zero samples here, while a negative or NaN time adds none.
    EXPECT_EQ(samples.size(), c.samples) << c.tone.frequency_hz << " " << c.tone.sound_seconds;
    for (int16_t sample : samples) ASSERT_EQ(sample, 0) << c.tone.frequency_hz;
  }
  const Tone endless{440, infinity, 1e12};
  EXPECT_EQ(tones_seconds({&endless, 1}), longest_tone_seconds);  // infinity is not a time
  const Tone long_rest{0, 0, 1e12};
  EXPECT_EQ(tones_seconds({&long_rest, 1}), longest_tone_seconds);
  EXPECT_EQ(square_wave_samples({&long_rest, 1}, rate).size(),
            static_cast<size_t>(longest_tone_seconds * rate));
}

TEST(SquareWave, TheTotalTimeAddsSoundsAndSilences) {
  const Tone tune[] = {{523, 0.2, 0.05}, {659, 0.2, 0.05}, {784, 0.3, 0}, {1047, 0.4, 0.1}};
  EXPECT_DOUBLE_EQ(tones_seconds(tune), 1.3);
  // Each part is rounded to whole samples before adding: 2 * 11025 + 13230 + 17640 + 4410 = 57330.
  EXPECT_EQ(square_wave_samples(tune, rate).size(),
            static_cast<size_t>(std::llround(0.25 * rate) * 2 + std::llround(0.3 * rate) +
                                std::llround(0.4 * rate) + std::llround(0.1 * rate)));
}

}  // namespace
}  // namespace msgshow
