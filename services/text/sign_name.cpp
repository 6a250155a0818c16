/*
 * Asks the system for the host name, cuts it at the first dot and returns it only if it passes the
 * sign name rule.
 */
#include "services/text/sign_name.h"

#include <unistd.h>

#include <array>
#include <string>

#include "services/text/name_rules.h"

namespace msgshow {

std::string host_sign_name() {
  std::array<char, 256> buffer{};
  // The last byte is held back and stays zero, so even a cut-off name is terminated.
  if (::gethostname(buffer.data(), buffer.size() - 1) != 0) return {};
  std::string name(buffer.data());
  name = name.substr(0, name.find('.'));
  return is_sign_name(name) ? name : std::string();
}

}  // namespace msgshow
