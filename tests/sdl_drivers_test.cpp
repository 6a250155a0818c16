/*
 * Checks how a list of available drivers is narrowed to the ones worth trying on a machine. Each
 * test passes the names with flags for what the machine offers and compares the comma-joined
 * answer, which keeps the order of the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/platform/sdl/driver_choice.h"

namespace msgshow {
namespace {

TEST(DriverChoice, VideoTriesOnlyDriversThatShowSomething) {
  const std::vector<std::string> available = {"x11",       "wayland", "KMSDRM",
                                              "offscreen", "dummy",   "evdev"};
  struct Case {
    bool x11, wayland;
    std::string expected;
  };
  const Case cases[] = {
      {true, true, "x11,wayland,KMSDRM"},
      {true, false, "x11,KMSDRM"},
      {false, true, "wayland,KMSDRM"},
      {false, false, "KMSDRM"},  // a console with direct rendering may still work
  };
  for (const Case& c : cases) {
    EXPECT_EQ(video_drivers_to_try(available, c.x11, c.wayland), c.expected) << c.expected;
  }
  // Without either display x11 drops out, and offscreen and dummy do not step in, so the answer is
  // empty.
  const std::vector<std::string> nothing_real = {"x11", "offscreen", "dummy"};
  EXPECT_EQ(video_drivers_to_try(nothing_real, false, false), "");
}

TEST(DriverChoice, AudioTalksToTheCardDirectlyOnlyWhenThereIsOne) {
  const std::vector<std::string> available = {"pulseaudio", "alsa", "sndio", "pipewire",
                                              "dsp",        "disk", "dummy"};
  EXPECT_EQ(audio_drivers_to_try(available, true), "pulseaudio,alsa,sndio,pipewire,dsp");
  // Without a card alsa and sndio go but dsp stays; disk and dummy are left out either way.
  EXPECT_EQ(audio_drivers_to_try(available, false), "pulseaudio,pipewire,dsp");
  EXPECT_EQ(audio_drivers_to_try(std::vector<std::string>{"alsa", "dummy"}, false), "");
}

}  // namespace
}  // namespace msgshow
