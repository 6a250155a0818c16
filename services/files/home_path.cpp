/*
 * Expands a leading tilde from the environment on each call; a form such as "~bob/x" passes
 * through unchanged.
 */
#include "services/files/home_path.h"

#include <cstdlib>

namespace msgshow {

std::filesystem::path home_path(std::string_view value) {
  const char* home = std::getenv("HOME");
  const bool names_home = value == "~" || value.starts_with("~/");
  if (!names_home || home == nullptr || *home == '\0') return std::filesystem::path(value);
  // The slash is cut off as well, because appending an absolute "/x" would replace the home
  // folder.
  return std::filesystem::path(home) / value.substr(value == "~" ? 1 : 2);
}

}  // namespace msgshow
