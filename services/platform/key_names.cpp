#include "services/platform/key_names.h"

#include "services/keys.h"
#include "services/platform/platform.h"
#include "services/text/cp437.h"

namespace msgshow {
namespace {

// Shift+Tab is the extended key 15, as the DOS keyboard gives it.
constexpr int shift_tab_scan_code = 15;
// Control characters in typed text are left out: their keys come as presses.
constexpr char32_t first_printable = U' ';
constexpr char32_t delete_character = U'\x7f';

// Relies on f1 to f10 standing together and in order in KeyName; a name inserted between them
// would pass as a function key.
bool is_function_key(KeyName key) {
  return key >= KeyName::f1 && key <= KeyName::f10;
}

// Counts from f1, so f1 gives 1 and f10 gives 10; other keys give meaningless numbers, hence the
// range test before each call.
int function_key_number(KeyName key) {
  return static_cast<int>(key) - static_cast<int>(KeyName::f1) + 1;
}

}  // namespace

std::string dos_key(KeyName key, bool shift) {
  if (is_function_key(key)) {
    return shift ? keys::shift_f(function_key_number(key)) : keys::f(function_key_number(key));
  }
  switch (key) {
    case KeyName::enter:
      return keys::enter;
    case KeyName::escape:
      return keys::escape;
    case KeyName::backspace:
      return keys::backspace;
    case KeyName::tab:
      return shift ? extended_key(shift_tab_scan_code) : keys::tab;
    case KeyName::home:
      return keys::home;
    case KeyName::up:
      return keys::up;
    case KeyName::page_up:
      return keys::page_up;
    case KeyName::left:
      return keys::left;
    case KeyName::right:
      return keys::right;
    case KeyName::end:
      return keys::end;
    case KeyName::down:
      return keys::down;
    case KeyName::page_down:
      return keys::page_down;
    case KeyName::insert:
      return keys::insert;
    case KeyName::del:
      return keys::del;
    // Function keys have already returned, so only a value outside KeyName's names gets here.
    default:
      return {};
  }
}

std::vector<std::string> keys_from_text(std::string_view utf8) {
  std::vector<std::string> result;
  for (char32_t character : unicode_from_utf8(utf8)) {
    if (character < first_printable || character == delete_character) continue;
    // For example, é becomes the single byte 0x82, while €, which the code page lacks, becomes the
    // placeholder key.
    if (const auto code = cp437_from_unicode(character)) {
      result.emplace_back(1, static_cast<char>(*code));
    } else {
      result.emplace_back(uncoded_character_key);
    }
  }
  return result;
}

}  // namespace msgshow
