#include "showsetup/saved_notice.h"

#include <array>

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/time/delay.h"

namespace msgshow {
namespace {

// The notice after saving, its colours, and how long it stays.
constexpr Cell saved_cell{29, 25};
constexpr Colour label_colour = colours::light_green;
constexpr Colour saved_colour = colours::light_cyan;
constexpr Colour saved_background = colours::light_red;
constexpr std::string_view saved_text = "Information Saved! ";
constexpr int saved_delay_units = 2000;
constexpr std::string_view saved_blanks = "                               ";  // 31

// "L24cedf": four notes, each a 24th of a whole note at 120 quarter notes a
// minute, sounding for seven eighths of it.
constexpr double note_seconds = 4 * 60.0 / 120 / 24;
constexpr double sounding = note_seconds * 7 / 8;
constexpr std::array<Tone, 4> saved_tune{{
    {523.25, sounding, note_seconds - sounding},
    {659.26, sounding, note_seconds - sounding},
    {587.33, sounding, note_seconds - sounding},
    {698.46, sounding, note_seconds - sounding},
}};

}  // namespace

void announce_saved_show(Program& program, std::string_view label) {
  Screen& screen = program.screen;
  draw_text_at(screen, saved_cell.row, saved_cell.column, label_colour, saved_background, label);
  draw_text_at(screen, saved_cell.row, saved_cell.column + static_cast<int>(label.size()),
               saved_colour, saved_background, saved_text);
  program.platform.play(saved_tune);
  delay_units(program.platform, screen, saved_delay_units);
  draw_text_at(screen, saved_cell.row, saved_cell.column, colours::black, colours::black,
               saved_blanks);
}

}  // namespace msgshow
