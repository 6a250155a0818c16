#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/keys.h"
#include "services/platform/key_names.h"
#include "services/platform/platform.h"

namespace msgshow {
namespace {

TEST(KeyMapping, NamedKeysGiveTheirDosKeyStrings) {
  struct Case {
    KeyName key;
    std::string plain;
    std::string shifted;
  };
  const Case cases[] = {
      {KeyName::enter, "\r", "\r"},
      {KeyName::escape, "\x1b", "\x1b"},
      {KeyName::backspace, "\b", "\b"},
      {KeyName::tab, "\t", std::string("\0\x0f", 2)},
      {KeyName::home, std::string("\0G", 2), std::string("\0G", 2)},  // G is 71
      {KeyName::up, std::string("\0H", 2), std::string("\0H", 2)},
      {KeyName::page_up, std::string("\0I", 2), std::string("\0I", 2)},
      {KeyName::left, std::string("\0K", 2), std::string("\0K", 2)},
      {KeyName::right, std::string("\0M", 2), std::string("\0M", 2)},
      {KeyName::end, std::string("\0O", 2), std::string("\0O", 2)},
      {KeyName::down, std::string("\0P", 2), std::string("\0P", 2)},
      {KeyName::page_down, std::string("\0Q", 2), std::string("\0Q", 2)},
      {KeyName::insert, std::string("\0R", 2), std::string("\0R", 2)},
      {KeyName::del, std::string("\0S", 2), std::string("\0S", 2)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(dos_key(c.key, false), c.plain) << static_cast<int>(c.key);
    EXPECT_EQ(dos_key(c.key, true), c.shifted) << static_cast<int>(c.key);
  }
}

TEST(KeyMapping, FunctionKeysAreScanCodes59To68And84To93WithShift) {
  const KeyName function_keys[] = {KeyName::f1, KeyName::f2, KeyName::f3, KeyName::f4,
                                   KeyName::f5, KeyName::f6, KeyName::f7, KeyName::f8,
                                   KeyName::f9, KeyName::f10};
  for (int n = 1; n <= 10; ++n) {
    const KeyName key = function_keys[n - 1];
    EXPECT_EQ(dos_key(key, false), std::string({'\0', static_cast<char>(58 + n)})) << n;
    EXPECT_EQ(dos_key(key, true), std::string({'\0', static_cast<char>(83 + n)})) << n;
  }
  EXPECT_EQ(dos_key(KeyName::f10, true), keys::shift_f(10));
}

// A character without a code comes as a key of its own, so that it can be
// refused rather than lost.
TEST(KeyMapping, TypedTextBecomesOneCodePage437KeyPerCharacterInOrder) {
  const std::string uncoded(uncoded_character_key);
  struct Case {
    std::string utf8;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"a", {"a"}},
      {"Hi!", {"H", "i", "!"}},
      {" ", {" "}},
      {"\xc3\xa9", {"\x82"}},  // é is 130
      {"\xc3\xb1", {"\xa4"}},  // ñ is 164
      {"\xc3\x9c"
       "b",
       {"\x9a", "b"}},                          // Ü is 154
      {"\xe2\x82\xac", {uncoded}},              // € has no code
      {"x\xe2\x82\xacy", {"x", uncoded, "y"}},  // and keeps its place between others
      {"2\xc2\xb0", {"2", "\xf8"}},             // the degree sign is 248
      {"\x01\x1f\r\t\x7f", {}},                 // control codes are dropped
      {"\xe2\x96\x91", {"\xb0"}},               // a shade block is 176
      {"\xce\xb1\xc3\x9f", {"\xe0", "\xe1"}},   // α and ß
      {"\xff", {uncoded}},                      // not UTF-8 at all
  };
  for (const Case& c : cases) EXPECT_EQ(keys_from_text(c.utf8), c.keys) << c.utf8;
}

// Alt+Enter leaves full screen at any time, except during a show that a
// password guards: it would show the desktop of an unattended sign.
TEST(KeyMapping, AltEnterSwitchesTheWindowModeExceptWhileAPasswordGuardsTheShow) {
  const std::pair<CloseRequest, bool> cases[] = {
      {CloseRequest::ends_program, true},
      {CloseRequest::acts_as_key, true},
      {CloseRequest::ignored, true},
      {CloseRequest::guards_show, false},
  };
  for (const auto& [behaviour, switches] : cases)
    EXPECT_EQ(window_mode_may_change(behaviour), switches) << static_cast<int>(behaviour);
}

}  // namespace
}  // namespace msgshow
