#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "services/files/files.h"

namespace msgshow {

// The name of the temporary file a write of `target` goes to before it is
// renamed into place: a dot, the target's name, a dot and six random letters
// and digits.
std::string fresh_temporary_name(std::string_view target);

// The target of a name of that shape (a dot, the target, a dot and six letters
// or digits), or nothing for any other name.
std::optional<std::string_view> temporary_name_target(std::string_view name);

// Removes from the working directory the temporary files that writes cut
// short left behind: names of the shape above whose target `is_written_name`
// accepts, regular files (a link is never followed) of this user, last
// changed more than `age` ago. Nothing else is touched; nothing throws.
void remove_stale_temporary_files(FileLayer& files, bool (*is_written_name)(std::string_view),
                                  std::chrono::seconds age);

// The same in `folder` of the working directory (signs/), when it is a real
// folder of it: a link is never followed.
void remove_stale_temporary_files_in(FileLayer& files, std::string_view folder,
                                     bool (*is_written_name)(std::string_view),
                                     std::chrono::seconds age);

}  // namespace msgshow
