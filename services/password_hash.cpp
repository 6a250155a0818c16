#include "services/password_hash.h"

#include <sodium.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <new>
#include <stdexcept>

#include "services/keys.h"
#include "services/text/text_helpers.h"
#include "services/text_entry.h"

namespace msgshow {
namespace {

// The costs every hash is written with, and so the most a stored hash may ask:
// a check takes a fraction of a second and this much memory at most.
constexpr unsigned long long written_passes = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t written_memory_bytes = crypto_pwhash_MEMLIMIT_INTERACTIVE;
// The least the hash form allows: one pass over 8 KiB.
constexpr uint64_t fewest_passes = 1;
constexpr uint64_t least_memory_kib = 8;

// The header of every hash written, with the costs left out.
constexpr std::string_view hash_start = "$argon2id$v=19$m=";
constexpr std::string_view passes_start = ",t=";
constexpr std::string_view lanes_start = ",p=";
constexpr std::string_view one_lane = "1$";

// sodium_init sets the library up on its first call and only reports success
// on later ones.
void ensure_sodium() {
  if (sodium_init() < 0) throw std::runtime_error("the password library could not start");
}

// Takes `prefix` from the front of `text`; false when it is not there.
bool take(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Takes a decimal number, written without leading zeros, within [low, high].
bool take_number(std::string_view& text, uint64_t low, uint64_t high) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end == text.data() || (text[0] == '0' && end - text.data() > 1))
    return false;
  text.remove_prefix(static_cast<size_t>(end - text.data()));
  return value >= low && value <= high;
}

}  // namespace

std::string hash_password(std::string_view password) {
  ensure_sodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), written_passes,
                        written_memory_bytes) != 0)
    throw std::bad_alloc();  // the only failure is running out of memory
  return hash;
}

bool is_password_hash(std::string_view stored) {
  return stored.starts_with("$argon2");
}

bool is_usable_password_hash(std::string_view stored) {
  if (stored.size() >= crypto_pwhash_STRBYTES) return false;
  for (const char c : stored)
    if (c < '!' || c > '~') return false;
  std::string_view rest = stored;
  if (!take(rest, hash_start) ||
      !take_number(rest, least_memory_kib, written_memory_bytes / 1024) ||
      !take(rest, passes_start) || !take_number(rest, fewest_passes, written_passes) ||
      !take(rest, lanes_start) || !take(rest, one_lane))
    return false;
  // The salt and the hash: the library decodes them without the cost of a check.
  ensure_sodium();
  const std::string hash(stored);
  return crypto_pwhash_str_needs_rehash(hash.c_str(), written_passes, written_memory_bytes) != -1;
}

bool can_end_a_show(std::string_view stored) {
  if (is_password_hash(stored)) return is_usable_password_hash(stored);
  return std::all_of(stored.begin(), stored.end(),
                     [](char c) { return is_printable_ascii(static_cast<unsigned char>(c)); });
}

bool password_matches(std::string_view stored, std::string_view typed) {
  ensure_sodium();
  if (is_password_hash(stored)) {
    // A hash that asks for more work than the program ever writes is never checked.
    if (!is_usable_password_hash(stored)) return false;
    std::string hash(stored);
    return crypto_pwhash_str_verify(hash.c_str(), typed.data(), typed.size()) == 0;
  }
  // Typed letters are capitals, so a password kept in the clear is compared
  // upper-cased. The content comparison runs over the stored length whatever
  // the typed length, so the time says nothing about how much was right.
  std::string expected = upper_case(stored);
  std::string candidate(typed.substr(0, expected.size()));
  candidate.resize(expected.size(), '\0');
  bool same = sodium_memcmp(candidate.data(), expected.data(), expected.size()) == 0;
  // Neither copy of a password outlives the comparison.
  sodium_memzero(candidate.data(), candidate.size());
  sodium_memzero(expected.data(), expected.size());
  return same && typed.size() == expected.size();
}

}  // namespace msgshow
