/*
 * Turns a name from a request into the program's own form of it, or into nothing when it breaks
 * the rules. Message and show names come back upper-cased; sign names keep their case.
 */
#include "console/request_names.h"

#include "kiosk/schedule.h"
#include "kiosk/schedule_file.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "showsetup/show_file.h"

namespace msgshow {

std::optional<std::string> request_message_name(std::string_view text) {
  // A request's name has no blanks around it.
  if (!is_bare_message_name(text)) return std::nullopt;
  return upper_case(text);
}

std::optional<std::string> request_show_file(std::string_view text) {
  // Compared exactly and ahead of the upper-casing, so this one name keeps its lower case.
  if (text == show_file_name) return std::string(show_file_name);
  if (!is_named_show_file_name(text)) return std::nullopt;
  return upper_case(text);
}

std::optional<std::string> request_sign_name(std::string_view text) {
  if (!is_sign_name(text)) return std::nullopt;
  return std::string(text);
}

std::optional<std::string> request_schedule_file(std::string_view text) {
  if (text == schedule_file_name) return std::string(schedule_file_name);
  if (!text.starts_with(sign_schedule_prefix) || !text.ends_with(sign_schedule_extension))
    return std::nullopt;
  // schedule-lobby.txt leaves lobby. The name is then built again from the checked sign rather
  // than passed through.
  const std::string_view sign =
      text.substr(sign_schedule_prefix.size(),
                  text.size() - sign_schedule_prefix.size() - sign_schedule_extension.size());
  if (!is_sign_name(sign)) return std::nullopt;
  return sign_schedule_name(sign);
}

}  // namespace msgshow
