/*
 * Sorts SDL key presses into window actions, DOS keys and presses that yield nothing. The Alt
 * shortcuts are tested first, then the key is looked up by name and dos_key turns that name into
 * the string to queue.
 */
#include "services/platform/sdl/sdl_keyboard.h"

#include <array>
#include <optional>
#include <utility>

#include "services/platform/key_names.h"

namespace msgshow::sdl {
namespace {

// The size must equal the number of entries: a spare zeroed pair would match keycode 0,
// SDLK_UNKNOWN.
constexpr std::array<std::pair<SDL_Keycode, KeyName>, 25> named_keys = {{
    {SDLK_RETURN, KeyName::enter},
    {SDLK_KP_ENTER, KeyName::enter},
    {SDLK_ESCAPE, KeyName::escape},
    {SDLK_BACKSPACE, KeyName::backspace},
    {SDLK_TAB, KeyName::tab},
    {SDLK_F1, KeyName::f1},
    {SDLK_F2, KeyName::f2},
    {SDLK_F3, KeyName::f3},
    {SDLK_F4, KeyName::f4},
    {SDLK_F5, KeyName::f5},
    {SDLK_F6, KeyName::f6},
    {SDLK_F7, KeyName::f7},
    {SDLK_F8, KeyName::f8},
    {SDLK_F9, KeyName::f9},
    {SDLK_F10, KeyName::f10},
    {SDLK_HOME, KeyName::home},
    {SDLK_UP, KeyName::up},
    {SDLK_PAGEUP, KeyName::page_up},
    {SDLK_LEFT, KeyName::left},
    {SDLK_RIGHT, KeyName::right},
    {SDLK_END, KeyName::end},
    {SDLK_DOWN, KeyName::down},
    {SDLK_PAGEDOWN, KeyName::page_down},
    {SDLK_INSERT, KeyName::insert},
    {SDLK_DELETE, KeyName::del},
}};

// The keypad's second meanings, used while Num Lock is off (with it on, the
// digits and the point arrive as typed text).
constexpr std::array<std::pair<SDL_Scancode, KeyName>, 10> keypad_keys = {{
    {SDL_SCANCODE_KP_7, KeyName::home},
    {SDL_SCANCODE_KP_8, KeyName::up},
    {SDL_SCANCODE_KP_9, KeyName::page_up},
    {SDL_SCANCODE_KP_4, KeyName::left},
    {SDL_SCANCODE_KP_6, KeyName::right},
    {SDL_SCANCODE_KP_1, KeyName::end},
    {SDL_SCANCODE_KP_2, KeyName::down},
    {SDL_SCANCODE_KP_3, KeyName::page_down},
    {SDL_SCANCODE_KP_0, KeyName::insert},
    {SDL_SCANCODE_KP_PERIOD, KeyName::del},
}};

std::optional<KeyName> key_name(const SDL_Keysym& keysym) {
  // Matched by scancode, since SDL's keycode for keypad 7 is the same whether Num Lock is on or
  // off.
  for (auto [scancode, name] : keypad_keys) {
    if (keysym.scancode == scancode) {
      // Naming the key here would queue Home as well as the typed "7".
      if (keysym.mod & KMOD_NUM) return std::nullopt;
      return name;
    }
  }
  for (auto [keycode, name] : named_keys) {
    if (keysym.sym == keycode) return name;
  }
  return std::nullopt;
}

}  // namespace

KeyPress translate_key_press(const SDL_KeyboardEvent& event) {
  const SDL_Keysym& keysym = event.keysym;
  const bool alt = keysym.mod & KMOD_ALT;
  const bool enter = keysym.sym == SDLK_RETURN || keysym.sym == SDLK_KP_ENTER;
  if (alt && enter) {
    // Held keys repeat; the repeats are swallowed here, or the window would flip back and forth or
    // Enter would be queued.
    if (event.repeat) return {};
    return {KeyPress::Kind::toggle_fullscreen, {}};
  }
  // Comes before the lookup, which would find plain F4.
  if (alt && keysym.sym == SDLK_F4) {
    if (event.repeat) return {};
    return {KeyPress::Kind::close_request, {}};
  }
  const std::optional<KeyName> name = key_name(keysym);
  if (!name) return {};
  // Only Shift is passed on, so Ctrl+F1 gives the same string as F1.
  return {KeyPress::Kind::key, dos_key(*name, keysym.mod & KMOD_SHIFT)};
}

}  // namespace msgshow::sdl
