/*
 * Trims the stored message name, derives the shown name from it and repaints the name field.
 */
#include "editor/shown_name.h"

#include <string>
#include <string_view>

#include "editor/format_vocabulary.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

constexpr Cell name_cell{1, 7};
constexpr std::string_view name_blank = "        ";
constexpr Colour name_colour = colours::white;

}  // namespace

void draw_shown_name(Program& program) {
  EditorState& editor = program.state.editor;
  // Trimming comes first, so a name of blanks alone counts as empty and shows unnamed_text.
  editor.message_name = std::string(trim_blanks(editor.message_name));
  editor.shown_name = editor.message_name.empty() ? std::string(unnamed_text) : editor.message_name;
  // Wipes eight columns first; otherwise DEMO drawn over WELCOME1 would leave OME1 behind it.
  draw_text_at(program.screen, name_cell.row, name_cell.column, colours::black, colours::black,
               name_blank);
  draw_text_at(program.screen, name_cell.row, name_cell.column, name_colour, colours::black,
               editor.shown_name);
}

}  // namespace msgshow
