#include "console/login_limits.h"

#include <algorithm>
#include <cmath>

namespace msgshow {

double LoginLimits::wait_seconds(std::string_view address, double now) const {
  const auto it = addresses_.find(address);
  if (it == addresses_.end()) return 0;
  return std::max(0.0, it->second.next_try - now);
}

void LoginLimits::failed(std::string_view address, double now) {
  for (auto it = addresses_.begin(); it != addresses_.end();)
    it = now - it->second.last > login_failures_kept_seconds ? addresses_.erase(it) : std::next(it);
  if (addresses_.size() >= most_login_addresses && addresses_.find(address) == addresses_.end()) {
    auto quietest = std::min_element(addresses_.begin(), addresses_.end(), [](auto& a, auto& b) {
      return a.second.last < b.second.last;
    });
    addresses_.erase(quietest);
  }
  Failures& failures = addresses_[std::string(address)];
  ++failures.count;
  failures.last = now;
  const int over = failures.count - free_login_failures;
  if (over >= 0) {
    const double wait = first_login_wait_seconds * std::pow(2.0, std::min(over, 30));
    failures.next_try = now + std::min(wait, longest_login_wait_seconds);
  }
}

void LoginLimits::succeeded(std::string_view address) {
  const auto it = addresses_.find(address);
  if (it != addresses_.end()) addresses_.erase(it);
}

}  // namespace msgshow
