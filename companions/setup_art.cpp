#include "companions/setup_art.h"

#include <array>
#include <string_view>

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/drawing/geometry.h"

namespace msgshow {

namespace {

// The heading band, top left, above the part that Step 1 clears when it goes
// on to Step 2, so that the later steps keep it.
constexpr Rect heading_band{0, 0, 375, 71};
constexpr Rect heading_frame{3, 3, 372, 68};
constexpr Colour heading_colour = colours::blue;

// Step 1's title, top right.
constexpr int title_column = 50;

struct Label {
  Cell cell;
  Colour colour;
  Colour background;
  std::string_view text;
};

// The heading's texts, the preview's caption and Step 1's title.
constexpr Label labels[] = {
    {{2, 4}, colours::yellow, heading_colour, "S H O W   M E S S A G E S"},
    {{3, 4}, colours::white, heading_colour, "Mark the messages, choose the order,"},
    {{4, 4}, colours::white, heading_colour, "the length, the pause and the effect."},
    {{6, 3}, colours::light_cyan, colours::black, "Preview of the highlighted message"},
    {{2, title_column}, colours::light_cyan, colours::black, "Step 1."},
    {{3, title_column}, colours::white, colours::black, "Choose the messages"},
    {{4, title_column}, colours::light_grey, colours::black, "Mark each message the show is"},
    {{5, title_column}, colours::light_grey, colours::black, "to use, then press Enter."},
};

// Frames around the preview box (16,110)-(272,462), whose lines reach row 29,
// and around the list at columns 38 to 80, rows 12 to 21 with its marks.
constexpr Rect preview_outer{10, 104, 278, 469};
constexpr Rect preview_inner{13, 107, 275, 466};
constexpr Rect list_outer{279, 167, 639, 342};
constexpr Rect list_inner{282, 170, 636, 339};
constexpr Colour frame_colour = colours::light_cyan;
constexpr Colour inner_frame_colour = colours::cyan;

// Step 1's keys, under the list.
constexpr Rect keys_frame{282, 348, 636, 475};
constexpr int keys_first_row = 23;
constexpr int key_column = 38;
constexpr int meaning_column = 48;
constexpr Colour key_colour = colours::yellow;
constexpr Colour meaning_colour = colours::white;

struct KeyHelp {
  std::string_view key;
  std::string_view meaning;
};

constexpr std::array<KeyHelp, 7> step1_keys{{
    {"\x18\x19\x1b\x1a", "Move   (Home, End, PgUp, PgDn)"},
    {"Space", "Mark or unmark the message"},
    {"F1", "Mark all, or unmark all"},
    {"Delete", "Delete the message from disk"},
    {"Enter", "Go on to Step 2 with the marks"},
    {"F10", "Run the saved QuickShow"},
    {"Esc", "Back to the Main Menu"},
}};

}  // namespace

void paint_show_setup_art(Screen& screen) {
  fill_box(screen, heading_band, heading_colour);
  draw_box(screen, heading_frame, frame_colour);
  for (const Label& label : labels) {
    draw_text_at(screen, label.cell.row, label.cell.column, label.colour, label.background,
                 label.text);
  }

  draw_box(screen, preview_outer, frame_colour);
  draw_box(screen, preview_inner, inner_frame_colour);
  draw_box(screen, list_outer, frame_colour);
  draw_box(screen, list_inner, inner_frame_colour);

  draw_box(screen, keys_frame, inner_frame_colour);
  for (size_t i = 0; i < step1_keys.size(); ++i) {
    const int row = keys_first_row + static_cast<int>(i);
    draw_text_at(screen, row, key_column, key_colour, colours::black, step1_keys[i].key);
    draw_text_at(screen, row, meaning_column, meaning_colour, colours::black,
                 step1_keys[i].meaning);
  }
}

}  // namespace msgshow
