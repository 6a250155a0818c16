#pragma once

#include <optional>
#include <ranges>
#include <string>
#include <string_view>

#include "services/keys.h"
#include "services/platform/platform.h"

namespace msgshow {

// How screens tell keys apart: a two-character key by the code of its second
// character (its scan code), any other key by the code of its first.
struct KeyCode {
  bool extended = false;
  int code = 0;
  static constexpr KeyCode plain(int code) { return {false, code}; }
  static constexpr KeyCode scan(int code) { return {true, code}; }
  friend constexpr bool operator==(const KeyCode&, const KeyCode&) = default;
};

KeyCode key_code(std::string_view key);

// F1 to F10, and Shift+F1 to Shift+F10 (Shift+F5 to Shift+F10 are 88 to 93).
constexpr KeyCode function_key(int n) {
  return KeyCode::scan(scan::f1 + n - 1);
}
constexpr KeyCode shift_function_key(int n) {
  return KeyCode::scan(scan::shift_f1 + n - 1);
}

inline constexpr KeyCode backspace_key = KeyCode::plain(8);
inline constexpr KeyCode enter_key = KeyCode::plain(13);
inline constexpr KeyCode escape_key = KeyCode::plain(27);
inline constexpr KeyCode space_key = KeyCode::plain(32);
inline constexpr KeyCode home_key = KeyCode::scan(scan::home);
inline constexpr KeyCode up_key = KeyCode::scan(scan::up);
inline constexpr KeyCode page_up_key = KeyCode::scan(scan::page_up);
inline constexpr KeyCode left_key = KeyCode::scan(scan::left);
inline constexpr KeyCode right_key = KeyCode::scan(scan::right);
inline constexpr KeyCode end_key = KeyCode::scan(scan::end);
inline constexpr KeyCode down_key = KeyCode::scan(scan::down);
inline constexpr KeyCode page_down_key = KeyCode::scan(scan::page_down);
inline constexpr KeyCode insert_key = KeyCode::scan(scan::insert);
inline constexpr KeyCode delete_key = KeyCode::scan(scan::del);

// One line of a screen's key table.
template <class Action>
struct KeyBinding {
  KeyCode key;
  Action action;
};

// The binding of the pressed key in a table of KeyBindings, or nullptr when
// the table has none.
template <std::ranges::range Table>
const std::ranges::range_value_t<Table>* find_binding(const Table& table,
                                                      std::string_view pressed) {
  const KeyCode code = key_code(pressed);
  for (const auto& binding : table)
    if (binding.key == code) return &binding;
  return nullptr;
}

// The action the table binds to the pressed key, or `otherwise` for any other
// key: how every screen runs its table.
template <std::ranges::range Table>
auto action_for(const Table& table, std::string_view pressed,
                decltype(std::ranges::range_value_t<Table>::action) otherwise) {
  const auto* binding = find_binding(table, pressed);
  return binding ? binding->action : otherwise;
}

// The key waiting in the keyboard buffer, taken; nothing when none waits.
std::optional<std::string> take_waiting_key(Platform& platform);

}  // namespace msgshow
