#pragma once

#include <string>
#include <string_view>

#include "services/files/files.h"

namespace msgshow {

// The console's password is kept in the working folder, so that one password
// serves every machine that shares the folder: only its argon2id hash, made
// as the show password's is, in a file that only its owner may read or write.
inline constexpr std::string_view console_password_file = ".msgshow-console-password";

// A password for the console has at least this many characters.
inline constexpr size_t shortest_console_password = 8;
inline constexpr size_t longest_console_password = 1024;

// Stores the hash of `password` (mode 0600, through write-then-rename).
void store_console_password(FileLayer& files, std::string_view password);

// The stored hash. Throws DiskError saying what to do when there is none,
// when it is not a usable hash, or when others than the owner may change the file.
std::string read_console_password_hash(FileLayer& files);

// What to run to set the password, for messages.
inline constexpr std::string_view set_password_hint = "set one with: msgshow serve --set-password";

}  // namespace msgshow
