#include "editor/recovery_copy.h"

#include <algorithm>
#include <iostream>
#include <string>

#include "editor/editor_screen.h"
#include "messages/message_file.h"
#include "messages/recovery_file.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

// A change reaches the copy this long after the copy was first seen without
// it; changes made meanwhile go with it.
constexpr double copy_delay_seconds = 2.0;

// True when the copy is not what the document asks for: a copy of changes
// that are not saved, none when everything is.
bool copy_behind(const RecoveryKeeping& keeping, const std::string& bytes) {
  if (bytes == keeping.saved_bytes) return keeping.copy_written;
  return !keeping.copy_written || keeping.copy_bytes != bytes;
}

// A copy that cannot be written (a full disk) is said once: on stderr, and in
// the editor's notice row when its screen is up. Only a copy written again
// takes the notice away, so that a later failure is said again.
void follow_copy_failure(Program& program, const std::optional<std::string>& failure,
                         bool on_screen) {
  EditorState& editor = program.state.editor;
  const bool was_failing = editor.recovery_copy_failing;
  if (failure) {
    if (!was_failing) {
      std::cerr << "msgshow: " << *failure
                << " (the recovery copy: unsaved changes are not kept safe until it can be "
                   "written)\n";
    }
    editor.recovery_copy_failing = true;
  } else if (editor.recovery.copy_written) {
    editor.recovery_copy_failing = false;
  }
  if (on_screen && editor.recovery_copy_failing != was_failing) draw_recovery_copy_notice(program);
}

// Writes the copy of the unsaved document, or removes the copy when nothing
// is unsaved. A failure leaves the copy behind, for a later try; gives why a
// copy could not be written (a copy that cannot be removed is only retried).
std::optional<std::string> bring_copy_in_line(Program& program, const std::string& bytes) {
  EditorState& editor = program.state.editor;
  RecoveryKeeping& keeping = editor.recovery;
  const bool removing = bytes == keeping.saved_bytes;
  try {
    if (removing) {
      remove_recovery_file(program.files);
      keeping.copy_written = false;
      keeping.copy_bytes.clear();
      return std::nullopt;
    }
    const std::string_view name = trim_blanks(editor.message_name);
    const int line = std::clamp(editor.current_line, first_line_slot, last_line_slot);
    write_recovery_file(program.files, encode_recovery_file(is_valid_message_name(name) ? name : "",
                                                            editor.editing_existing, line, bytes));
    keeping.copy_written = true;
    keeping.copy_bytes = bytes;
  } catch (const DiskError& failure) {
    // The editor goes on; the copy is tried again.
    if (!removing) return failure.message;
  }
  return std::nullopt;
}

}  // namespace

std::optional<double> keep_recovery_copy(Program& program) {
  RecoveryKeeping& keeping = program.state.editor.recovery;
  std::string bytes = encode_message_file(program.state.document);
  if (!keeping.keeping) {
    keeping = {};
    keeping.keeping = true;
    keeping.saved_bytes = std::move(bytes);
    return std::nullopt;
  }
  if (!copy_behind(keeping, bytes)) {
    keeping.behind_since.reset();
    return std::nullopt;
  }
  const double now = program.platform.monotonic_seconds();
  if (!keeping.behind_since) keeping.behind_since = now;
  const double waited = now - *keeping.behind_since;
  if (waited < copy_delay_seconds) return copy_delay_seconds - waited;
  follow_copy_failure(program, bring_copy_in_line(program, bytes), true);
  if (!copy_behind(keeping, bytes)) {
    keeping.behind_since.reset();
    return std::nullopt;
  }
  keeping.behind_since = now;
  return copy_delay_seconds;
}

void keep_unsaved_work(Program& program) {
  RecoveryKeeping& keeping = program.state.editor.recovery;
  if (!keeping.keeping) return;
  const std::string bytes = encode_message_file(program.state.document);
  if (copy_behind(keeping, bytes))
    follow_copy_failure(program, bring_copy_in_line(program, bytes), false);
}

void note_message_saved(Program& program) {
  RecoveryKeeping& keeping = program.state.editor.recovery;
  keeping.keeping = true;
  keeping.saved_bytes = encode_message_file(program.state.document);
  keeping.behind_since.reset();
  bring_copy_in_line(program, keeping.saved_bytes);
}

void forget_recovery_copy(Program& program) {
  try {
    remove_recovery_file(program.files);
  } catch (const DiskError&) {
    // Left in the folder, it is offered at the next start.
  }
  program.state.editor.recovery = {};
}

void take_recovered_message(Program& program) {
  RecoveryKeeping& keeping = program.state.editor.recovery;
  keeping = {};
  keeping.keeping = true;
  keeping.copy_written = true;
  keeping.copy_bytes = encode_message_file(program.state.document);
}

}  // namespace msgshow
