#pragma once

#include <string>

namespace msgshow {

// The console's one stylesheet: a narrow-screen-first layout, visible focus
// for the keyboard, and the classes fg0..fg15 and bg0..bg15 in the colours of
// the standard palette, the colours a sign shows.
std::string console_stylesheet();

}  // namespace msgshow
