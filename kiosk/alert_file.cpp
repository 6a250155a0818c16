/*
 * Converts an alert to and from the "key: value" lines of the alert file, and gives, ends and
 * reads that file in a folder. Reading goes line by line through read_alert_text, which hands each
 * known key's value to take_value and stops at the first fault, so a caller gets a complete alert
 * or a reason, not a half-filled one. Writing checks the names and the message first and touches
 * the file last. What alert_file_text writes must stay readable by read_alert_text, so a change to
 * one side needs the same change to the other.
 */
#include "kiosk/alert_file.h"

#include <algorithm>
#include <array>

#include "messages/message_file.h"
#include "services/text/name_rules.h"
#include "services/time/local_time_text.h"

namespace msgshow {
namespace {

enum class Key { message, started, until, signs };
struct KeyName {
  std::string_view name;
  Key key;
};
// The order must match the enum's: read_alert_text marks a key as seen by its index here, but
// looks up message and started by their enum value.
constexpr std::array<KeyName, 4> keys{{
    {"message", Key::message},
    {"started", Key::started},
    {"until", Key::until},
    {"signs", Key::signs},
}};

// Alert times are from 2000 on: older ones are no alert's, and some time
// zones then had offsets of odd seconds that the text does not hold.
constexpr int64_t earliest_alert_time = 946684800;  // 2000-01-01T00:00:00Z

std::optional<int64_t> alert_time(std::string_view text) {
  const auto at = parse_iso_time(text);
  if (!at || *at < earliest_alert_time) return std::nullopt;
  return at;
}

std::string time_text(int64_t seconds) {
  return iso_time_text_at(seconds);
}

// The words of a value, split at blanks and commas.
std::vector<std::string_view> words_of(std::string_view value) {
  // Runs of separators give no empty words: in "A, B" the first word ends at 1, the next search
  // starts there and finds B at 3. The views point into the caller's text.
  std::vector<std::string_view> words;
  size_t at = 0;
  while (at < value.size()) {
    const size_t start = value.find_first_not_of(" \t,", at);
    if (start == std::string_view::npos) break;
    // The last word has no separator after it; the search then gives npos, which min cuts to the
    // value's size.
    const size_t end = std::min(value.find_first_of(" \t,", start), value.size());
    words.push_back(value.substr(start, end - start));
    at = end;
  }
  return words;
}

// Reads one value into the alert; the fault, or empty.
std::string take_value(Key key, std::string_view value, Alert& alert) {
  switch (key) {
    case Key::message:
      if (!is_bare_message_name(value)) return "message: not a message name";
      alert.message = std::string(value);
      return {};
    case Key::started: {
      const auto at = alert_time(value);
      if (!at) return "started: not a time from 2000 on";
      alert.started = *at;
      return {};
    }
    case Key::until: {
      // Leaves until empty, the same result as a file without the key.
      if (value == until_ended_word) return {};
      const auto at = alert_time(value);
      if (!at) return "until: not a time from 2000 on, nor \"ended\"";
      alert.until = *at;
      return {};
    }
    case Key::signs:
      for (std::string_view word : words_of(value)) {
        // Drops the names gathered so far and ends the reading of the value, so words after this
        // one are not checked.
        if (word == every_sign_word) {
          alert.signs.clear();
          return {};
        }
        if (!is_sign_name(word)) return "signs: '" + std::string(word) + "' is not a sign's name";
        if (std::find(alert.signs.begin(), alert.signs.end(), word) == alert.signs.end())
          alert.signs.emplace_back(word);
      }
      // A value without words leaves the list empty, which is_alert_for takes as every sign.
      return {};
  }
  return {};
}

AlertReading fault(std::string text) {
  return {std::nullopt, std::move(text)};
}

}  // namespace

std::string alert_file_text(const Alert& alert) {
  std::string text =
      "message: " + alert.message + "\nstarted: " + time_text(alert.started) +
      "\nuntil: " + (alert.until ? time_text(*alert.until) : std::string(until_ended_word)) +
      "\nsigns:";
  if (alert.signs.empty()) text += " " + std::string(every_sign_word);
  for (const std::string& sign : alert.signs) text += " " + sign;
  return text + "\n";
}

AlertReading read_alert_text(std::string_view text) {
  if (text.size() > largest_alert_file_bytes) return fault("larger than an alert file can be");
  // This catches a file that is only partly there. It also guarantees that the loop below finds a
  // line end on each pass, so end + 1 stays within the text.
  if (text.empty() || text.back() != '\n')
    return fault("the last line has no line end (cut short, or still being written?)");
  Alert alert;
  std::array<bool, keys.size()> seen{};
  int line_number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = text.substr(end + 1);
    ++line_number;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Only a truly empty line is skipped: one holding just blanks goes on and fails for want of a
    // colon.
    if (line.empty() || line.front() == '#') continue;
    const std::string where = "line " + std::to_string(line_number) + ": ";
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return fault(where + "not \"key: value\"");
    // The name is not trimmed, unlike the value, so "message : X" does not match the key message.
    const std::string_view name = line.substr(0, colon);
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t'))
      value.remove_prefix(1);
    while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.remove_suffix(1);
    // A name that matches no key is passed over without a fault, even when it is repeated.
    for (size_t k = 0; k < keys.size(); ++k) {
      if (keys[k].name != name) continue;
      if (seen[k]) return fault(where + std::string(name) + " is given twice");
      seen[k] = true;
      if (std::string problem = take_value(keys[k].key, value, alert); !problem.empty())
        return fault(where + problem);
    }
  }
  // Only message and started are required; without until the alert has no end of its own, and
  // without signs it is for every sign.
  if (!seen[static_cast<size_t>(Key::message)]) return fault("no message");
  if (!seen[static_cast<size_t>(Key::started)]) return fault("no start");
  return {std::move(alert), {}};
}

bool is_alert_for(const Alert& alert, std::string_view sign_name) {
  return alert.signs.empty() ||
         std::find(alert.signs.begin(), alert.signs.end(), sign_name) != alert.signs.end();
}

bool has_ended(const Alert& alert, int64_t now) {
  // The end second itself no longer belongs to the alert: with until at 1000 it runs at 999 and
  // has ended at 1000. Without until this is false at any time.
  return alert.until && now >= *alert.until;
}

Alert alert_of(std::string message, int64_t now, std::optional<int64_t> seconds,
               std::vector<std::string> signs) {
  Alert alert;
  alert.message = std::move(message);
  alert.started = now;
  // With now at 1000 and 600 seconds, until becomes 1600.
  if (seconds) alert.until = now + *seconds;
  for (std::string& sign : signs)
    if (std::find(alert.signs.begin(), alert.signs.end(), sign) == alert.signs.end())
      alert.signs.push_back(std::move(sign));
  return alert;
}

void give_alert(FileLayer& files, const Alert& alert) {
  // Nothing of outside input reaches the file but names it can hold.
  if (!is_bare_message_name(alert.message))
    throw DiskError{"not a message name: \"" + alert.message + "\""};
  for (const std::string& sign : alert.signs)
    if (!is_sign_name(sign)) throw DiskError{"not a sign's name: \"" + sign + "\""};
  // The signs show only a message they can read: one that cannot be read is
  // refused now, while the operator is there to hear of it.
  Document document;
  // The document is read only as a test and then dropped. A failure throws before the write, so an
  // alert already in the folder stays as it was.
  read_message_file(files, alert.message, document);
  write_file(files, alert_file_name, alert_file_text(alert));
}

bool end_alert(FileLayer& files) {
  if (!file_exists(files, alert_file_name)) return false;
  remove_file(files, alert_file_name);
  return true;
}

AlertReading read_alert_file(FileLayer& files) {
  std::string bytes;
  try {
    // The size limit is passed to the read too, so that it does not rest on read_alert_text alone.
    bytes = read_file(files, alert_file_name, Lookup::working_only, largest_alert_file_bytes);
  } catch (const DiskError& failure) {
    // A failed read becomes a fault like a badly formed text, so callers have one kind of result
    // to handle.
    return fault(failure.message);
  }
  AlertReading reading = read_alert_text(bytes);
  // The file's name is put before faults in its text only; a failed read has already returned with
  // its own message.
  if (!reading.alert) reading.fault = std::string(alert_file_name) + ": " + reading.fault;
  return reading;
}

}  // namespace msgshow
