#include "shell/fatal_error.h"

#include <string_view>

#include "services/drawing/drawing.h"
#include "shell/error_box.h"

namespace msgshow {
namespace {

constexpr Colour frame_colour = colours::light_red;

constexpr Cell heading_cell{8, 5};
constexpr std::string_view heading = "msgshow has to stop: a file it needs could not be used.";
constexpr Colour heading_colour = colours::light_blue;
// The failure names the file and the reason; long ones go on over a second row.
constexpr Cell reason_cell{9, 5};
constexpr size_t reason_width = 72;
constexpr int reason_rows = 2;
constexpr Colour reason_colour = colours::white;

constexpr Cell press_cell{11, 30};

}  // namespace

void show_fatal_error(Program& program, const DiskError& failure) {
  Screen& screen = program.screen;
  // The exit screen is on the text screen; the box needs the graphics one.
  if (screen.mode != DisplayMode::graphics) set_graphics_mode(screen);
  SavedArea under_box = open_error_box(screen, frame_colour);
  draw_text_at(screen, heading_cell.row, heading_cell.column, heading_colour, colours::black,
               heading);
  const std::string_view reason = failure.message;
  for (int row = 0; row < reason_rows; ++row) {
    const size_t start = static_cast<size_t>(row) * reason_width;
    if (start >= reason.size()) break;
    draw_text_at(screen, reason_cell.row + row, reason_cell.column, reason_colour, colours::black,
                 reason.substr(start, reason_width));
  }
  draw_press_prompt(screen, press_cell, "any key", " To End");
  try {
    program.platform.wait_key();
  } catch (const ProgramExit&) {
    // Closing the window ends the wait as a key would.
  }
}

}  // namespace msgshow
