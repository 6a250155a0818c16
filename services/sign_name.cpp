/*
 * Decides what may serve as a sign's name, and offers the host's name as one only if it passes the
 * same test.
 */
#include "services/sign_name.h"

#include <unistd.h>

#include <algorithm>
#include <array>
#include <string>

namespace msgshow {

bool is_sign_name(std::string_view name) {
  return !name.empty() && name.size() <= longest_sign_name &&
         std::all_of(name.begin(), name.end(), [](char c) {
           return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '-' || c == '_';
         });
}

std::string sign_name_usage(std::string_view option) {
  return std::string(option) + " needs a name of 1 to " + std::to_string(longest_sign_name) +
         " letters, digits, - or _";
}

std::string host_sign_name() {
  std::array<char, 256> buffer{};
  // The last byte is held back and stays zero, so a name cut off at the limit still ends.
  if (::gethostname(buffer.data(), buffer.size() - 1) != 0) return {};
  std::string name(buffer.data());
  // Without a dot, find gives npos and the whole name stays.
  name = name.substr(0, name.find('.'));
  return is_sign_name(name) ? name : std::string();
}

}  // namespace msgshow
