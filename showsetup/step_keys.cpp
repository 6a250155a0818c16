#include "showsetup/step_keys.h"

#include "services/text_helpers.h"
#include "shell/startup.h"

namespace msgshow {

KeyCode key_code(std::string_view key) {
  if (key.size() >= 2) return KeyCode::scan(char_code_at(key, 2));
  return KeyCode::plain(first_char_code(key));
}

std::optional<std::string> take_waiting_key(Platform& platform) {
  if (!platform.key_waiting()) return std::nullopt;
  return platform.read_key();
}

void run_step_keys(Program& program, std::span<const StepKey> table) {
  for (;;) {
    const std::string key = program.platform.wait_key();
    if (const StepKey* binding = find_binding(table, key)) binding->action(program);
  }
}

void leave_to_main_menu(Program& program) {
  (void)program;
  hand_over(enter_main_menu);
}

}  // namespace msgshow
