#include "messages/more_messages_notice.h"

#include <string_view>

#include "services/drawing/notice_row.h"

namespace msgshow {
namespace {

// In the colour of the screens' explaining texts.
constexpr std::string_view more_messages_text = "Only the first 301 messages are listed.";
constexpr Colour notice_colour = colours::light_green;

}  // namespace

void draw_more_messages_notice(Screen& screen, Cell cell, bool more_exist) {
  draw_notice_row(screen, cell, notice_colour, more_messages_text, more_exist);
}

}  // namespace msgshow
