#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace msgshow {

// A logged-in browser. `token` is sent back with every change (a POST), so a
// page of another site cannot make one with the cookie alone.
struct Session {
  std::string token;
  double created = 0;  // seconds on the monotonic clock
  double last_seen = 0;
  // The last picture Preview made, served at /preview.png, and its number.
  std::string preview_png;
  int preview_number = 0;
};

// A session ends after this long without a request, and this long after the login.
inline constexpr double session_idle_seconds = 30 * 60;
inline constexpr double session_longest_seconds = 12 * 3600;
// The most sessions kept; the oldest goes when another logs in.
inline constexpr size_t most_sessions = 256;

// The logged-in sessions, by a hash of their cookie (the cookie itself is
// kept nowhere).
class SessionStore {
 public:
  // A new session at `now`; returns the cookie's value (random, 256 bits).
  std::string open(double now);
  // The session of a cookie, not yet expired at `now` (which it then counts
  // as seen), or null.
  Session* find(std::string_view cookie, double now);
  void close(std::string_view cookie);
  size_t size() const { return sessions_.size(); }

 private:
  void drop_expired(double now);
  std::map<std::string, Session> sessions_;
};

// True when a token sent with a form is the session's (compared in constant time).
bool token_matches(std::string_view token, std::string_view sent);

// Random bytes as hexadecimal text, from the system's generator.
std::string random_hex(size_t bytes);

}  // namespace msgshow
