/*
 * Clamps the formats and texts of a loaded document, then fills the slots that the load left
 * unset. Both functions take message_last_index as the border between read and unread lines, and
 * neither changes it. Repair belongs before preparation, because preparation copies the master
 * format as it finds it.
 */
#include "messages/loaded_message_repair.h"

#include <algorithm>

namespace msgshow {
namespace {

// The editor's window reaches past line 999 into these slots.
constexpr int first_window_slot = 1006;
constexpr int last_window_slot = 1016;

void repair_format(FormatRecord& format) {
  for (int f = 1; f <= format_field_bound; ++f) format[f] = field_in_range(f, format[f]);
  // Tested after the clamping, since a value out of range may become "placed" there.
  if (format[field::top] == placement::placed && format[field::bottom] == placement::placed) {
    format[field::bottom] = placement::normal;
  }
}

}  // namespace

void repair_loaded_message(Document& document) {
  // Caps the loop at the line slots, however large the stored index is.
  const int last = std::min<int>(document.message_last_index, last_line_slot);
  for (int slot = first_line_slot; slot <= last; ++slot) {
    repair_format(document.line_format[slot]);
    if (document.line_text[slot].size() > static_cast<size_t>(line_positions)) {
      document.line_text[slot].resize(line_positions);
    }
  }
  repair_format(document.line_format[master_slot]);
  document.master_font = static_cast<int16_t>(font_in_use(document.master_font));
}

void prepare_loaded_slots(Document& document) {
  const FormatRecord master = document.line_format[master_slot];
  // With a last index of 20 the fill starts at 21; a negative index still starts it at 1.
  const int first_unread = std::max<int>(document.message_last_index + 1, 1);
  for (int slot = first_unread; slot <= last_line_slot; ++slot) {
    document.line_format[slot] = master;
  }
  const FormatRecord window = window_entry_format(master[field::speed]);
  for (int slot = first_window_slot; slot <= last_window_slot; ++slot) {
    document.line_format[slot] = window;
  }
}

}  // namespace msgshow
