#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/keys.h"
#include "shell/program.h"

namespace msgshow {

// How the set-up screens tell keys apart: a two-character key by the code of
// its second character, any other key by the code of its first.
struct KeyCode {
  bool extended = false;
  int code = 0;
  static constexpr KeyCode plain(int code) { return {false, code}; }
  static constexpr KeyCode scan(int code) { return {true, code}; }
  friend constexpr bool operator==(const KeyCode&, const KeyCode&) = default;
};

KeyCode key_code(std::string_view key);

// F1 to F10, and the plain keys the set-up screens take.
constexpr KeyCode function_key(int n) {
  return KeyCode::scan(scan::f1 + n - 1);
}
inline constexpr KeyCode backspace_key = KeyCode::plain(8);
inline constexpr KeyCode enter_key = KeyCode::plain(13);
inline constexpr KeyCode escape_key = KeyCode::plain(27);
inline constexpr KeyCode space_key = KeyCode::plain(32);

// One line of a screen's key table.
template <class Action>
struct KeyBinding {
  KeyCode key;
  Action action;
};

// The binding of the pressed key, or nullptr when the table has none.
template <class Action>
const KeyBinding<Action>* find_binding(std::span<const KeyBinding<Action>> table,
                                       std::string_view pressed) {
  const KeyCode code = key_code(pressed);
  for (const auto& binding : table)
    if (binding.key == code) return &binding;
  return nullptr;
}

// The key waiting in the keyboard buffer, taken; nothing when none waits.
std::optional<std::string> take_waiting_key(Platform& platform);

using StepAction = void (*)(Program&);
using StepKey = KeyBinding<StepAction>;

// Reads keys until an action leaves the screen: a key of the table runs its
// action, every other key is dropped.
[[noreturn]] void run_step_keys(Program& program, std::span<const StepKey> table);

// The action of Esc on every set-up screen.
[[noreturn]] void leave_to_main_menu(Program& program);

}  // namespace msgshow
