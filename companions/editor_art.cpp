#include "companions/editor_art.h"

#include <span>
#include <string_view>

#include "companions/art_text.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/drawing/geometry.h"

namespace msgshow {
namespace {

// The title band, top right, beside the editor's status lines (columns 1 to 30).
constexpr Rect title_band{264, 4, 635, 66};
constexpr int title_y = 15;
constexpr int subtitle_y = 39;

// The Entry Window: rows 9 to 22, columns 3 to 34, and the cursor block in column 35.
constexpr Rect window_outer{9, 121, 286, 358};
constexpr Rect window_inner{12, 124, 283, 355};
constexpr int caption_y = 362;
constexpr std::string_view window_caption = "\x1e Entry Window \x1e";
constexpr int window_caption_x = 84;
constexpr std::string_view preview_caption = "\x1f Preview of the line being entered \x1f";
constexpr int preview_caption_x = 300;

// A box of key help: keys in yellow, what they do in white.
struct KeyLine {
  std::string_view key;
  std::string_view meaning;
  Colour colour = colours::white;
};
struct KeyBox {
  Rect frame;
  int key_x;
  int meaning_x;
};
constexpr int key_line_inset = 9;  // from the frame's top to the first line

// The F1 to F4 legend is the master format screen's legend too: it must be
// exactly the box (319,148)-(461,230).
constexpr KeyBox legend_box{{319, 148, 461, 230}, 325, 353};
constexpr KeyLine legend_keys[] = {
    {"F1", "Justify"},
    {"F2", "Text colour"},
    {"F3", "Screen colour"},
    {"F4", "Speed"},
};

constexpr KeyBox more_line_keys_box{{319, 236, 461, 349}, 325, 353};
constexpr KeyLine more_line_keys[] = {
    {"F5", "Size"},         {"F6", "Underline"}, {"F7", "PAUSE line"},
    {"F8", "CLEAR SCREEN"}, {"F9", "Blink"},     {"F10", "Font"},
};

constexpr KeyBox going_box{{319, 84, 461, 141}, 325, 365};
constexpr KeyLine going_keys[] = {
    {"Home", "First line"},
    {"End", "Last line"},
    {"Bksp", "Erase last"},
};

constexpr KeyBox shift_box{{471, 148, 635, 259}, 476, 532};
constexpr KeyLine shift_keys_new[] = {
    {"Sh+F5", "Changes only", colours::dark_grey},
    {"Sh+F6", "Place top"},
    {"Sh+F7", "Place bottom"},
    {"Sh+F8", "Defaults"},
    {"Sh+F9", "Save message"},
    {"Sh+F10", "Full preview"},
};
constexpr KeyLine shift_keys_changed[] = {
    {"Sh+F5", "To the list"}, {"Sh+F6", "Place top"},    {"Sh+F7", "Place bottom"},
    {"Sh+F8", "Defaults"},    {"Sh+F9", "Save message"}, {"Sh+F10", "Full preview"},
};

constexpr KeyBox moving_box{{471, 266, 635, 357}, 476, 532};
constexpr KeyLine moving_keys[] = {
    {"\x18 \x19", "Line up/down"}, {"PgUp", "10 lines \x18"}, {"PgDn", "10 lines \x19"},
    {"Insert", "New line"},        {"Delete", "Remove line"},
};

// The Esc and Enter keys, drawn as key caps. Each is moved into the master
// format screen on its own, where the two stand side by side under the legend,
// so the caps' frames sit in their pieces such that both line up there.
struct KeyCap {
  Rect cap;
  std::string_view label;
};
constexpr KeyCap escape_cap{{471, 120, 549, 140}, "Esc"};  // piece (471,120)-(549,141)
constexpr KeyCap enter_cap{{561, 99, 619, 119}, "Enter"};  // piece (561,98)-(626,119)
constexpr Colour cap_face = colours::blue;
constexpr Colour cap_edge = colours::light_cyan;
constexpr KeyLine enter_meaning{"", "Next line"};
constexpr int enter_meaning_y = 101;
constexpr KeyLine escape_meaning{"", "Leave"};
constexpr int escape_meaning_x = 557;
constexpr int escape_meaning_y = 122;
constexpr std::string_view keys_heading = "Keys";
constexpr int keys_heading_x = 471, keys_heading_y = 80;

int text_width(std::string_view text) {
  return static_cast<int>(text.size()) * cell_width;
}

void paint_title(Screen& screen, EditorArt art) {
  fill_box(screen, title_band, colours::blue);
  draw_box(screen, title_band, colours::light_cyan);
  const int centre = (title_band.x1 + title_band.x2 + 1) / 2;
  if (art == EditorArt::new_message) {
    draw_centred_label(screen, centre, title_y, "C R E A T E   A   M E S S A G E", colours::yellow);
    draw_centred_label(screen, centre, subtitle_y, "Type the message line by line", colours::white);
  } else {
    draw_centred_label(screen, centre, title_y, "C H A N G E   A   M E S S A G E", colours::yellow);
    draw_centred_label(screen, centre, subtitle_y, "Pick a message, then change it",
                       colours::white);
  }
}

// The browser shows nothing in the preview area, so its art has no caption there.
void paint_window_frame(Screen& screen, EditorArt art) {
  draw_box(screen, window_outer, colours::cyan);
  draw_box(screen, window_inner, colours::light_cyan);
  draw_label(screen, window_caption_x, caption_y, window_caption, colours::light_cyan);
  if (art == EditorArt::new_message) {
    draw_label(screen, preview_caption_x, caption_y, preview_caption, colours::light_cyan);
  }
}

void paint_key_box(Screen& screen, const KeyBox& box, std::span<const KeyLine> lines) {
  draw_box(screen, box.frame, colours::cyan);
  int y = box.frame.y1 + key_line_inset;
  for (const KeyLine& line : lines) {
    draw_label(screen, box.key_x, y, line.key,
               line.colour == colours::white ? colours::yellow : line.colour);
    draw_label(screen, box.meaning_x, y, line.meaning, line.colour);
    y += cell_height;
  }
}

void paint_cap(Screen& screen, const KeyCap& cap) {
  fill_box(screen, cap.cap, cap_face);
  draw_box(screen, cap.cap, cap_edge);
  draw_label_in(screen, cap.cap, cap.label, colours::white);
}

void paint_leaving_keys(Screen& screen) {
  draw_label(screen, keys_heading_x, keys_heading_y, keys_heading, colours::light_cyan);
  paint_cap(screen, enter_cap);
  draw_label(screen, enter_cap.cap.x1 - 8 - text_width(enter_meaning.meaning), enter_meaning_y,
             enter_meaning.meaning, colours::white);
  paint_cap(screen, escape_cap);
  draw_label(screen, escape_meaning_x, escape_meaning_y, escape_meaning.meaning, colours::white);
}

}  // namespace

void paint_editor_art(Screen& screen, EditorArt art) {
  paint_title(screen, art);
  paint_window_frame(screen, art);
  paint_key_box(screen, going_box, going_keys);
  paint_key_box(screen, legend_box, legend_keys);
  paint_key_box(screen, more_line_keys_box, more_line_keys);
  paint_key_box(screen, shift_box,
                art == EditorArt::new_message ? std::span<const KeyLine>(shift_keys_new)
                                              : std::span<const KeyLine>(shift_keys_changed));
  paint_key_box(screen, moving_box, moving_keys);
  paint_leaving_keys(screen);
}

}  // namespace msgshow
