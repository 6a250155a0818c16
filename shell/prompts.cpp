/*
 * Draws two fixed questions as runs of coloured text pieces; neither function waits for a key, so
 * taking the answer is left to the caller.
 */
#include "shell/prompts.h"

#include <string_view>

#include "services/drawing/drawing.h"
#include "services/drawing/text_pieces.h"

namespace msgshow {
namespace {

// Question words in 11, key letters in 14, their brackets in 15.
constexpr TextPiece save_first_pieces[] = {
    {"Do You Want To Save This Message First? ", colours::light_cyan},
    {"(", colours::white},
    {"Y", colours::yellow},
    {")", colours::white},
    {"es, ", colours::light_cyan},
    {"(", colours::white},
    {"N", colours::yellow},
    {")", colours::white},
    {"o, or ", colours::light_cyan},
    {"(", colours::white},
    {"C", colours::yellow},
    {")", colours::white},
    {"ancel. ", colours::light_cyan},
};
// The pieces add up to 66 characters, so from column 8 the prompt ends at column 73 and stays on
// one row.
constexpr Cell save_first_start{12, 8};

constexpr TextPiece yes_no_pieces[] = {
    {"(", colours::white},           {"Y", colours::yellow},     {")", colours::white},
    {"es or ", colours::light_cyan}, {"(", colours::white},      {"N", colours::yellow},
    {")", colours::white},           {"o", colours::light_cyan},
};

}  // namespace

void draw_save_first_prompt(Program& program) {
  place_cursor(program.screen, save_first_start.row, save_first_start.column);
  draw_pieces(program.screen, save_first_pieces);
}

// Places no cursor: the hint continues where the last text ended, so the question has to be drawn
// just before it, as ask_replace does.
void draw_yes_no_hint(Program& program) {
  draw_pieces(program.screen, yes_no_pieces);
}

}  // namespace msgshow
