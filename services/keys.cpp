/*
 * Tells extended keys by their leading NUL, and loops on the keyboard until a yes or no arrives.
 */
#include "services/keys.h"

#include "services/text_helpers.h"

namespace msgshow {

int extended_code(std::string_view key) {
  if (key.size() < 2 || key[0] != '\0') return -1;
  // Read as unsigned, so that code 255 is not taken for -1.
  return static_cast<unsigned char>(key[1]);
}

bool wait_yes_no(Platform& platform) {
  for (;;) {
    std::string key = upper_case(platform.wait_key());
    if (key == "Y") return true;
    if (key == "N" || key == keys::escape) return false;
  }
}

}  // namespace msgshow
