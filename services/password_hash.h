#pragma once

#include <string>
#include <string_view>

namespace msgshow {

// A salted hash of the password (libsodium's crypto_pwhash_str form).
std::string hash_password(std::string_view password);

// True when the stored text is such a hash rather than a password in the clear.
bool is_password_hash(std::string_view stored);

// True when a stored hash has the form hash_password writes and asks for no
// more work and memory than it uses, so that checking a password against it
// is quick; any other hash is damaged.
bool is_usable_password_hash(std::string_view stored);

// True when a stored password is one a show could be ended with: a usable
// hash, or a password in the clear whose every character the password box
// takes (blank to tilde; small letters count as their capitals).
bool can_end_a_show(std::string_view stored);

// True when `typed` is the stored password: verified against the hash (never
// against one that is not usable), or, for a password stored in the clear by an
// older configuration, compared in constant time after upper-casing a to z.
bool password_matches(std::string_view stored, std::string_view typed);

}  // namespace msgshow
