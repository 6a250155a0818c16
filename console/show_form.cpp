/*
 * Turns a submitted show form into show settings and puts settings into the words of the set-up
 * screens. show_from_form gathers every fault instead of stopping at the first, and always returns
 * a show that can be displayed again, with rejected numbers replaced by their lowest allowed
 * value. Message names are padded inside the settings, and show_message_names gives them back
 * without blanks.
 */
#include "console/show_form.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "console/request_names.h"
#include "messages/name_list.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "showsetup/effect_names.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

constexpr std::string_view no_marks_text =
    "You haven't selected any messages! You must select at least one message.";

// A field that was not sent counts as 0, but one sent empty is no number. The whole text must be
// used up, so 12x is refused, as is a value too large for int.
std::optional<int> number_of(const FormFields& form, std::string_view name) {
  const std::string_view text = form.value_or(name, "0");
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A number of the form within [low, high], or a fault saying so.
int bounded(const FormFields& form, std::string_view name, std::string_view label, int low,
            int high, std::vector<std::string>& faults) {
  const std::optional<int> value = number_of(form, name);
  if (!value || *value < low || *value > high) {
    faults.push_back(std::string(label) + " is a whole number from " + std::to_string(low) +
                     " to " + std::to_string(high) + ".");
    // The low limit stands in for the rejected value, so the conversions to enum values never see
    // a number out of range. The fault already recorded keeps the show from being saved.
    return low;
  }
  return *value;
}

}  // namespace

std::string order_text(std::optional<ShowOrder> show_order) {
  // No order at all compares unequal to random and so reads as ALPHABETICAL.
  return show_order == ShowOrder::random ? "RANDOM" : "ALPHABETICAL";
}

std::string length_text(const ShowSettings& show) {
  // A timed show of 1 hour and 30 minutes reads "TIMED: 1 Hour(s), 30 Minute(s).".
  if (show.show_length_mode == ShowLength::timed)
    return "TIMED: " + std::to_string(show.show_hours) + " Hour(s), " +
           std::to_string(show.show_minutes) + " Minute(s).";
  if (show.show_length_mode == ShowLength::counted)
    return "COUNTED: " + std::to_string(show.show_count_times) + " Times.";
  return "CONTINUOUS";
}

std::string effect_text(IntervalEffect interval_effect) {
  // A name that a note follows ends in the blank between them.
  return std::string(effect_name(interval_effect)) + std::string(effect_note(interval_effect));
}

ShowForm show_from_form(const FormFields& form) {
  ShowForm result;
  ShowSettings& show = result.show;
  std::vector<std::string>& faults = result.faults;
  std::vector<std::string> marked;
  for (const std::string_view value : form.values("m")) {
    const std::optional<std::string> name = request_message_name(value);
    if (!name) {
      // A bad name is reported and left out, while the remaining marks are still read, so the form
      // comes back with them ticked.
      faults.push_back("\"" + std::string(value) + "\" is not a message name (" +
                       std::string(message_name_rule) + ").");
      continue;
    }
    marked.push_back(*name);
  }
  // std::unique removes only neighbouring duplicates, so the names are sorted first; a message
  // sent twice then counts once towards the limit.
  std::sort(marked.begin(), marked.end());
  marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
  if (marked.empty()) faults.emplace_back(no_marks_text);
  if (marked.size() > static_cast<size_t>(max_listed_names))
    faults.push_back("A show holds at most " + std::to_string(max_listed_names) + " messages.");
  // Step 1's list order is that of the padded names; Step 1 hands them on padded.
  show.show_names.clear();
  for (const std::string& name : marked) {
    // Beyond the limit the fault is already recorded; stopping here keeps the list within its
    // bound even for the form that is shown again.
    if (show.show_names.size() == static_cast<size_t>(max_listed_names)) break;
    std::string padded = name;
    padded.resize(padded_name_length, ' ');
    show.show_names.push_back(std::move(padded));
  }
  sort_listed_names(show.show_names);

  // The form sends the numbers of the show file.
  show.show_order = show_order_from_number(
      bounded(form, "order", "The order", show_order_number(ShowOrder::random),
              show_order_number(ShowOrder::alphabetical), faults));
  show.show_length_mode = show_length_from_number(
      bounded(form, "mode", "The length of the show", show_length_number(ShowLength::continuous),
              show_length_number(ShowLength::counted), faults));
  show.show_hours = bounded(form, "hours", "The hours", 0, most_show_hours, faults);
  show.show_minutes = bounded(form, "minutes", "The minutes", 0, 59, faults);
  show.show_count_times = bounded(form, "count", "The count", 0, show_count_limit, faults);
  show.interval_minutes =
      bounded(form, "pause_minutes", "The pause's minutes", 0, most_interval_minutes, faults);
  show.interval_seconds = bounded(form, "pause_seconds", "The pause's seconds", 0, 59, faults);
  // The hours and minutes may each be 0, just not both. Rejected values have become 0 by now, so
  // they can bring up this fault as well.
  if (show.show_length_mode == ShowLength::timed && show.show_hours == 0 && show.show_minutes == 0)
    faults.emplace_back("A TIMED show runs for at least a minute.");
  if (show.show_length_mode == ShowLength::counted && show.show_count_times == 0)
    faults.emplace_back("A COUNTED show shows at least one message.");
  // No pause means no effect, as Step 5 is then skipped.
  if (show.interval_minutes == 0 && show.interval_seconds == 0) {
    // The effect field is not even read here, so a wrong value in it is no fault when there is no
    // pause.
    show.interval_effect = IntervalEffect::none;
  } else {
    show.interval_effect =
        effect_from_number(bounded(form, "effect", "The effect", effect_number(first_effect),
                                   effect_number(last_effect), faults));
  }
  return result;
}

std::vector<std::string> show_message_names(const ShowSettings& show) {
  std::vector<std::string> names;
  for (const std::string& name : show.show_names) names.emplace_back(trim_blanks(name));
  return names;
}

}  // namespace msgshow
