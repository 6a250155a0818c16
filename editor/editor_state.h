#pragma once

#include <array>
#include <optional>
#include <string>

#include "editor/format_vocabulary.h"
#include "messages/document.h"
#include "services/drawing/colours.h"

namespace msgshow {

// One flag for each setting of a line, by the setting's number
// (field::screen_colour to field::bottom).
struct SettingFlags {
  std::array<bool, format_field_bound> flags{};

  bool operator[](int setting) const { return flags[static_cast<size_t>(setting - 1)]; }
  void set(int setting) { flags[static_cast<size_t>(setting - 1)] = true; }
  void set_all() { flags.fill(true); }
  bool operator==(const SettingFlags&) const = default;
};

// The two kinds of marker line: PAUSE and CLEAR SCREEN.
enum class MarkerKind { pause, clear_screen };

// The answer to the save dialog's question whether to replace a message file.
enum class ReplaceAnswer { replace, keep };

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
  int current_line = 0;  // slot 7 to 1005
  // The settings to give every line when the master format screen is left.
  SettingFlags master_changed;
  Colour master_screen_colour = colours::black;
  Colour master_text_colour = colours::black;
  Justification master_justify = Justification::left;
  int master_speed = 0;  // 1 to 4, the delay factor of the line's drawing

  // Working copies of the current line and the text entry editor's state.
  Colour cur_text_colour = colours::black;
  Colour cur_screen_colour = colours::black;
  Justification cur_justify = Justification::left;
  bool cur_underline = false;
  LineSize cur_size = LineSize::normal;
  int text_length = 0;  // 33 on a marker line
  bool centre_mode = false;
  bool right_mode = false;
  // The marker line the current line becomes once the status lines are drawn.
  std::optional<MarkerKind> pending_marker;
  // The font the last F10 could not load; none when it loaded one.
  std::optional<int> font_not_loaded;
  bool pending_preview = false;
  std::string shown_name;

  // The PAUSE entry.
  std::string pause_digits;
  int entry_count = 0;  // also the save dialog's name length
  bool pause_leave_up = false;

  // The save dialog.
  std::string name_before_dialog;
  std::optional<ReplaceAnswer> replace_answer;

  // The recovery copy of unsaved changes.
  RecoveryKeeping recovery;
  // A copy could not be written, and none has been since: said once.
  bool recovery_copy_failing = false;
};

}  // namespace msgshow
