#pragma once

#include <string>

#include "messages/document.h"
#include "services/files/files.h"

namespace msgshow {

// The PNG of the screen a show leaves when the message's last line is drawn,
// as `msgshow render` writes it, for a document held in memory (a message
// being edited). The font is read through `files`. Throws DiskError when the
// font cannot be loaded.
std::string message_picture_png(const FileLayer& files, const Document& document);

}  // namespace msgshow
