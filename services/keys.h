#pragma once

#include <string>
#include <string_view>

#include "services/platform/platform.h"

namespace msgshow {

// Scan codes of extended keys (the second character of a two-character key).
namespace scan {
enum : int {
  f1 = 59,
  f10 = 68,
  home = 71,
  up = 72,
  page_up = 73,
  left = 75,
  right = 77,
  end = 79,
  down = 80,
  page_down = 81,
  insert = 82,
  del = 83,
  shift_f1 = 84,
  shift_f10 = 93,
};
}

// An extended key: NUL, then the scan code.
inline std::string extended_key(int scan_code) {
  return std::string{'\0', static_cast<char>(scan_code)};
}

// Key strings, as the platform delivers them.
namespace keys {
inline const std::string enter = "\r";
inline const std::string escape = "\x1b";
inline const std::string backspace = "\b";
inline const std::string tab = "\t";
inline const std::string space = " ";
inline const std::string up = extended_key(scan::up);
inline const std::string down = extended_key(scan::down);
inline const std::string left = extended_key(scan::left);
inline const std::string right = extended_key(scan::right);
inline const std::string home = extended_key(scan::home);
inline const std::string end = extended_key(scan::end);
inline const std::string page_up = extended_key(scan::page_up);
inline const std::string page_down = extended_key(scan::page_down);
inline const std::string insert = extended_key(scan::insert);
inline const std::string del = extended_key(scan::del);
// F1 to F10 and Shift+F1 to Shift+F10.
inline std::string f(int n) {
  return extended_key(scan::f1 + n - 1);
}
inline std::string shift_f(int n) {
  return extended_key(scan::shift_f1 + n - 1);
}
}  // namespace keys

// Reads keys, upper-cased, until "Y" (true) or "N" or Esc (false); other keys
// are dropped.
bool wait_yes_no(Platform& platform);

}  // namespace msgshow
