/*
 * Checks which SDL video and audio drivers are tried, in what order, and what is said when none is
 * left. The displays found go in as plain values, so no display server is needed to run the tests.
 * video_drivers_to_try builds a comma-separated list from them, chosen_video_drivers filters a
 * list the user gave, and no_video_driver_text explains an empty result. An empty string means
 * that no driver is worth trying.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/platform/sdl/driver_choice.h"

namespace msgshow {
namespace {

TEST(DriverChoice, VideoTriesOnlyDriversThatShowSomething) {
  // x11 stands before wayland here, yet wayland is expected first: the order is the function's
  // own, not that of this list.
  const std::vector<std::string> available = {"x11",       "wayland", "KMSDRM",
                                              "offscreen", "dummy",   "evdev"};
  struct Case {
    DisplaysFound displays;  // x11, wayland, its seat, its answer
    std::string expected;
  };
  // Cases with two values leave the seat and the answer at their defaults. KMSDRM is offered
  // beside X or with no display at all, but not when Wayland is set, has no usable seat and X is
  // absent.
  const Case cases[] = {
      // Wayland first where its compositor offers a seat.
      {{true, true, true, true}, "wayland,x11,KMSDRM"},
      {{false, true, true, true}, "wayland,KMSDRM"},
      {{true, false}, "x11,KMSDRM"},
      {{false, false}, "KMSDRM"},  // a console with direct rendering may still work
      // No seat: X through Xwayland where DISPLAY is set, nothing otherwise.
      {{true, true, false, true}, "x11,KMSDRM"},
      {{false, true, false, true}, ""},
      {{true, true, false, false}, "x11,KMSDRM"},  // no compositor answers
      {{false, true, false, false}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(video_drivers_to_try(available, c.displays), c.expected) << c.expected;
  }
  // x11 is available but no display was found for it, and the other two show nothing, so the list
  // is empty.
  const std::vector<std::string> nothing_real = {"x11", "offscreen", "dummy"};
  EXPECT_EQ(video_drivers_to_try(nothing_real, {}), "");
}

TEST(DriverChoice, AChosenWaylandDriverIsDroppedWithoutASeat) {
  const DisplaysFound seat{false, true, true, true};
  const DisplaysFound no_seat{true, true, false, true};
  EXPECT_EQ(chosen_video_drivers("wayland", seat), "wayland");
  EXPECT_EQ(chosen_video_drivers("wayland", no_seat), "");
  // Only wayland is taken out of the user's list; the rest stays.
  EXPECT_EQ(chosen_video_drivers("wayland,x11", no_seat), "x11");
  // Any other choice is the user's, even a driver that draws nowhere.
  EXPECT_EQ(chosen_video_drivers("offscreen", no_seat), "offscreen");
  // The empty item between the two commas is dropped and the user's order kept.
  EXPECT_EQ(chosen_video_drivers("x11,,wayland", seat), "x11,wayland");
}

TEST(DriverChoice, SaysWhatIsMissingInOneLine) {
  struct Case {
    DisplaysFound displays;
    std::string says;
  };
  const Case cases[] = {
      {{false, true, false, true}, "the Wayland compositor offers no seat"},
      {{false, true, false, false}, "no Wayland compositor answers on WAYLAND_DISPLAY"},
      {{false, false}, "no display (DISPLAY is not set)"},
  };
  for (const Case& c : cases) {
    const std::string text = no_video_driver_text(c.displays);
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    EXPECT_EQ(text.find('\n'), std::string::npos) << text;
  }
  // The missing seat is the main reason, but the text must also name the other way out, an X
  // display.
  EXPECT_NE(no_video_driver_text({false, true, false, true}).find("DISPLAY is not set"),
            std::string::npos);
}

TEST(DriverChoice, AudioTalksToTheCardDirectlyOnlyWhenThereIsOne) {
  const std::vector<std::string> available = {"pulseaudio", "alsa", "sndio", "pipewire",
                                              "dsp",        "disk", "dummy"};
  // Here the available order is kept. Without a card alsa and sndio go, while disk and dummy are
  // left out in both cases.
  EXPECT_EQ(audio_drivers_to_try(available, true), "pulseaudio,alsa,sndio,pipewire,dsp");
  EXPECT_EQ(audio_drivers_to_try(available, false), "pulseaudio,pipewire,dsp");
  EXPECT_EQ(audio_drivers_to_try(std::vector<std::string>{"alsa", "dummy"}, false), "");
}

}  // namespace
}  // namespace msgshow
