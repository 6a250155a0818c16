// Temporary stand-in for the show summary until the set-up screens land.
#include "services/platform/headless/headless_platform.h"
#include "showsetup/show_setup.h"

namespace msgshow {

void enter_show_summary(Program&) {
  throw ScriptFinished{};
}

}  // namespace msgshow
