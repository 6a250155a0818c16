/*
 * Saves the current show under a name the user types, then confirms it on the screen. The shared
 * name dialog does the asking, steered by the texts and the hook given here, and the show file
 * encoder supplies the bytes.
 */
#include "showsetup/show_name_dialog.h"

#include <optional>
#include <string>

#include "services/drawing/image.h"
#include "services/files/files.h"
#include "services/text/name_rules.h"
#include "shell/disk_guard.h"
#include "shell/name_dialog.h"
#include "showsetup/saved_notice.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

constexpr NameDialogTexts show_texts{
    {7, 56},
    " SAVE SHOW ",
    {"Enter a name for this show.  The name ", "must contain at least 1, but no more  ",
     "than 8 characters.  You can use any   ", "number or letter on the keyboard, as  ",
     "well as the symbols (-), (_), (!),    ", "(@), (#) and (&).  The show is kept as",
     "NAME.SHW, for --quickshow NAME and for", "a schedule.  Press Escape not to save."},
    {18, 55},
    " SHOW TITLE ",
    "A Show By That Name Already Exists.",
    "  Replace The Show? ",
    " SAVING SHOW ",
};

// The file layer matches names in any case, so an existing lunch.shw is LUNCH's.
bool named_show_exists(Program& program, std::string_view name) {
  return file_exists(program.files, named_show_file_name(name));
}

constexpr NameDialogHooks show_hooks{named_show_exists};

}  // namespace

void save_named_show(Program& program) {
  Screen& screen = program.screen;
  // Taken before the dialog is drawn; each way out below restores it.
  SavedArea saved(screen, name_dialog_area);
  draw_name_dialog(screen, show_texts);
  const std::optional<std::string> name = take_name(program, show_texts, show_hooks, "");
  if (!name) return saved.restore();
  draw_saving_line(screen, show_texts, *name);
  try {
    write_file(program.files, named_show_file_name(*name), encode_show_file(program.state.show));
  } catch (const DiskError& failure) {
    // The dialog is still on the screen while the error box shows, and is removed afterwards.
    show_disk_error_box(program, failure.notice);
    return saved.restore();
  }
  saved.restore();
  // The blanks around the name count towards the notice's width: 8 characters give 10, plus 19 for
  // the saved text, 29 in all, within the 31 columns the notice blanks again.
  announce_saved_show(program, " " + *name + " ");
}

}  // namespace msgshow
