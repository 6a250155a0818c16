#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "services/files/files.h"

namespace msgshow {

// Why a message could not be deleted: the file that keeps it and the reason,
// in the words the deletion box shows.
struct RemovalFailure {
  std::string file_name;
  std::string_view reason;
};

// Deletes every file of a message name, whatever the case of its letters, or
// none of them when one is read-only (nothing is lost while the name stays,
// and the failure says which file holds it). Nothing when all are gone.
std::optional<RemovalFailure> remove_message_files(FileLayer& files, std::string_view listed_name);

}  // namespace msgshow
