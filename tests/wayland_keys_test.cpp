#include "services/platform/sdl/wayland_keys.h"

#include <gtest/gtest.h>
#include <xkbcommon/xkbcommon-keysyms.h>

#include <string>

#include "services/platform/key_names.h"

namespace msgshow::sdl {
namespace {

using Kind = KeyPress::Kind;

TEST(WaylandKeys, KeysOfAWaylandKeyboardGiveTheSameKeysAsSdls) {
  struct Case {
    XkbPress press;
    Kind kind;
    std::string key;
  };
  const Case cases[] = {
      {{XKB_KEY_Return}, Kind::key, dos_key(KeyName::enter, false)},
      {{XKB_KEY_KP_Enter}, Kind::key, dos_key(KeyName::enter, false)},
      {{XKB_KEY_Escape}, Kind::key, dos_key(KeyName::escape, false)},
      {{XKB_KEY_F10}, Kind::key, dos_key(KeyName::f10, false)},
      {{XKB_KEY_F9, true}, Kind::key, dos_key(KeyName::f9, true)},  // Shift+F9
      {{XKB_KEY_ISO_Left_Tab, true}, Kind::key, dos_key(KeyName::tab, true)},
      {{XKB_KEY_Down}, Kind::key, dos_key(KeyName::down, false)},
      // The keypad without Num Lock moves; with it, its digits are typed text.
      {{XKB_KEY_KP_Up}, Kind::key, dos_key(KeyName::up, false)},
      {{XKB_KEY_KP_Delete}, Kind::key, dos_key(KeyName::del, false)},
      {{XKB_KEY_KP_8}, Kind::none, ""},
      // Letters and digits arrive as typed text.
      {{XKB_KEY_a}, Kind::none, ""},
      {{XKB_KEY_A, true}, Kind::none, ""},
      // Alt+Enter and Alt+F4 act on the window, once however long they are held.
      {{XKB_KEY_Return, false, true}, Kind::toggle_fullscreen, ""},
      {{XKB_KEY_KP_Enter, false, true}, Kind::toggle_fullscreen, ""},
      {{XKB_KEY_F4, false, true}, Kind::close_request, ""},
      {{XKB_KEY_Return, false, true, true}, Kind::none, ""},
      {{XKB_KEY_F4, false, true, true}, Kind::none, ""},
      {{XKB_KEY_F4}, Kind::key, dos_key(KeyName::f4, false)},
  };
  for (const Case& c : cases) {
    const KeyPress press = translate_xkb_press(c.press);
    EXPECT_EQ(press.kind, c.kind) << std::hex << c.press.keysym;
    EXPECT_EQ(press.key, c.key) << std::hex << c.press.keysym;
  }
}

}  // namespace
}  // namespace msgshow::sdl
