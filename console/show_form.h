#pragma once

#include <string>
#include <vector>

#include "console/form_fields.h"
#include "show/show_settings.h"

namespace msgshow {

// The show options with the limits of the show set-up screens.
inline constexpr int most_show_hours = 999, most_interval_minutes = 999;
inline constexpr IntervalEffect first_effect = IntervalEffect::blank_screen,
                                last_effect = IntervalEffect::combination;

// What the set-up screens call the options (Step 6's words).
std::string order_text(std::optional<ShowOrder> show_order);
std::string length_text(const ShowSettings& show);
std::string effect_text(IntervalEffect interval_effect);

// The show the show page sent, and what is wrong with it in the words of the
// set-up screens; the show is only to be saved when nothing is. The marked
// names are kept in the order of the Step 1 list and padded as Step 1 hands
// them on, so the file has the bytes F10 writes for the same choices.
struct ShowForm {
  ShowSettings show;
  std::vector<std::string> faults;
};
ShowForm show_from_form(const FormFields& form);

// The marked names of a show, bare, in its order.
std::vector<std::string> show_message_names(const ShowSettings& show);

}  // namespace msgshow
