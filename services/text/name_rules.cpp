/*
 * Checks names against fixed character sets and lengths, and builds the file name of a show. The
 * message name rule is the base: the checks for bare names and for both kinds of file name all end
 * in it, after dealing with blanks or the extension. Sign names and DOS names have rules of their
 * own.
 */
#include "services/text/name_rules.h"

#include <algorithm>
#include <string>

#include "services/text/text_helpers.h"

namespace msgshow {

namespace {

constexpr std::string_view message_name_symbols = "-_!@#&";
constexpr std::string_view forbidden_in_dos_names = "\"*+,/:;<=>?[\\]|.";

bool is_letter_or_digit(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// True for STEM plus the extension in any case, STEM a bare message name.
bool is_message_named_file(std::string_view file_name, std::string_view extension) {
  // Only the file name is upper-cased, so the extension must be passed in capitals. The match also
  // proves the name is at least as long as the extension, so the subtraction below cannot wrap.
  if (!upper_case(file_name).ends_with(extension)) return false;
  return is_bare_message_name(file_name.substr(0, file_name.size() - extension.size()));
}

}  // namespace

bool is_message_name_character(unsigned char c) {
  return is_letter_or_digit(static_cast<char>(c)) ||
         message_name_symbols.find(static_cast<char>(c)) != std::string_view::npos;
}

bool is_valid_message_name(std::string_view name) {
  // The length is measured after trimming, so blanks around a name do not count towards the 8; a
  // name of blanks alone ends up empty and is refused.
  const std::string_view bare = trim_blanks(name);
  if (bare.empty() || bare.size() > longest_message_name) return false;
  return std::all_of(bare.begin(), bare.end(), [](char c) {
    return is_message_name_character(static_cast<unsigned char>(c));
  });
}

bool is_bare_message_name(std::string_view name) {
  return name == trim_blanks(name) && is_valid_message_name(name);
}

bool is_message_file_name(std::string_view file_name) {
  return is_message_named_file(file_name, message_file_extension);
}

// Does not check the name: callers that need a valid one test it first. " demo " gives "DEMO.SHW".
std::string named_show_file_name(std::string_view name) {
  return upper_case(trim_blanks(name)) + std::string(named_show_extension);
}

bool is_named_show_file_name(std::string_view file_name) {
  return is_message_named_file(file_name, named_show_extension);
}

bool is_sign_name(std::string_view name) {
  return !name.empty() && name.size() <= longest_sign_name &&
         std::all_of(name.begin(), name.end(),
                     [](char c) { return is_letter_or_digit(c) || c == '-' || c == '_'; });
}

std::string sign_name_usage(std::string_view option) {
  return std::string(option) + " needs a name of 1 to " + std::to_string(longest_sign_name) +
         " letters, digits, - or _";
}

bool is_dos_name(std::string_view name) {
  size_t dot = name.find('.');
  // With no dot, `dot` is npos and the base is the whole name.
  std::string_view base = name.substr(0, dot);
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : name.substr(dot + 1);
  if (base.empty() || base.size() > 8) return false;
  // The dot is tested as well as the extension, so "NAME" passes but "NAME." does not.
  if (dot != std::string_view::npos && (extension.empty() || extension.size() > 3)) return false;
  for (std::string_view part : {base, extension}) {
    for (char c : part) {
      auto code = static_cast<unsigned char>(c);
      if (code <= 32 || code >= 127) return false;
      // The dot is in the forbidden set to catch a second one: "A.B.C" splits into "A" and "B.C",
      // which passes the length test and fails here.
      if (forbidden_in_dos_names.find(c) != std::string_view::npos) return false;
    }
  }
  return true;
}

}  // namespace msgshow
