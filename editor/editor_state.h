#pragma once

#include <string>

namespace msgshow {

// The hand-over between the change-message browser and the editor.
struct EditorState {
  std::string message_name;
  int editing_existing = 0;
  int change_handover = 0;
};

}  // namespace msgshow
