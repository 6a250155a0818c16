/*
 * Draws the box and the key prompt shared by the disk-error and fatal-error screens, which put
 * their own text between them.
 */
#include "shell/error_box.h"

#include "services/drawing/text_pieces.h"

namespace msgshow {
namespace {

constexpr Rect error_box{22, 100, 620, 186};
constexpr Colour prompt_colour = colours::light_cyan;
constexpr Colour key_colour = colours::white;

}  // namespace

SavedArea open_error_box(Screen& screen, int frame_colour) {
  return open_dialog_box(screen, error_box, error_box, frame_colour);
}

void draw_press_prompt(Screen& screen, Cell cell, std::string_view key, std::string_view then) {
  // `then` must bring its own leading space, as " To End" does.
  draw_pieces(screen, cell.row, cell.column,
              {{"Press ", prompt_colour}, {key, key_colour}, {then, prompt_colour}});
}

}  // namespace msgshow
