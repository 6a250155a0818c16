/*
 * Turns key strings into the codes that key tables compare, and reads a key only once the platform
 * reports one waiting.
 */
#include "services/key_table.h"

#include "services/text/text_helpers.h"

namespace msgshow {

KeyCode key_code(std::string_view key) {
  if (key.size() >= 2) return KeyCode::scan(char_code_at(key, 2));
  return KeyCode::plain(first_char_code(key));
}

std::optional<std::string> take_waiting_key(Platform& platform) {
  if (!platform.key_waiting()) return std::nullopt;
  return platform.read_key();
}

}  // namespace msgshow
