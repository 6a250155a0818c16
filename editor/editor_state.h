#pragma once

#include <array>
#include <optional>
#include <string>

namespace msgshow {

// How the editor's recovery copy stands against the document.
struct RecoveryKeeping {
  bool keeping = false;       // once the editor has taken the document as it came
  std::string saved_bytes;    // the message file bytes as last saved, loaded or created
  bool copy_written = false;  // while the recovery copy holds copy_bytes
  std::string copy_bytes;     // the message file bytes the copy holds
  // Monotonic seconds when the copy was first seen behind; none while it is not.
  std::optional<double> behind_since;
};

// What the editor keeps while it runs.
struct EditorState {
  // The message being edited.
  std::string message_name;       // bare name; empty for a new message until saved
  bool editing_existing = false;  // the message came from the browser

  // Editor start and the master format screen.
  int current_line = 0;                  // slot 7 to 1005
  std::array<int, 17> master_changed{};  // flags 1 to 16; 0 unused
  int master_screen_colour = 0;
  int master_text_colour = 0;
  int master_justify = 0;
  int master_speed = 0;

  // Working copies of the current line and the text entry editor's state.
  int cur_text_colour = 0;
  int cur_screen_colour = 0;
  int cur_justify = 0;
  int cur_underline = 0;
  int cur_size = 0;
  int text_length = 0;  // 33 on a marker line
  int centre_mode = 0;
  int right_mode = 0;
  int pending_marker = 0;   // 1 PAUSE, 2 CLEAR SCREEN
  int font_not_loaded = 0;  // the font the last F10 could not load; 0 when it loaded one
  int pending_preview = 0;
  std::string shown_name;

  // The PAUSE entry.
  std::string pause_digits;
  int entry_count = 0;  // also the save dialog's name length
  int pause_leave_up = 0;

  // The save dialog.
  std::string name_before_dialog;
  int replace_answer = 0;  // 1 replace, 2 keep

  // The recovery copy of unsaved changes.
  RecoveryKeeping recovery;
  // A copy could not be written, and none has been since: said once.
  bool recovery_copy_failing = false;
};

}  // namespace msgshow
