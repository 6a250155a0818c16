#include "services/drawing/drawing.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "services/drawing/glyphs.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

constexpr int last_text_row = graphics_text_rows - 1;
constexpr int tab_width = 8;
constexpr char bell_character = 7;
constexpr char backspace_character = 8;
constexpr char tab_character = 9;
constexpr char line_feed_character = 10;
constexpr char carriage_return_character = 13;

// For every glyph row byte, the 8 pixels as a byte mask (0xFF where the bit is
// set), leftmost pixel (bit 7) in the lowest byte of memory.
constexpr std::array<std::array<uint8_t, 8>, 256> make_glyph_masks() {
  std::array<std::array<uint8_t, 8>, 256> masks{};
  for (int bits = 0; bits < 256; ++bits)
    for (int i = 0; i < 8; ++i) masks[bits][i] = (bits & (0x80 >> i)) ? 0xFF : 0x00;
  return masks;
}
constexpr auto glyph_masks = make_glyph_masks();

bool on_screen(long long x, long long y) {
  return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
}

uint8_t colour_value(int colour) {
  return static_cast<uint8_t>(colour & 15);
}

// The part of a rectangle (corners in any order) that lies on the screen; false
// when none does.
bool clip_to_screen(Rect box, Rect& clipped) {
  const Rect r = ordered(box);
  clipped = {std::max(r.x1, 0), std::max(r.y1, 0), std::min(r.x2, screen_width - 1),
             std::min(r.y2, screen_height - 1)};
  return clipped.x1 <= clipped.x2 && clipped.y1 <= clipped.y2;
}

// A whole row of each colour, to tell a row that already holds it.
constexpr auto solid_rows = [] {
  std::array<std::array<uint8_t, screen_width>, 16> rows{};
  for (size_t colour = 0; colour < rows.size(); ++colour) rows[colour].fill(colour);
  return rows;
}();

// The first of the `count` bytes from `p` (at most a row) that is not
// `colour`; count when there is none. Most rows of a fill hold the colour
// already or not at all, so the whole row is compared first.
size_t first_other(const uint8_t* p, size_t count, uint8_t colour) {
  constexpr size_t chunk = 64;
  if (p[0] != colour) return 0;  // a row that changes from its start
  const uint8_t* solid = solid_rows[colour].data();
  if (std::memcmp(p, solid, count) == 0) return count;
  size_t i = 0;
  while (i + chunk <= count && std::memcmp(p + i, solid, chunk) == 0) i += chunk;
  while (i < count && p[i] == colour) ++i;
  return i;
}

// The last of the `count` bytes from `p` that is not `colour`; there is one.
size_t last_other(const uint8_t* p, size_t count, uint8_t colour) {
  if (p[count - 1] != colour) return count - 1;
  constexpr size_t chunk = 64;
  const uint8_t* solid = solid_rows[colour].data();
  size_t end = count;
  while (end >= chunk && std::memcmp(p + end - chunk, solid, chunk) == 0) end -= chunk;
  while (p[end - 1] == colour) --end;
  return end - 1;
}

// Fills the box; only the pixels that change are written, and each run of
// rows that changes is marked from its leftmost to its rightmost change, so
// filling what the screen already shows (a message drawn again over its own
// background) leaves little or nothing to show.
void fill_rows(Screen& screen, Rect box, uint8_t colour) {
  Rect c;
  if (!clip_to_screen(box, c)) return;
  const size_t width = static_cast<size_t>(c.x2 - c.x1 + 1);
  Rect run{screen_width, -1, -1, -1};  // the changes of the rows changed in a row so far
  for (int y = c.y1; y <= c.y2; ++y) {
    uint8_t* row = &screen.pixel(c.x1, y);
    const size_t first = first_other(row, width, colour);
    if (first == width) {
      if (run.y1 >= 0) screen.changed.mark(run);
      run = {screen_width, -1, -1, -1};
      continue;
    }
    const size_t last = last_other(row + first, width - first, colour) + first;
    std::memset(row + first, colour, last - first + 1);
    if (run.y1 < 0) run.y1 = y;
    run = {std::min(run.x1, c.x1 + static_cast<int>(first)), run.y1,
           std::max(run.x2, c.x1 + static_cast<int>(last)), y};
  }
  if (run.y1 >= 0) screen.changed.mark(run);
}

// One run of a line along its major axis. `major_is_x` says which screen
// coordinate the major axis is; the line starts at (major1, minor1), has
// `length` steps and steps the minor coordinate by `minor_step`.
struct LineRun {
  long long major1, minor1;
  long long delta_major, delta_minor;  // both >= 0, delta_minor <= delta_major
  int minor_step;
  bool major_is_x;
};

// A line's pixels are marked changed a few steps at a time, each piece's box
// being small.
constexpr long long line_mark_steps = 16;

// Marks the box from one point of a run to another, both given as major and
// minor coordinates.
void mark_run_part(Screen& screen, bool major_is_x, long long major_a, long long minor_a,
                   long long major_b, long long minor_b) {
  const Rect box = major_is_x ? box_near_picture(major_a, minor_a, major_b, minor_b)
                              : box_near_picture(minor_a, major_a, minor_b, major_b);
  screen.changed.mark(ordered(box));
}

// Walks the stepping rule: d starts at 2*dminor - dmajor; each step the major
// coordinate grows by 1 and, when d >= 0, the minor coordinate steps too. Only
// the steps whose major coordinate is on the screen are walked; the state at
// the first such step is computed directly.
void walk_line(Screen& screen, const LineRun& line_run, uint8_t colour) {
  // A copy of its own, which the pixel writes cannot be taken to change.
  const LineRun run = line_run;
  const long long major_limit = run.major_is_x ? screen_width : screen_height;
  const long long minor_limit = run.major_is_x ? screen_height : screen_width;
  const long long first_step = std::max(0LL, -run.major1);
  const long long last_step = std::min(run.delta_major, major_limit - 1 - run.major1);
  if (first_step > last_step) return;

  const __int128 dmaj = run.delta_major;
  const __int128 dmin = run.delta_minor;
  // Minor steps taken after k major steps: floor((2*k*dmin + dmaj) / (2*dmaj)).
  __int128 minor_steps = dmaj == 0 ? 0 : (2 * first_step * dmin + dmaj) / (2 * dmaj);
  long long d = static_cast<long long>(2 * (first_step + 1) * dmin - dmaj - 2 * minor_steps * dmaj);
  long long minor = run.minor1 + run.minor_step * static_cast<long long>(minor_steps);
  long long marked_major = run.major1 + first_step;
  long long marked_minor = minor;
  bool part_changed = false;  // whether a pixel of the part not yet marked changed

  for (long long k = first_step; k <= last_step; ++k) {
    const long long major = run.major1 + k;
    if (minor >= 0 && minor < minor_limit) {
      uint8_t& pixel = run.major_is_x
                           ? screen.pixel(static_cast<int>(major), static_cast<int>(minor))
                           : screen.pixel(static_cast<int>(minor), static_cast<int>(major));
      part_changed = part_changed || pixel != colour;
      pixel = colour;
    } else if ((run.minor_step > 0 && minor >= minor_limit) || (run.minor_step < 0 && minor < 0)) {
      break;  // moving away from the screen: nothing more to draw
    }
    if (major - marked_major == line_mark_steps - 1) {
      if (part_changed)
        mark_run_part(screen, run.major_is_x, marked_major, marked_minor, major, minor);
      part_changed = false;
      marked_major = major + 1;
      marked_minor = minor;  // the next pixel's minor is this one or one step on
    }
    if (d >= 0) {
      minor += run.minor_step;
      d += 2 * (run.delta_minor - run.delta_major);
    } else {
      d += 2 * run.delta_minor;
    }
  }
  const long long last_major = std::min(run.major1 + last_step, marked_major + line_mark_steps);
  if (part_changed && marked_major <= last_major)
    mark_run_part(screen, run.major_is_x, marked_major, marked_minor, last_major, minor);
}

// Takes int coordinates as long long, so that their differences cannot overflow.
void line(Screen& screen, long long x1, long long y1, long long x2, long long y2, uint8_t colour) {
  if (x1 == x2 || y1 == y2) {  // a box one pixel wide or high
    fill_rows(
        screen,
        {static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)},
        colour);
    return;
  }
  if (std::llabs(x2 - x1) > std::llabs(y2 - y1)) {
    if (x1 > x2) std::swap(x1, x2), std::swap(y1, y2);
    walk_line(screen, {x1, y1, x2 - x1, std::llabs(y2 - y1), y2 > y1 ? 1 : -1, true}, colour);
  } else {
    if (y1 > y2) std::swap(x1, x2), std::swap(y1, y2);
    walk_line(screen, {y1, x1, y2 - y1, std::llabs(x2 - x1), x2 > x1 ? 1 : -1, false}, colour);
  }
}

// Draws the character in the cell at the cursor; whether a pixel changed.
bool draw_glyph_cell(Screen& screen, uint8_t character) {
  const int x = screen.cursor_column * cell_width;
  const int y = screen.cursor_row * cell_height;
  const uint64_t fill = 0x0101010101010101ULL;
  const uint64_t foreground = fill * colour_value(screen.foreground_colour);
  const uint64_t background = fill * colour_value(screen.background_colour);
  const auto& glyph = cp437_glyphs[character];
  uint64_t differences = 0;
  for (int row = 0; row < cell_height; ++row) {
    uint64_t mask;
    std::memcpy(&mask, glyph_masks[glyph[row]].data(), sizeof mask);
    const uint64_t pixels = (foreground & mask) | (background & ~mask);
    uint8_t* out = &screen.pixel(x, y + row);
    uint64_t was;
    std::memcpy(&was, out, sizeof was);
    differences |= was ^ pixels;
    std::memcpy(out, &pixels, sizeof pixels);
  }
  return differences != 0;
}

void scroll_screen_up(Screen& screen) {
  const size_t row_bytes = static_cast<size_t>(screen_width) * cell_height;
  std::memmove(screen.pixels.data(), screen.pixels.data() + row_bytes,
               screen.pixels.size() - row_bytes);
  std::memset(screen.pixels.data() + screen.pixels.size() - row_bytes,
              colour_value(screen.background_colour), row_bytes);
  screen.changed.mark_all();
}

void new_line(Screen& screen) {
  screen.cursor_column = 0;
  if (screen.cursor_row >= last_text_row) {
    screen.cursor_row = last_text_row;
    scroll_screen_up(screen);
  } else {
    ++screen.cursor_row;
  }
}

// A cursor moved off the grid by hand is brought back before drawing.
void cursor_onto_grid(Screen& screen) {
  screen.cursor_row = std::clamp(screen.cursor_row, 0, last_text_row);
  screen.cursor_column = std::clamp(screen.cursor_column, 0, text_columns - 1);
}

// The box of the text cells a call draws, marked changed once at its end.
struct CellsDrawn {
  int first_row = graphics_text_rows;
  int last_row = -1;
  int first_column = text_columns;
  int last_column = -1;

  void add(int row, int column) {
    first_row = std::min(first_row, row), last_row = std::max(last_row, row);
    first_column = std::min(first_column, column), last_column = std::max(last_column, column);
  }
  void mark(Screen& screen) const {
    if (last_row < 0) return;  // none changed
    screen.changed.mark({first_column * cell_width, first_row * cell_height,
                         (last_column + 1) * cell_width - 1, (last_row + 1) * cell_height - 1});
  }
};

// Cells drawn as they were are not marked.
void put_character(Screen& screen, uint8_t character, CellsDrawn& drawn) {
  if (draw_glyph_cell(screen, character)) drawn.add(screen.cursor_row, screen.cursor_column);
  if (++screen.cursor_column >= text_columns) new_line(screen);
}

// A circle's outline is marked changed this many steps at a time.
constexpr long long circle_mark_steps = 32;

// Marks the boxes of a circle's outline points (x, y) with x from x_low to
// x_high and y from y_low to y_high, mirrored into the eighths of the circle
// whose bits `hits` sets, in the order circle() plots them.
void mark_circle_part(Screen& screen, long long cx, long long cy, long long x_low, long long x_high,
                      long long y_low, long long y_high, unsigned hits) {
  for (int eighth = 0; hits != 0; ++eighth, hits >>= 1) {
    if (!(hits & 1)) continue;
    const long long sx = eighth & 1 ? -1 : 1;
    const long long sy = eighth & 2 ? -1 : 1;
    const Rect box = eighth < 4 ? box_near_picture(cx + sx * x_low, cy + sy * y_low,
                                                   cx + sx * x_high, cy + sy * y_high)
                                : box_near_picture(cx + sx * y_low, cy + sy * x_low,
                                                   cx + sx * y_high, cy + sy * x_high);
    screen.changed.mark(ordered(box));
  }
}

// Circle outline by the midpoint rule; `clip` is already inside the screen.
void circle(Screen& screen, long long cx, long long cy, long long radius, uint8_t colour,
            Rect clip) {
  if (radius < 0 || clip.x1 > clip.x2 || clip.y1 > clip.y2) return;
  // Nothing to do when the circle's box misses the clip rectangle, or when the
  // clip rectangle lies wholly inside the circle, well clear of the outline.
  if (cx + radius < clip.x1 || cx - radius > clip.x2 || cy + radius < clip.y1 ||
      cy - radius > clip.y2)
    return;
  const long long far_x = std::max(std::llabs(clip.x1 - cx), std::llabs(clip.x2 - cx));
  const long long far_y = std::max(std::llabs(clip.y1 - cy), std::llabs(clip.y2 - cy));
  const __int128 far2 = static_cast<__int128>(far_x) * far_x + static_cast<__int128>(far_y) * far_y;
  if (radius > 1 && far2 < static_cast<__int128>(radius - 1) * (radius - 1)) return;

  // Whether the point changed (it is inside the clip rectangle and had
  // another colour).
  auto plot = [&](long long x, long long y) {
    if (x < clip.x1 || x > clip.x2 || y < clip.y1 || y > clip.y2) return 0u;
    uint8_t& pixel = screen.pixel(static_cast<int>(x), static_cast<int>(y));
    const unsigned changed = pixel != colour ? 1u : 0u;
    pixel = colour;
    return changed;
  };
  long long x = 0;
  long long y = radius;
  long long d = 1 - radius;
  long long marked_x = 0;  // the first step not yet marked, and its y
  long long marked_y = radius;
  unsigned hits = 0;  // the eighths changed since, one bit each
  while (x <= y) {
    hits |= plot(cx + x, cy + y) | plot(cx - x, cy + y) << 1 | plot(cx + x, cy - y) << 2 |
            plot(cx - x, cy - y) << 3 | plot(cx + y, cy + x) << 4 | plot(cx - y, cy + x) << 5 |
            plot(cx + y, cy - x) << 6 | plot(cx - y, cy - x) << 7;
    if (x - marked_x == circle_mark_steps - 1) {
      mark_circle_part(screen, cx, cy, marked_x, x, y, marked_y, hits);
      hits = 0;
      marked_x = x + 1;
      marked_y = y;  // the next step's y is this one or one less
    }
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
  if (marked_x < x) mark_circle_part(screen, cx, cy, marked_x, x - 1, y, marked_y, hits);
}

}  // namespace

void set_graphics_mode(Screen& screen) {
  screen.mode = DisplayMode::graphics;
  screen.pixels.fill(0);
  screen.changed.mark_all();
  screen.cursor_column = 0;
  screen.cursor_row = 0;
  ++screen.changes;
}

void set_text_colours(Screen& screen, int foreground, int background) {
  screen.foreground_colour = static_cast<Colour>(foreground & 15);
  screen.background_colour = static_cast<Colour>(background & 15);
}

// Rows and columns outside the grid are brought to its nearest edge.
void place_cursor(Screen& screen, int row, int column) {
  screen.cursor_row = std::clamp(row - 1, 0, last_text_row);
  screen.cursor_column = std::clamp(column - 1, 0, text_columns - 1);
}

void plot_pixel(Screen& screen, int x, int y, int colour) {
  if (on_screen(x, y) && screen.pixel(x, y) != colour_value(colour)) {
    screen.pixel(x, y) = colour_value(colour);
    screen.changed.mark({x, y, x, y});
  }
  ++screen.changes;
}

void draw_line(Screen& screen, int x1, int y1, int x2, int y2) {
  line(screen, x1, y1, x2, y2, colour_value(screen.foreground_colour));
  ++screen.changes;
}

void draw_text(Screen& screen, std::string_view text) {
  cursor_onto_grid(screen);
  CellsDrawn drawn;
  for (char ch : text) {
    switch (ch) {
      case carriage_return_character:
        screen.cursor_column = 0;
        break;
      case line_feed_character: {
        const int column = screen.cursor_column;
        new_line(screen);
        screen.cursor_column = column;
        break;
      }
      case backspace_character:
        if (screen.cursor_column > 0) --screen.cursor_column;
        break;
      case tab_character:
        if (screen.cursor_column + 1 >= text_columns) {
          new_line(screen);
        } else {
          for (int n = tab_width - screen.cursor_column % tab_width; n > 0; --n)
            put_character(screen, ' ', drawn);
        }
        break;
      case bell_character:
        ++screen.pending_bells;
        break;
      default:  // every other code, 11 and 12 included, shows its glyph
        put_character(screen, static_cast<uint8_t>(ch), drawn);
        break;
    }
  }
  drawn.mark(screen);
  ++screen.changes;
}

void draw_text_at(Screen& screen, int row, int column, int foreground, int background,
                  std::string_view text) {
  set_text_colours(screen, foreground, background);
  place_cursor(screen, row, column);
  draw_text(screen, text);
}

void draw_number_ending_at(Screen& screen, int row, int last_column, long long value,
                           int foreground, int background) {
  const std::string text = number_text(value);
  draw_text_at(screen, row, last_column + 1 - static_cast<int>(text.size()), foreground, background,
               text);
}

void clear_screen(Screen& screen) {
  fill_box(screen, {0, 0, screen_width - 1, screen_height - 1}, colours::black);
}

void fill_box(Screen& screen, Rect box, int colour) {
  fill_rows(screen, box, colour_value(colour));
  ++screen.changes;
}

void draw_box(Screen& screen, Rect box, int colour) {
  const uint8_t c = colour_value(colour);
  line(screen, box.x1, box.y1, box.x2, box.y1, c);
  line(screen, box.x1, box.y2, box.x2, box.y2, c);
  line(screen, box.x1, box.y1, box.x1, box.y2, c);
  line(screen, box.x2, box.y1, box.x2, box.y2, c);
  ++screen.changes;
}

void draw_circle(Screen& screen, int centre_x, int centre_y, int radius, int colour) {
  circle(screen, centre_x, centre_y, radius, colour_value(colour),
         {0, 0, screen_width - 1, screen_height - 1});
  ++screen.changes;
}

void draw_circle(Screen& screen, int centre_x, int centre_y, int radius, int colour, Rect clip) {
  Rect c;
  if (clip_to_screen(clip, c)) circle(screen, centre_x, centre_y, radius, colour_value(colour), c);
  ++screen.changes;
}

// A negative line count is treated as no scroll at all: nothing changes.
void scroll_text_window(Screen& screen, int lines, int colour, int top, int left, int bottom,
                        int right) {
  ++screen.changes;
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, last_text_row);
  right = std::min(right, text_columns - 1);
  if (lines < 0 || top > bottom || left > right) return;
  const int x1 = left * cell_width;
  const int width = (right - left + 1) * cell_width;
  const int y1 = top * cell_height;
  const int y2 = (bottom + 1) * cell_height - 1;
  const int shift =
      (lines == 0 ? bottom - top + 1 : std::min(lines, bottom - top + 1)) * cell_height;
  for (int y = y1; y + shift <= y2; ++y)
    std::memcpy(&screen.pixel(x1, y), &screen.pixel(x1, y + shift), width);
  screen.changed.mark({x1, y1, x1 + width - 1, y2});
  fill_rows(screen, {x1, y2 + 1 - shift, x1 + width - 1, y2}, colour_value(colour));
}

void draw_glyphs(Screen& screen, std::string_view text) {
  cursor_onto_grid(screen);
  CellsDrawn drawn;
  for (char ch : text) put_character(screen, static_cast<uint8_t>(ch), drawn);
  drawn.mark(screen);
  ++screen.changes;
}

}  // namespace msgshow
