#include "companions/menu_art.h"

#include <string_view>

#include "companions/art_text.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"

namespace msgshow {
namespace {

// Outer frame of the screen and the panel the logo is drawn into.
constexpr Rect outer_frame{4, 4, 635, 475};
constexpr Rect inner_frame{8, 8, 631, 471};
constexpr Rect logo_panel{88, 34, 551, 228};
constexpr Rect button_panel{183, 231, 448, 354};
constexpr Colour outer_frame_colour = colours::light_blue;
constexpr Colour inner_frame_colour = colours::blue;
constexpr Colour panel_colour = colours::blue;

// Buttons: drawn in these colours, highlighted as 15 - c (yellow face, red edge,
// black label), so both forms read well.
constexpr Colour button_face_colour = colours::blue;
constexpr Colour button_edge_colour = colours::light_cyan;
constexpr Colour button_label_colour = colours::white;

// The empty-folder notices send the operator to "the Create Message option":
// the buttons carry those names.
constexpr std::string_view button_labels[4] = {
    "Show Messages",
    "Change Message",
    "Create Message",
    "Exit",
};

constexpr Cell keys_cell{26, 13};
constexpr std::string_view keys_text = "Up/Down: choose a button   Enter: start it   Esc: leave";
constexpr Colour keys_colour = colours::light_grey;
constexpr Cell name_cell{28, 28};
constexpr std::string_view name_text = "msgshow message presentation";
constexpr Colour name_colour = colours::dark_grey;

void paint_button(Screen& screen, Rect area, std::string_view label) {
  fill_box(screen, area, button_face_colour);
  draw_box(screen, area, button_edge_colour);
  draw_label_in(screen, area, label, button_label_colour);
}

}  // namespace

void paint_menu_art(Screen& screen) {
  set_graphics_mode(screen);
  draw_box(screen, outer_frame, outer_frame_colour);
  draw_box(screen, inner_frame, inner_frame_colour);
  draw_box(screen, logo_panel, panel_colour);
  draw_box(screen, button_panel, panel_colour);
  for (int button = 0; button < 4; ++button) {
    paint_button(screen, menu_button_areas[button], button_labels[button]);
  }
  draw_text_at(screen, keys_cell.row, keys_cell.column, keys_colour, colours::black, keys_text);
  draw_text_at(screen, name_cell.row, name_cell.column, name_colour, colours::black, name_text);
}

}  // namespace msgshow
