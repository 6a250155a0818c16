#pragma once

#include <cstdint>

#include "editor/format_vocabulary.h"
#include "messages/document.h"
#include "services/drawing/colours.h"

namespace msgshow {

// A setting of a line as the editor shows and changes it: a value outside the
// setting's range (only a damaged file holds one) is brought to the nearest
// valid value, so every name table and cycle has an entry for it. Settings
// without a fixed range are given as stored.
int shown_setting(const FormatRecord& format, int setting);

// The settings the editor's working copies hold, taken from a format record
// as shown_setting gives them, and the numbers the record holds for them.
// Only these (and, for a justification and a size, the conversions of
// format_vocabulary.h they use) convert between the two.
Colour shown_colour(const FormatRecord& format, int setting);
Justification shown_justification(const FormatRecord& format);
LineSize shown_size(const FormatRecord& format);
bool shown_flag(const FormatRecord& format, int setting);
int16_t colour_value(Colour colour);
int16_t flag_value(bool on);

// The next justification and size the keys step to, after the last the first.
Justification justification_after(Justification justification);
LineSize size_after(LineSize size);

// The colour after `colour`, wrapping after white to black, that is not
// `skipped` (a line's text colour never equals its screen colour).
Colour colour_after(Colour colour, Colour skipped);

}  // namespace msgshow
