#include <algorithm>

#include "editor/editor_start.h"
#include "editor/format_vocabulary.h"
#include "shell/configuration.h"
#include "shell/disk_guard.h"
#include "shell/screens.h"
#include "show/font.h"

namespace msgshow {

// A new message: the configured master format, clamped into its ranges so that
// every name table has an entry, and the configured font (HELV when outside 1
// to 4), then the master format screen, which gives them to every line when it
// is left.
void create_message(Program& program) {
  program.state.editor.editing_existing = false;
  paint_editor_art(program);
  begin_editing(program);
  const MasterDefaults defaults =
      with_disk_guard(program, [&] { return read_master_defaults(program.files); });
  Document& document = program.state.document;
  FormatRecord& master = document.line_format[master_slot];
  master[field::justify] = justify_value(defaults.justify);
  master[field::screen_colour] = defaults.screen_colour;
  master[field::text_colour] = defaults.text_colour;
  master[field::speed] = static_cast<int16_t>(std::clamp(defaults.speed, first_speed, last_speed));
  document.master_font = static_cast<int16_t>(font_in_use(defaults.font));

  take_master_working_copies(program);

  with_disk_guard(program,
                  [&] { load_font(program.files, document.master_font, program.state.font); });
  hand_over(show_master_format);
}

}  // namespace msgshow
