#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace msgshow {

// Failed logins a client address may have before it must wait, the first
// wait, and the longest; each failure after the allowed ones doubles it.
inline constexpr int free_login_failures = 5;
inline constexpr double first_login_wait_seconds = 2;
inline constexpr double longest_login_wait_seconds = 15 * 60;
// An address's failures are forgotten this long after its last one.
inline constexpr double login_failures_kept_seconds = 3600;
// The most addresses remembered; past that the longest-quiet ones are forgotten.
inline constexpr size_t most_login_addresses = 4096;

// The failed logins of each client address, and the wait they bring.
class LoginLimits {
 public:
  // Seconds the address must still wait before its next try; 0 when it may try.
  double wait_seconds(std::string_view address, double now) const;
  // A wrong password from the address at `now`.
  void failed(std::string_view address, double now);
  // The right password: the address starts afresh.
  void succeeded(std::string_view address);

 private:
  struct Failures {
    int count = 0;
    double last = 0;
    double next_try = 0;
  };
  std::map<std::string, Failures, std::less<>> addresses_;
};

}  // namespace msgshow
