/*
 * Draws one fixed sentence at a given cell, or blanks of the same length.
 */
#include "messages/more_messages_notice.h"

#include <string>
#include <string_view>

#include "services/drawing.h"

namespace msgshow {
namespace {

// In the colour of the screens' explaining texts.
constexpr std::string_view more_messages_text = "Only the first 301 messages are listed.";
constexpr int notice_colour = 10;

}  // namespace

void draw_more_messages_notice(Screen& screen, Cell cell, bool more_exist) {
  // The 39 blanks match the sentence's length, so they cover one drawn earlier at the same cell.
  const std::string text =
      more_exist ? std::string(more_messages_text) : std::string(more_messages_text.size(), ' ');
  draw_text_at(screen, cell.row, cell.column, notice_colour, 0, text);
}

}  // namespace msgshow
