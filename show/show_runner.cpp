#include <algorithm>
#include <string>

#include "messages/message_file.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/rounding.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "services/time/elapsed_time.h"
#include "shell/disk_guard.h"
#include "shell/password_gate.h"
#include "shell/screens.h"
#include "show/font.h"
#include "show/renderer.h"
#include "show/transitions.h"

namespace msgshow {
namespace {

constexpr Rect loading_frame_outer{200, 160, 434, 206};
constexpr Rect loading_frame_inner{202, 162, 432, 204};
constexpr Colour loading_frame_colour = colours::white;
constexpr Cell loading_cell{12, 30};
constexpr Colour loading_text_colour = colours::light_cyan;
constexpr std::string_view loading_text = "LOADING FIRST MESSAGE";
// While nothing of a show that skips what it cannot read can be read, the
// files are tried again after a second, with the keyboard looked at this often.
constexpr double retry_seconds = 1.0;
constexpr double key_look_seconds = 0.05;

// On leaving the show, closing the window ends the program again.
void release_window_close(Program& program) {
  program.platform.set_close_request(CloseRequest::ends_program);
}

[[noreturn]] void end_show(Program& program) {
  release_window_close(program);
  hand_over(&enter_show_summary);
}

void draw_loading_frame(Program& program) {
  clear_screen(program.screen);
  draw_box(program.screen, loading_frame_outer, loading_frame_colour);
  draw_box(program.screen, loading_frame_inner, loading_frame_colour);
  program.state.font.loaded_font.reset();
  draw_text_at(program.screen, loading_cell.row, loading_cell.column, loading_text_colour,
               colours::black, loading_text);
  program.state.show.messages_shown = 0.0;
}

// COUNTED: true once the show has shown its number of messages.
bool count_used_up(ShowSettings& show) {
  show.messages_shown += 1.0;
  return show.messages_shown >= show.show_count_times + 1.0;
}

// TIMED: true once the show's length has passed since its start or since the
// last midnight, whichever came later.
bool time_used_up(Program& program) {
  ShowSettings& show = program.state.show;
  const double limit = 3600.0 * show.show_hours + 60.0 * show.show_minutes;
  double shown = seconds_since(program.platform, show.show_start_time);
  if (midnight_passed_within(program.platform, shown)) {
    show.show_start_time += shown;  // count again from here
    shown = 0;
  }
  return shown >= limit;
}

// An unattended show does not end: it starts again from its first message, with
// this message step the first of its count and its time counted from now.
void start_again(Program& program) {
  ShowSettings& show = program.state.show;
  show.show_current_index.reset();
  show.messages_shown = 1.0;
  show.show_start_time = program.platform.monotonic_seconds();
}

bool show_is_over(Program& program) {
  ShowSettings& show = program.state.show;
  if (show.show_length_mode == ShowLength::counted && count_used_up(show)) return true;
  if (show.show_length_mode == ShowLength::timed && time_used_up(program)) return true;
  return false;
}

// RANDOM draws round(r * count) until it is not 0, so the last message comes
// half as often as each other one; ALPHABETICAL takes the list in its order.
size_t next_message_index(Program& program) {
  const ShowSettings& show = program.state.show;
  const size_t count = show.show_names.size();
  if (show.show_order == ShowOrder::random) {
    size_t drawn = 0;
    while (drawn == 0)
      drawn = static_cast<size_t>(
          round_half_even(next_random(program.random) * static_cast<double>(count)));
    return drawn - 1;
  }
  if (!show.show_current_index) return 0;
  const size_t next = *show.show_current_index + 1;
  return next >= count ? 0 : next;
}

// The listed name of a show entry, checked so that nothing but a message file
// of the current folder is ever opened.
std::string show_entry_name(const ShowSettings& show, size_t index) {
  if (index >= show.show_names.size())
    throw DiskError{"the show list has no entry " + std::to_string(index + 1)};
  std::string name(trim_blanks(show.show_names[index]));
  if (!is_valid_message_name(name)) throw DiskError{"not a message name in the show list"};
  return name;
}

// Chooses the next message, reads it and makes sure its font is loaded. A show
// list that can name no message, a bad name, a missing or damaged file and an
// unreadable font throw DiskError.
void read_next_message(Program& program) {
  ProgramState& state = program.state;
  if (state.show.show_names.empty()) throw DiskError{"the show list is empty"};
  const size_t index = next_message_index(program);
  state.show.show_current_index = index;
  read_message_file(program.files, show_entry_name(state.show, index), state.document,
                    state.show_messages);
  if (state.show.effect_now == IntervalEffect::reload_font ||
      !holds_font(state.font, state.document.master_font))
    load_font(program.files, state.document.master_font, state.font);
}

// Watches the keyboard for `seconds`: a key opens the password gate, which
// ends the show or comes back.
void watch_keys_for(Program& program, double seconds) {
  for (double waited = 0; waited < seconds; waited += key_look_seconds) {
    if (program.platform.key_waiting()) take_key_and_ask_password(program);
    program.state.show_hooks.between_characters(program);
    program.platform.wait(key_look_seconds);
  }
}

// Reads the next message that can be read; one that cannot is skipped for
// this round and comes back once it can. While none of the show can be read
// the screen stays as it is and the files are tried again every second.
// False when the message step meanwhile turned the screen dark.
bool read_readable_message(Program& program) {
  const ShowHooks& hooks = program.state.show_hooks;
  for (;;) {
    const size_t tries = std::max<size_t>(1, program.state.show.show_names.size());
    for (size_t attempt = 0; attempt < tries; ++attempt) {
      try {
        read_next_message(program);
        hooks.message_read(program, {});
        return true;
      } catch (const DiskError& failure) {
        hooks.message_read(program, failure.message);
      }
    }
    watch_keys_for(program, retry_seconds);
    if (!hooks.between_messages(program)) return false;
  }
}

// A failure ends the show in the disk-error recovery. An unattended show and
// a show that a password guards skip the message instead: nobody may be there
// to press Enter, and only the password leads out of a locked show. False
// when no message was read because the screen turned dark.
bool load_next_message(Program& program) {
  // What is on screen (the loading frame, the end of an interval) is seen
  // while the files are read.
  program.platform.show_frame();
  if (program.state.show_hooks.unattended || show_is_locked(program))
    return read_readable_message(program);
  return with_disk_guard(program, [&] {
    try {
      read_next_message(program);
    } catch (const DiskError&) {
      release_window_close(program);
      throw;
    }
    return true;
  });
}

}  // namespace

void run_show(Program& program) {
  ShowSettings& show = program.state.show;
  // Whatever the document holds now, the show did not read it.
  program.state.show_messages.in_document.clear();
  draw_loading_frame(program);
  guard_show_window(program);
  const ShowHooks& hooks = program.state.show_hooks;
  for (;;) {
    if (!hooks.between_messages(program)) continue;
    if (show_is_over(program)) {
      if (!hooks.unattended) end_show(program);
      start_again(program);
    }
    // The read discards the document and fills it anew, unless it holds that
    // message already and its file has not changed.
    if (!load_next_message(program)) continue;
    draw_message(program);
    hooks.message_drawn(program);
    if (show.interval_minutes != 0 || show.interval_seconds != 0) run_interval(program);
  }
}

}  // namespace msgshow
