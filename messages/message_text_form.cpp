/*
 * Supplies the base format of a master line, and stores a line's text while working out its
 * derived fields.
 */
#include "messages/message_text_form.h"

#include "messages/line_layout.h"
#include "services/drawing/colours.h"

namespace msgshow::text_form {

FormatRecord master_base() {
  FormatRecord format = window_entry_format(line_speed::fastest);
  format[field::text_colour] = colours::white;
  return format;
}

std::string laid_out_line(std::string_view text, bool verbatim, const FormatRecord& master,
                          FormatRecord& format) {
  // The derived fields are reset first, so one that compute_line_layout leaves alone holds the
  // master's value, not the caller's.
  for (int k = 1; k <= format_field_bound; ++k) {
    if (is_derived(k)) format[k] = master[k];
  }
  std::string stored =
      verbatim ? std::string(text) : aligned_line_text(text, format[field::justify]);
  compute_line_layout(stored, format);
  return stored;
}

}  // namespace msgshow::text_form
