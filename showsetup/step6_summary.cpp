// Step 6: the summary of the options, where a show starts, where every show
// comes back to, and where the set-up is saved as the QuickShow or under a name.

#include <array>
#include <string>

#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/drawing/text_pieces.h"
#include "services/files/files.h"
#include "services/text/text_helpers.h"
#include "shell/disk_guard.h"
#include "shell/screens.h"
#include "showsetup/effect_names.h"
#include "showsetup/saved_notice.h"
#include "showsetup/show_file.h"
#include "showsetup/show_name_dialog.h"
#include "showsetup/step_keys.h"
#include "showsetup/step_pictures.h"

namespace msgshow {

namespace {

constexpr Colour value_colour = colours::yellow;
constexpr Colour text_colour = colours::white;
constexpr Colour note_colour = colours::light_cyan;
constexpr Cell count_cell{19, 42};
constexpr Cell order_cell{21, 43};
constexpr Cell length_cell{23, 43};
constexpr Cell pause_cell{25, 42};
constexpr Cell effect_cell{27, 43};

// F9's line, on the last row: under the notice that saving shows on row 29,
// clear of the values and their labels.
constexpr Cell named_save_cell{30, 17};
constexpr std::string_view named_save_key = "F9       ";
constexpr std::string_view named_save_text = " save under a name (NAME.SHW), for a schedule";

// A length that was never chosen shows nothing.
void draw_length(Screen& screen, const ShowSettings& show) {
  // The mode is an optional and is dereferenced just below, so an unset one has to leave here.
  if (!show.show_length_mode) return;
  switch (*show.show_length_mode) {
    case ShowLength::continuous:
      draw_pieces(screen, length_cell.row, length_cell.column, {{"CONTINUOUS", text_colour}});
      break;
    case ShowLength::timed:
      draw_pieces(screen, length_cell.row, length_cell.column,
                  {{"TIMED:", text_colour},
                   {number_text(show.show_hours), value_colour},
                   {" Hour(s),", text_colour},
                   {number_text(show.show_minutes), value_colour},
                   {" Minute(s).", text_colour}});
      break;
    case ShowLength::counted:
      draw_pieces(screen, length_cell.row, length_cell.column,
                  {{"COUNTED:", text_colour},
                   {number_text(show.show_count_times), value_colour},
                   {" Times.", text_colour}});
      break;
  }
}

void draw_summary(Program& program) {
  const ShowSettings& show = program.state.show;
  Screen& screen = program.screen;
  draw_pieces(screen, count_cell.row, count_cell.column,
              {{number_text(static_cast<int>(show.show_names.size())), value_colour}});
  // Any order other than random is shown as alphabetical.
  draw_pieces(screen, order_cell.row, order_cell.column,
              {{show.show_order == ShowOrder::random ? "RANDOM" : "ALPHABETICAL", text_colour}});
  draw_length(screen, show);
  draw_pieces(screen, pause_cell.row, pause_cell.column,
              {{number_text(show.interval_minutes), value_colour},
               {" Minutes(s),", text_colour},
               {number_text(show.interval_seconds), value_colour},
               {" Second(s).", text_colour}});
  const IntervalEffect effect = show.interval_effect;
  // An effect with an empty name leaves its row blank, and its note is then left out as well.
  if (!effect_name(effect).empty()) {
    draw_pieces(screen, effect_cell.row, effect_cell.column,
                {{effect_name(effect), text_colour}, {effect_note(effect), note_colour}});
  }
}

void run_the_show(Program& program) {
  start_show(program);
}

// Goes back over the step that was really shown. With a pause of 0:00 enter_show_effect hands
// straight over to the summary, so going back to it would land here again; the pause step is
// entered instead. The second hand_over is reached just when there is a pause, because the first
// does not return.
void back_from_summary(Program& program) {
  const ShowSettings& show = program.state.show;
  if (show.interval_minutes == 0 && show.interval_seconds == 0) hand_over(enter_show_pause);
  hand_over(enter_show_effect);
}

// Encodes the settings as they stand at the key press and writes them inside the disk guard. The
// notice comes after the guarded write, and the function then returns to the key loop, so the
// summary stays open.
void save_quick_show(Program& program) {
  with_disk_guard(program, [&] {
    write_file(program.files, show_file_name, encode_show_file(program.state.show));
  });
  announce_saved_show(program, " QuickShow ");
}

constexpr std::array<StepKey, 5> summary_keys{{
    {enter_key, run_the_show},
    {backspace_key, back_from_summary},
    {function_key(10), save_quick_show},
    {function_key(9), save_named_show},
    {escape_key, leave_to_main_menu},
}};

}  // namespace

void enter_show_summary(Program& program) {
  // Every show comes back here: from now on it is over, so nothing on the
  // set-up screens counts as a locked show any more.
  program.state.show.show_running = false;
  // The document is shared program state, so its texts and formats are emptied on entry, and lines
  // left from before do not stay behind the summary.
  program.state.document.line_text.clear();
  program.state.document.line_format.clear();
  clear_screen(program.screen);
  // The pictures are drawn without the black fill of show_step_pictures, since the whole screen
  // has just been cleared. They go on by exclusive-or, so they have to come before the values:
  // drawn later, they would invert pixels of any text they cover.
  draw_step_pictures(program, picture_lists[6], 4);
  draw_summary(program);
  draw_pieces(program.screen, named_save_cell.row, named_save_cell.column,
              {{named_save_key, value_colour}, {named_save_text, text_colour}});
  run_step_keys(program, summary_keys);
}

// Sets the running state that run_show starts from. Everything is stored before hand_over, which
// does not return. The index is emptied, so a second show does not go on from the message where
// the last one stopped.
void start_show(Program& program) {
  ShowSettings& show = program.state.show;
  show.show_current_index.reset();
  // Stays true until enter_show_summary clears it.
  show.show_running = true;
  // A monotonic time counts from an arbitrary point: it serves to measure how long the show has
  // run, is no time of day, and does not jump when the system clock is set.
  show.show_start_time = program.platform.monotonic_seconds();
  hand_over(run_show);
}

}  // namespace msgshow
