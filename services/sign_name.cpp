#include "services/sign_name.h"

#include <unistd.h>

#include <algorithm>
#include <array>

namespace msgshow {

bool is_sign_name(std::string_view name) {
  return !name.empty() && name.size() <= longest_sign_name &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

std::string host_sign_name() {
  std::array<char, 256> buffer{};
  if (::gethostname(buffer.data(), buffer.size() - 1) != 0) return {};
  std::string name(buffer.data());
  name = name.substr(0, name.find('.'));
  return is_sign_name(name) ? name : std::string();
}

}  // namespace msgshow
