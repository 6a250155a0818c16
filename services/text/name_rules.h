#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace msgshow {

// What a name may hold, for every kind of name the program takes: a message's,
// a show's, a sign's and a file's of DOS shape, with the words error messages
// give for each rule. Callers keep what is particular to their files.

// Message names.
inline constexpr size_t longest_message_name = 8;

// True for a character a message name may hold: a letter, a digit or one of
// - _ ! @ # &.
bool is_message_name_character(unsigned char c);

// True for a message name: 1 to 8 characters, each a letter, a digit or one of
// - _ ! @ # &. Blanks around the name are ignored.
bool is_valid_message_name(std::string_view name);

// True for a message name as a file or a request gives it: no blanks around it.
bool is_bare_message_name(std::string_view name);

// The message name rule, as error messages put it.
inline constexpr std::string_view message_name_rule = "1 to 8 letters, digits or - _ ! @ # &";

// A message's file: NAME.M32.
inline constexpr std::string_view message_file_extension = ".M32";

// True for NAME.M32 in any case, NAME a message name without blanks around it.
bool is_message_file_name(std::string_view file_name);

// Show names: a show is saved under a message name, as NAME.SHW.
inline constexpr std::string_view named_show_extension = ".SHW";

// NAME.SHW for a show name (a message name: blanks around it ignored,
// upper-cased).
std::string named_show_file_name(std::string_view name);

// True for NAME.SHW in any case, NAME a show name without blanks around it.
bool is_named_show_file_name(std::string_view file_name);

// Sign names.
inline constexpr size_t longest_sign_name = 63;

// True for a sign's name: 1 to 63 letters, digits, - or _, as a host name's
// first part is; it names the sign's own files (schedule-NAME.txt).
bool is_sign_name(std::string_view name);

// What an option that takes a sign's name says when its value is missing or
// is not a sign's name.
std::string sign_name_usage(std::string_view option);

// True for a name of DOS shape: a base of 1 to 8 characters, optionally a dot
// and an extension of 1 to 3, all printable ASCII other than blanks and the
// characters DOS refuses in names ("*+,/:;<=>?[\]| and the dot itself).
bool is_dos_name(std::string_view name);

}  // namespace msgshow
