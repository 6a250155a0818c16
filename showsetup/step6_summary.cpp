// Step 6: the summary of the options, where a show starts, where every show
// comes back to, and where the set-up is saved as the QuickShow.

#include <array>
#include <string>

#include "services/delay.h"
#include "services/drawing.h"
#include "services/files.h"
#include "services/text_helpers.h"
#include "services/text_pieces.h"
#include "shell/disk_guard.h"
#include "shell/screens.h"
#include "showsetup/show_file.h"
#include "showsetup/step_keys.h"
#include "showsetup/step_pictures.h"

namespace msgshow {

namespace {

constexpr int value_colour = 14;
constexpr int text_colour = 15;
constexpr int note_colour = 11;
constexpr Cell count_cell{19, 42};
constexpr Cell order_cell{21, 43};
constexpr Cell length_cell{23, 43};
constexpr Cell pause_cell{25, 42};
constexpr Cell effect_cell{27, 43};

constexpr std::array<std::string_view, 8> effect_names{
    "", "Blank Screen ", "Random ", "Lines", "Circles", "Boxes", "Filled Boxes", "Combination"};
constexpr std::array<std::string_view, 8> effect_notes{"", "(No Effects)", "(All Effects)"};

// The notice after saving, its colours, and how long it stays.
constexpr Cell saved_cell{29, 25};
constexpr int saved_background = 12;
constexpr int saved_delay_units = 2000;
constexpr std::string_view saved_blanks = "                               ";  // 31

// "L24cedf": four notes, each a 24th of a whole note at 120 quarter notes a
// minute, sounding for seven eighths of it.
constexpr double note_seconds = 4 * 60.0 / 120 / 24;
constexpr double sounding = note_seconds * 7 / 8;
constexpr std::array<Tone, 4> saved_tune{{
    {523.25, sounding, note_seconds - sounding},
    {659.26, sounding, note_seconds - sounding},
    {587.33, sounding, note_seconds - sounding},
    {698.46, sounding, note_seconds - sounding},
}};

void draw_summary(Program& program) {
  const ShowSettings& show = program.state.show;
  Screen& screen = program.screen;
  draw_pieces(screen, count_cell.row, count_cell.column,
              {{number_text(show.show_name_count), value_colour}});
  draw_pieces(
      screen, order_cell.row, order_cell.column,
      {{show.show_order == show_order_value::random ? "RANDOM" : "ALPHABETICAL", text_colour}});
  switch (show.show_length_mode) {
    case show_length_value::continuous:
      draw_pieces(screen, length_cell.row, length_cell.column, {{"CONTINUOUS", text_colour}});
      break;
    case show_length_value::timed:
      draw_pieces(screen, length_cell.row, length_cell.column,
                  {{"TIMED:", text_colour},
                   {number_text(show.show_hours), value_colour},
                   {" Hour(s),", text_colour},
                   {number_text(show.show_minutes), value_colour},
                   {" Minute(s).", text_colour}});
      break;
    case show_length_value::counted:
      draw_pieces(screen, length_cell.row, length_cell.column,
                  {{"COUNTED:", text_colour},
                   {number_text(show.show_count_times), value_colour},
                   {" Times.", text_colour}});
      break;
  }
  draw_pieces(screen, pause_cell.row, pause_cell.column,
              {{number_text(show.interval_minutes), value_colour},
               {" Minutes(s),", text_colour},
               {number_text(show.interval_seconds), value_colour},
               {" Second(s).", text_colour}});
  const int effect = show.interval_effect;
  if (effect >= 1 && effect < static_cast<int>(effect_names.size())) {
    draw_pieces(screen, effect_cell.row, effect_cell.column,
                {{effect_names[effect], text_colour}, {effect_notes[effect], note_colour}});
  }
}

void run_the_show(Program& program) {
  start_show(program);
}

void back_from_summary(Program& program) {
  const ShowSettings& show = program.state.show;
  if (show.interval_minutes == 0 && show.interval_seconds == 0) hand_over(enter_show_pause);
  hand_over(enter_show_effect);
}

void save_quick_show(Program& program) {
  Screen& screen = program.screen;
  with_disk_guard(program, [&] {
    write_file(program.files, show_file_name, encode_show_file(program.state.show));
  });
  draw_text_at(screen, saved_cell.row, saved_cell.column, 10, saved_background, " QuickShow ");
  draw_text_at(screen, saved_cell.row, saved_cell.column + 11, 11, saved_background,
               "Information Saved! ");
  program.platform.play(saved_tune);
  delay_units(program.platform, screen, saved_delay_units);
  draw_text_at(screen, saved_cell.row, saved_cell.column, 0, 0, saved_blanks);
}

constexpr std::array<StepKey, 4> summary_keys{{
    {enter_key, run_the_show},
    {backspace_key, back_from_summary},
    {function_key(10), save_quick_show},
    {escape_key, leave_to_main_menu},
}};

}  // namespace

void enter_show_summary(Program& program) {
  // Every show comes back here: from now on it is over, so nothing on the
  // set-up screens counts as a locked show any more.
  program.state.show.show_running = 0;
  program.state.document.line_text.clear();
  program.state.document.line_format.clear();
  clear_screen(program.screen);
  draw_step_pictures(program, picture_lists[6], 4);
  draw_summary(program);
  run_step_keys(program, summary_keys);
}

void start_show(Program& program) {
  ShowSettings& show = program.state.show;
  show.show_current_index = 0;
  show.show_running = 1;
  show.show_start_time = program.platform.time_of_day();
  hand_over(run_show);
}

}  // namespace msgshow
