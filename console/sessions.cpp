/*
 * Keeps the logged-in sessions in a map whose keys are hashes of the cookies, and makes the random
 * cookies and form tokens. Opening a session first clears out expired ones and then makes room if
 * the store is full; finding one checks both time limits and renews the idle one. Callers pass the
 * time in, on one clock for all calls, and the store takes no lock of its own.
 */
#include "console/sessions.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace msgshow {
namespace {

constexpr size_t cookie_bytes = 32;
constexpr size_t token_bytes = 24;

std::string hex_of(const unsigned char* bytes, size_t size) {
  // sodium_bin2hex also writes a closing zero byte, hence the extra character, which is dropped
  // again afterwards.
  std::string text(size * 2 + 1, '\0');
  sodium_bin2hex(text.data(), text.size(), bytes, size);
  text.pop_back();
  return text;
}

std::string key_of(std::string_view cookie) {
  unsigned char hash[crypto_generichash_BYTES];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(cookie.data()),
                     cookie.size(), nullptr, 0);
  // The key is raw hash bytes and may contain zeros, so the length is passed explicitly.
  return std::string(reinterpret_cast<const char*>(hash), sizeof hash);
}

// Either limit suffices. Both comparisons are strict: a session last seen at 1000 is still good at
// 2800, 1800 seconds later, and expired just after that.
bool expired(const Session& session, double now) {
  return now - session.last_seen > session_idle_seconds ||
         now - session.created > session_longest_seconds;
}

}  // namespace

std::string random_hex(size_t bytes) {
  // sodium_init may be called repeatedly; it returns 1 when the library is already set up, and
  // only a negative value is a failure.
  if (sodium_init() < 0) throw std::runtime_error("the random generator could not start");
  std::vector<unsigned char> buffer(bytes);
  randombytes_buf(buffer.data(), buffer.size());
  return hex_of(buffer.data(), buffer.size());
}

std::string SessionStore::open(double now) {
  drop_expired(now);
  if (sessions_.size() >= most_sessions) {
    auto oldest = sessions_.begin();
    // The session that goes is the one unused for longest, not the one opened first. Removing one
    // is enough, as each call adds at most one.
    for (auto it = sessions_.begin(); it != sessions_.end(); ++it)
      if (it->second.last_seen < oldest->second.last_seen) oldest = it;
    sessions_.erase(oldest);
  }
  const std::string cookie = random_hex(cookie_bytes);
  Session& session = sessions_[key_of(cookie)];
  session.token = random_hex(token_bytes);
  session.created = now;
  session.last_seen = now;
  return cookie;
}

// The pointer leads into the map and holds until that session is erased, which a later open, find
// or close may do.
Session* SessionStore::find(std::string_view cookie, double now) {
  // A cookie made by open has 64 characters, two for each of its 32 bytes; other lengths are
  // turned away without hashing.
  if (cookie.size() != cookie_bytes * 2) return nullptr;
  const auto it = sessions_.find(key_of(cookie));
  if (it == sessions_.end()) return nullptr;
  if (expired(it->second, now)) {
    sessions_.erase(it);
    return nullptr;
  }
  it->second.last_seen = now;
  return &it->second;
}

void SessionStore::close(std::string_view cookie) {
  sessions_.erase(key_of(cookie));
}

void SessionStore::drop_expired(double now) {
  for (auto it = sessions_.begin(); it != sessions_.end();)
    it = expired(it->second, now) ? sessions_.erase(it) : std::next(it);
}

bool token_matches(std::string_view token, std::string_view sent) {
  // An empty token matches nothing, not even an empty sent one. The sizes must agree first because
  // sodium_memcmp reads the same number of bytes from both.
  return !token.empty() && sent.size() == token.size() &&
         sodium_memcmp(sent.data(), token.data(), sent.size()) == 0;
}

}  // namespace msgshow
