#include "services/password_hash.h"

#include <sodium.h>

#include <new>
#include <stdexcept>

#include "services/keys.h"
#include "services/text_helpers.h"

namespace msgshow {
namespace {

// sodium_init sets the library up on its first call and only reports success
// on later ones.
void ensure_sodium() {
  if (sodium_init() < 0) throw std::runtime_error("the password library could not start");
}

}  // namespace

std::string hash_password(std::string_view password) {
  ensure_sodium();
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    throw std::bad_alloc();  // the only failure is running out of memory
  return hash;
}

bool is_password_hash(std::string_view stored) {
  return stored.starts_with("$argon2");
}

bool password_matches(std::string_view stored, std::string_view typed) {
  ensure_sodium();
  if (is_password_hash(stored)) {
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
