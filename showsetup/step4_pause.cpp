// Step 4: the pause between two messages, in minutes and seconds.

#include "shell/screens.h"
#include "showsetup/step_pictures.h"
#include "showsetup/time_pair.h"

namespace msgshow {

namespace {

constexpr TimePairEntry pause_entry{&ShowSettings::interval_minutes,
                                    &ShowSettings::interval_seconds, 18, 36, 50};

// Any pause is accepted; none at all means the messages follow one another.
void accept_pause(Program&) {
  // With a pause of 0:00, enter_show_effect sets the effect to none and passes on to the summary
  // without showing its own screen.
  hand_over(enter_show_effect);
}

// Returns to the choice of length, not to the time or count entry that may have come before this
// step.
void back_to_step3(Program&) {
  hand_over(enter_show_length);
}

}  // namespace

void enter_show_pause(Program& program) {
  const PictureList& list = picture_lists[4];
  show_step_pictures(program, list, 4);
  run_time_pair_entry(program, pause_entry, accept_pause, back_to_step3);
}

}  // namespace msgshow
