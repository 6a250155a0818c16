/*
 * Loops on key reads until an answer comes, upper-casing each so "y" counts as "Y".
 */
#include "services/keys.h"

#include "services/text/text_helpers.h"

namespace msgshow {

bool wait_yes_no(Platform& platform) {
  for (;;) {
    std::string key = upper_case(platform.wait_key());
    if (key == "Y") return true;
    if (key == "N" || key == keys::escape) return false;
  }
}

}  // namespace msgshow
