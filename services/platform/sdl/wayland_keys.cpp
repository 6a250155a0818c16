/*
 * Translates XKB key symbols into DOS keys and window actions. The Alt combinations are tested
 * before the table, which also holds Enter and F4 and would otherwise claim them.
 */
#include "services/platform/sdl/wayland_keys.h"

#include <xkbcommon/xkbcommon-keysyms.h>

#include <array>
#include <utility>

#include "services/platform/key_names.h"

namespace msgshow::sdl {
namespace {

// The count must keep up with the entries: too small does not compile, too large adds zeroed pairs
// at the end. Shift+Tab usually arrives as ISO_Left_Tab, so both symbols map to tab and the shift
// flag tells them apart.
constexpr std::array<std::pair<uint32_t, KeyName>, 36> named_keys = {{
    {XKB_KEY_Return, KeyName::enter},
    {XKB_KEY_KP_Enter, KeyName::enter},
    {XKB_KEY_Escape, KeyName::escape},
    {XKB_KEY_BackSpace, KeyName::backspace},
    {XKB_KEY_Tab, KeyName::tab},
    {XKB_KEY_ISO_Left_Tab, KeyName::tab},
    {XKB_KEY_F1, KeyName::f1},
    {XKB_KEY_F2, KeyName::f2},
    {XKB_KEY_F3, KeyName::f3},
    {XKB_KEY_F4, KeyName::f4},
    {XKB_KEY_F5, KeyName::f5},
    {XKB_KEY_F6, KeyName::f6},
    {XKB_KEY_F7, KeyName::f7},
    {XKB_KEY_F8, KeyName::f8},
    {XKB_KEY_F9, KeyName::f9},
    {XKB_KEY_F10, KeyName::f10},
    {XKB_KEY_Home, KeyName::home},
    {XKB_KEY_Up, KeyName::up},
    {XKB_KEY_Page_Up, KeyName::page_up},
    {XKB_KEY_Left, KeyName::left},
    {XKB_KEY_Right, KeyName::right},
    {XKB_KEY_End, KeyName::end},
    {XKB_KEY_Down, KeyName::down},
    {XKB_KEY_Page_Down, KeyName::page_down},
    {XKB_KEY_Insert, KeyName::insert},
    {XKB_KEY_Delete, KeyName::del},
    // The keypad with Num Lock off.
    {XKB_KEY_KP_Home, KeyName::home},
    {XKB_KEY_KP_Up, KeyName::up},
    {XKB_KEY_KP_Page_Up, KeyName::page_up},
    {XKB_KEY_KP_Left, KeyName::left},
    {XKB_KEY_KP_Right, KeyName::right},
    {XKB_KEY_KP_End, KeyName::end},
    {XKB_KEY_KP_Down, KeyName::down},
    {XKB_KEY_KP_Page_Down, KeyName::page_down},
    {XKB_KEY_KP_Insert, KeyName::insert},
    {XKB_KEY_KP_Delete, KeyName::del},
}};

}  // namespace

KeyPress translate_xkb_press(const XkbPress& press) {
  const bool enter = press.keysym == XKB_KEY_Return || press.keysym == XKB_KEY_KP_Enter;
  if (press.alt && enter) {
    // A held key would otherwise flip the window back and forth; the repeat is swallowed rather
    // than passed on as Enter.
    if (press.repeat) return {};
    return {KeyPress::Kind::toggle_fullscreen, {}};
  }
  if (press.alt && press.keysym == XKB_KEY_F4) {
    if (press.repeat) return {};
    return {KeyPress::Kind::close_request, {}};
  }
  // Alt is not handed to dos_key, so Alt+F1 gives the same as F1. A symbol without an entry, such
  // as F11, falls through to the empty press.
  for (auto [keysym, name] : named_keys) {
    if (press.keysym == keysym) return {KeyPress::Kind::key, dos_key(name, press.shift)};
  }
  return {};
}

}  // namespace msgshow::sdl
