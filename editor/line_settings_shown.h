#pragma once

#include "messages/document.h"

namespace msgshow {

// A setting of a line as the editor shows and changes it: a value outside the
// setting's range (only a damaged file holds one) is brought to the nearest
// valid value, so every name table and cycle has an entry for it. Settings
// without a fixed range are given as stored.
int shown_setting(const FormatRecord& format, int setting);

}  // namespace msgshow
