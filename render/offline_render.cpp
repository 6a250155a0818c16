/*
 * Loads a message or a show into a Program and draws it with the show's own code, leaving the
 * picture in program.screen. A message and its font have to be in program.state before it is
 * drawn. Both loaders turn what goes wrong into a DiskError that names the file asked for, and
 * show settings are overridden here so that a pass comes to an end.
 */
#include "render/offline_render.h"

#include <algorithm>
#include <string>

#include "messages/marker_lines.h"
#include "messages/message_file.h"
#include "services/drawing/drawing.h"
#include "services/files/files.h"
#include "services/keys.h"
#include "services/platform/headless/headless_platform.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "shell/screens.h"
#include "show/font.h"
#include "show/renderer.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

void read_and_load_font(Program& program, std::string_view name) {
  read_message_file(program.files, name, program.state.document);
  load_font(program.files, program.state.document.master_font, program.state.font);
}

// The slots that end a message without adding to its picture: CLEAR SCREEN and
// PAUSE markers, and empty lines.
bool adds_nothing(const Document& document, int slot) {
  const size_t s = static_cast<size_t>(slot);
  switch (slot_kind(document.line_format[s])) {
    case SlotKind::clear_marker:
    case SlotKind::pause_marker:
      return true;
    case SlotKind::text_line:
      return is_empty_line(document.line_text[s]);
    default:
      return false;
  }
}

// The last slot drawn before the CLEAR SCREEN markers that end the message
// (among the markers and empty lines after its last line), or the message's
// last slot when none ends it.
int last_slot_before_final_clear(const Document& document) {
  const int last = std::min<int>(document.message_last_index, last_line_slot);
  int cut = last;
  // Walks back over markers and empty lines until a slot adds to the picture. With HELLO, CLEAR,
  // PAUSE, CLEAR in four slots, the cut moves from the fourth to the third and then to the first,
  // so the earliest CLEAR of the ending decides.
  for (int slot = last; slot >= first_line_slot && adds_nothing(document, slot); --slot)
    if (slot_kind(document.line_format[static_cast<size_t>(slot)]) == SlotKind::clear_marker)
      cut = slot - 1;
  return cut;
}

}  // namespace

void load_message_to_render(Program& program, std::string_view file_name) {
  if (!is_message_file_name(file_name))
    throw DiskError{std::string(file_name) + ": not a message file name (NAME.M32)"};
  // The name check has to come first: this subtraction relies on the extension being there.
  const std::string_view stem =
      file_name.substr(0, file_name.size() - message_file_extension.size());
  try {
    read_and_load_font(program, stem);
  } catch (const DiskError& failure) {
    // A message that already names the file passes unchanged, so the name is not printed twice.
    if (failure.message.find(file_name) != std::string::npos) throw;
    throw DiskError{std::string(file_name) + ": " + failure.message};
  }
}

void render_message(Program& program) {
  set_graphics_mode(program.screen);
  program.state.show.show_running = true;
  draw_message(program);
}

void render_message_picture(Program& program) {
  Document& document = program.state.document;
  // This changes the loaded document itself: the slots cut off stay cut off for whatever uses it
  // later.
  document.message_last_index = static_cast<int16_t>(last_slot_before_final_clear(document));
  render_message(program);
}

void load_show_to_render(Program& program, std::string_view file_name) {
  ShowSettings& show = program.state.show;
  const std::string bytes = read_show_file(program.files, file_name);
  try {
    decode_show_file(bytes, show);
  } catch (const DiskError& failure) {
    throw DiskError{std::string(file_name) + ": not a show file: " + failure.message};
  }
  // Each message is read over the one before, in the same document and font. Only the failures
  // matter here, and the document is emptied afterwards.
  for (const std::string& name : show.show_names) {
    try {
      read_and_load_font(program, name);
    } catch (const DiskError& failure) {
      throw DiskError{std::string(file_name) + ": message " + name + ": " + failure.message};
    }
  }
  clear_document(program.state.document);
}

void render_show_pass(Program& program, double effect_seconds) {
  ShowSettings& show = program.state.show;
  show.effect_seconds_cap = effect_seconds;
  show.show_order = ShowOrder::alphabetical;
  show.show_length_mode = ShowLength::counted;
  // One message counted for each name makes the counted show last a single pass.
  show.show_count_times = static_cast<int>(show.show_names.size());
  set_graphics_mode(program.screen);
  seed_random(program.random, program.platform.time_of_day());
  // Follows the show's hand-overs until it comes back to its summary.
  Entry entry = &start_show;
  // Entries pass control on by throwing HandOver, so each one has unwound before the next is
  // called. The pass ends when an entry returns or the summary is next.
  for (;;) {
    try {
      entry(program);
      return;
    } catch (const HandOver& next) {
      if (next.next == &enter_show_summary) return;
      entry = next.next;
    } catch (const ScriptFinished&) {
      // Only the disk-error box waits for a key.
      throw DiskError{"a message of the show failed while it was drawn"};
    }
  }
}

}  // namespace msgshow
