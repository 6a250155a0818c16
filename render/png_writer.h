#pragma once

#include <string>

#include "services/screen.h"

namespace msgshow {

// The 640 by 480 graphics framebuffer as the bytes of a PNG file: 4 bits a
// pixel with the standard 16-colour palette.
std::string encode_png(const Screen& screen);

}  // namespace msgshow
