#pragma once

#include "services/files/files.h"

namespace msgshow {

// Removes from the working directory the temporary files of message, show,
// configuration and recovery copy writes that were cut short more than a
// minute ago, and those of the signs' status and picture writes in signs/.
void remove_leftover_writes(FileLayer& files);

}  // namespace msgshow
