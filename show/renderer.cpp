#include "show/renderer.h"

#include <algorithm>
#include <string_view>

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/text/text_helpers.h"
#include "services/time/delay.h"
#include "services/time/elapsed_time.h"
#include "shell/password_gate.h"
#include "show/font.h"

namespace msgshow {
namespace {

// Band geometry: a Normal line is a 48-pixel band (three text rows), a Double
// line twice that; character cells are 20 pixels wide.
constexpr int band_unit = 48;
constexpr int rows_per_band_unit = 3;
constexpr int pixels_per_row = 16;
constexpr int cell_advance = 20;
constexpr int last_text_row = graphics_text_rows - 1;
constexpr int last_text_column = text_columns - 1;
constexpr Rect whole_screen{0, 0, screen_width - 1, screen_height - 1};

// Underline bars and glyph origins, relative to the band's top.
constexpr int normal_underline_top = 38;
constexpr int normal_underline_bottom = 40;
constexpr int double_underline_top = 74;
constexpr int double_underline_bottom = 77;
constexpr int normal_glyph_origin = 1;
constexpr int double_glyph_origin = 3;

// Timing in delay units.
constexpr long long speed_step_units = 55;
constexpr long long pause_steps_per_second = 100;
constexpr long long pause_step_units = 10;
constexpr long long blink_cycle_units = 180;
// A PAUSE looks after the sign's status at least this often, in seconds.
constexpr double pause_look_seconds = 0.5;

// The positions a text can have (first_column can be one past the last).
constexpr int first_position = 0;
constexpr int last_position = 33;

struct Drawing {
  Program& program;
  Screen& screen;
  const Document& document;
  RendererState& pen;
  Colour screen_colour = colours::black;  // the master screen colour
  Colour last_band_colour = colours::black;
};

// Colour fields of a damaged file are taken modulo 16.
Colour colour_of(int value) {
  return static_cast<Colour>(((value % colours::count) + colours::count) % colours::count);
}

const FormatRecord& format_at(const Document& document, int slot) {
  static const FormatRecord empty_record{};
  if (slot < 0 || slot >= static_cast<int>(document.line_format.size())) return empty_record;
  return document.line_format[static_cast<size_t>(slot)];
}

std::string_view text_of(const Document& document, int slot) {
  if (slot < 0 || slot >= static_cast<int>(document.line_text.size())) return {};
  return document.line_text[static_cast<size_t>(slot)];
}

// Size 2 is Double; anything else draws as Normal.
int size_of(const FormatRecord& format) {
  return format[field::size] == line_size::double_height ? 2 : 1;
}

// The delay after each character: none at 100%, 55 units per step slower.
long long character_delay(const FormatRecord& format) {
  int speed = std::clamp<int>(format[field::speed], line_speed::fastest, line_speed::slowest);
  return speed_step_units * (speed - 1);
}

int line_start_x(const FormatRecord& format) {
  return format[field::start_x] - (format[field::justify] == justification::centred ? 1 : 0);
}

int glyph_origin(int band_top, int size) {
  return band_top + (size == line_size::double_height ? double_glyph_origin : normal_glyph_origin);
}

// A waiting key opens the password gate; it either ends the show or returns
// with the screen under its box as it was. Then the show's hook between
// characters runs, also while a message holds the screen for long.
void key_check(Program& program) {
  if (program.platform.key_waiting()) take_key_and_ask_password(program);
  program.state.show_hooks.between_characters(program);
}

// The pinned lines are gone: the flowing area is the whole screen again.
void unpin_lines(RendererState& pen) {
  pen.top_active = pen.bottom_active = false;
  pen.top_height = pen.bottom_height = 0;
}

void fill_rows(Drawing& d, int y1, int y2, Colour colour) {
  if (y2 < y1) return;
  fill_box(d.screen, Rect{0, y1, screen_width - 1, y2}, colour);
}

int flow_top(const Drawing& d) {
  return band_unit * d.pen.top_height;
}

int flow_bottom(const Drawing& d) {
  return screen_height - band_unit * d.pen.bottom_height - 1;
}

enum class Pace { drawing, blinking, at_once };

// Draws the characters of a line from its first to its last position at the
// pen, with the key checks and delay the pace asks for. Positions outside the
// text draw nothing; positions no text can have are skipped altogether.
void draw_characters(Drawing& d, int slot, int band_top, Pace pace) {
  const FormatRecord& format = format_at(d.document, slot);
  std::string_view text = text_of(d.document, slot);
  const int size = size_of(format);
  const int y0 = glyph_origin(band_top, size);
  const int first = format[field::first_column];
  const int last = format[field::last_column];
  const int from = std::max(first, first_position);
  const int to = std::min(last, last_position);
  const long long delay = pace == Pace::drawing ? character_delay(format) : 0;
  const bool checks = pace != Pace::at_once;

  d.pen.pen_x = line_start_x(format) + cell_advance * std::max(0, from - first);
  for (int c = from; c <= to; ++c) {
    if (checks) key_check(d.program);
    int code = c >= 1 ? char_code_at(text, c) : -1;
    if (code >= 0) draw_glyph(d.screen, d.program.state.font, code, d.pen.pen_x, y0, size);
    if (checks) key_check(d.program);
    delay_units(d.program.platform, d.screen, delay);
    d.pen.pen_x += cell_advance;
  }
}

void draw_band(Drawing& d, int slot) {
  const FormatRecord& format = format_at(d.document, slot);
  const int size = size_of(format);
  const int y = d.pen.pen_y;
  const Colour band_colour = colour_of(format[field::screen_colour]);
  const Colour ink = colour_of(format[field::text_colour]);

  fill_rows(d, y, y + band_unit * size - 1, band_colour);
  d.last_band_colour = band_colour;
  if (format[field::underline] == flag::on) {
    int top = y + (size == line_size::double_height ? double_underline_top : normal_underline_top);
    int bottom =
        y + (size == line_size::double_height ? double_underline_bottom : normal_underline_bottom);
    fill_box(d.screen, Rect{format[field::start_x], top, format[field::underline_end_x], bottom},
             ink);
  }
  set_text_colours(d.screen, ink, band_colour);
  draw_characters(d, slot, y, Pace::drawing);

  d.pen.pen_y += band_unit * size;
  key_check(d.program);
  if (d.pen.bottom_just_drawn) {
    d.pen.bottom_just_drawn = false;
    d.pen.pen_y = flow_top(d);
  }
}

void draw_top_line(Drawing& d, int slot) {
  int size = size_of(format_at(d.document, slot));
  d.pen.top_active = true;
  d.pen.top_height = size;
  d.pen.pen_y = 0;
  fill_rows(d, band_unit * size, flow_bottom(d), d.screen_colour);
  d.pen.blink_pending = false;
  draw_band(d, slot);
}

void draw_bottom_line(Drawing& d, int slot) {
  int size = size_of(format_at(d.document, slot));
  d.pen.bottom_active = true;
  d.pen.bottom_height = size;
  d.pen.pen_y = screen_height - band_unit * size;
  fill_rows(d, flow_top(d), screen_height - band_unit * size - 1, d.screen_colour);
  d.pen.blink_pending = false;
  d.pen.bottom_just_drawn = true;
  draw_band(d, slot);
}

void clear_for_marker(Drawing& d, int slot) {
  d.pen.blink_pending = false;
  d.pen.blink_y = 0;
  if (slot_kind(format_at(d.document, slot - 1)) == SlotKind::clear_marker) {
    fill_box(d.screen, whole_screen, d.screen_colour);
    d.pen.pen_y = 0;
    unpin_lines(d.pen);
    return;
  }
  fill_rows(d, flow_top(d), flow_bottom(d), d.screen_colour);
  d.pen.pen_y = flow_top(d);
}

// Flashes the pending blink line for n seconds by the clock and leaves it visible.
void blinking_pause(Drawing& d, long long seconds) {
  const int slot = d.pen.blink_slot;
  const FormatRecord& format = format_at(d.document, slot);
  const Colour band_colour = colour_of(format[field::screen_colour]);
  const Colour ink = colour_of(format[field::text_colour]);
  Platform& platform = d.program.platform;

  const double start = platform.monotonic_seconds();
  double flashed = 0;
  while (flashed <= static_cast<double>(seconds)) {
    d.pen.blink_phase = !d.pen.blink_phase;  // on: the cycle hides the characters
    set_text_colours(d.screen, d.pen.blink_phase ? band_colour : ink, band_colour);
    draw_characters(d, slot, d.pen.blink_y, Pace::blinking);
    flashed = seconds_since(platform, start);
    if (midnight_passed_within(platform, flashed)) break;
    delay_units(platform, d.screen, blink_cycle_units);
  }
  set_text_colours(d.screen, ink, band_colour);
  draw_characters(d, slot, d.pen.blink_y, Pace::at_once);
}

// Holds the screen for a hundred steps of a delay a second. It sleeps until
// that time has passed or a key is waiting, which opens the password gate at
// once; the time the gate is open does not count.
void plain_pause(Drawing& d, long long seconds) {
  const long long steps = seconds * pause_steps_per_second;
  if (steps <= 0) return;
  double left = static_cast<double>(steps) * delay_seconds(d.screen, pause_step_units);
  while (left > 0) {
    const double slice = std::min(left, pause_look_seconds);
    left -= slice - d.program.platform.wait_for_key(slice);
    key_check(d.program);
  }
}

void pause_for_marker(Drawing& d, int slot) {
  const long long seconds = format_at(d.document, slot)[field::pause_seconds];
  if (d.pen.blink_pending) {
    blinking_pause(d, seconds);
    return;
  }
  plain_pause(d, seconds);
}

// Scrolls the flowing area up when the band does not fit above its bottom edge.
void make_room(Drawing& d, int size) {
  const int flow_end = screen_height - band_unit * d.pen.bottom_height;
  const int overflow = d.pen.pen_y + band_unit * size - flow_end;
  if (overflow <= 0) return;
  const int top_row = rows_per_band_unit * d.pen.top_height;
  const int bottom_row = last_text_row - rows_per_band_unit * d.pen.bottom_height;
  const int lines = std::min(overflow / pixels_per_row, bottom_row - top_row + 1);
  scroll_text_window(d.screen, lines, d.last_band_colour, top_row, 0, bottom_row, last_text_column);
  d.pen.pen_y = flow_end - band_unit * size;
  d.pen.blink_y -= overflow;
  if (d.pen.blink_y < flow_top(d)) {
    d.pen.blink_pending = false;
    d.pen.blink_y = 0;
  }
}

void draw_text_line(Drawing& d, int slot) {
  const FormatRecord& format = format_at(d.document, slot);
  if (format[field::blink] == flag::on) {
    d.pen.blink_y = d.pen.pen_y;
    d.pen.blink_slot = slot;
    d.pen.blink_pending = true;
  }
  make_room(d, size_of(format));
  draw_band(d, slot);
}

void draw_slot(Drawing& d, int slot) {
  switch (slot_kind(format_at(d.document, slot))) {
    case SlotKind::top_line:
      return draw_top_line(d, slot);
    case SlotKind::bottom_line:
      return draw_bottom_line(d, slot);
    case SlotKind::clear_marker:
      return clear_for_marker(d, slot);
    case SlotKind::pause_marker:
      return pause_for_marker(d, slot);
    case SlotKind::text_line:
      return draw_text_line(d, slot);
  }
}

void draw_once(Drawing& d) {
  const FormatRecord& master = format_at(d.document, master_slot);
  d.screen_colour = colour_of(master[field::screen_colour]);
  d.last_band_colour = d.screen_colour;
  set_text_colours(d.screen, colour_of(master[field::text_colour]), d.screen_colour);

  const bool blink_phase = d.pen.blink_phase;
  d.pen = RendererState{};
  d.pen.blink_phase = blink_phase;
  fill_box(d.screen, whole_screen, d.screen_colour);

  const int last_slot = std::min<int>(d.document.message_last_index, last_line_slot);
  for (int slot = first_line_slot; slot <= last_slot; ++slot) draw_slot(d, slot);

  unpin_lines(d.pen);
  if (last_slot >= first_line_slot &&
      slot_kind(format_at(d.document, last_slot)) == SlotKind::clear_marker) {
    fill_box(d.screen, whole_screen, d.screen_colour);
    d.pen.pen_y = 0;
  }
  // The complete message is seen before anything draws over it, even when
  // the next message follows without a pause.
  d.program.platform.show_frame();
  // A message that draws no line (none, or only markers) still lets a key through.
  key_check(d.program);
}

}  // namespace

SlotKind slot_kind(const FormatRecord& format) {
  if (format[field::top] == placement::placed) return SlotKind::top_line;
  if (format[field::bottom] == placement::placed) return SlotKind::bottom_line;
  if (format[field::clear_marker] == flag::on) return SlotKind::clear_marker;
  if (format[field::pause_seconds] != 0) return SlotKind::pause_marker;
  return SlotKind::text_line;
}

void draw_message(Program& program) {
  Drawing d{program, program.screen, program.state.document, program.state.renderer};
  do {
    draw_once(d);
  } while (!program.state.show.show_running);
}

}  // namespace msgshow
