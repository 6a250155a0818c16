#pragma once

namespace msgshow {

// How frames reach the window: chosen from what the machine has, or as asked.
enum class PresentChoice { automatic, renderer, window_surface };

// How the 4:3 picture is sized: as large as the output holds, or whole
// multiples of its pixels only.
enum class ScaleMode { fill, whole };

// How far the picture is turned clockwise, for a display mounted on its side
// or upside down; the values are degrees.
enum class Rotation { none = 0, quarter = 90, half = 180, three_quarters = 270 };

// The window sizes --scale takes.
inline constexpr int min_window_scale = 1;
inline constexpr int max_window_scale = 8;

// How the window is shown, as the command line sets it.
struct WindowOptions {
  bool fullscreen = false;
  int scale = 2;  // window size in multiples of 640 by 480
  PresentChoice present = PresentChoice::automatic;
  ScaleMode scale_mode = ScaleMode::fill;
  Rotation rotation = Rotation::none;
  bool verbose = false;  // say on stderr how the window is shown
};

}  // namespace msgshow
