#pragma once

#include "kiosk/alert.h"
#include "services/files/files.h"

namespace msgshow {

// The look at alert.txt that every key check of a kiosk show takes: one stat
// of the file. True when it is not what it was at the last look (it came,
// went, or was replaced or rewritten); the watch then remembers it as it is.
bool alert_file_changed(const FileLayer& files, AlertWatch& watch);

}  // namespace msgshow
