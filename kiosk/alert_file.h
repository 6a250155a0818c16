#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kiosk/alert.h"
#include "services/files/files.h"

namespace msgshow {

// The working folder's alert: the signs show it while the file is there.
inline constexpr std::string_view alert_file_name = "alert.txt";
// Far more than an alert file holds (a message, two times, some signs).
inline constexpr size_t largest_alert_file_bytes = 4096;
// The word for an alert that lasts until it is ended, and for every sign.
inline constexpr std::string_view until_ended_word = "ended";
inline constexpr std::string_view every_sign_word = "*";

// The alert file: "key: value" lines, times local ISO 8601 with the offset.
//   message: FIRE
//   started: 2026-12-21T07:00:05+01:00
//   until: 2026-12-21T07:10:05+01:00      (or: until: ended)
//   signs: hall cafe                       (or: signs: *)
std::string alert_file_text(const Alert& alert);

// An alert file's text read back: the alert, or why it is not one.
struct AlertReading {
  std::optional<Alert> alert;
  std::string fault;  // empty when it was read
};

// Reads an alert file's text without looking at anything else. Its fault: a
// text of more than largest_alert_file_bytes, a last line without its line
// end (a file cut short or still being written), a line that is not
// "key: value" (blank lines and lines starting with # are left alone), a key
// given twice, no message or start, a message that is not a message name, a
// time that does not read as one, or a sign that is not a sign's name. Keys
// it does not know are left alone.
AlertReading read_alert_text(std::string_view text);

// True when the alert is for the sign of that name: an alert for every sign
// is for a sign without a name too.
bool is_alert_for(const Alert& alert, std::string_view sign_name);

// True when the alert has ended by `now` (seconds since 1970-01-01 UTC).
bool has_ended(const Alert& alert, int64_t now);

// An alert of the message from `now` (seconds since 1970-01-01 UTC) for
// `seconds` (nothing: until it is ended) on the signs named (none: every
// sign, each named once).
Alert alert_of(std::string message, int64_t now, std::optional<int64_t> seconds,
               std::vector<std::string> signs);

// Gives the alert to the signs of the folder: writes alert.txt through a
// temporary file and a rename, so no sign reads half of it, replacing an
// alert given before. A message that is not a message name or that cannot be
// read in the folder, or a sign that is not a sign's name, is refused with a
// DiskError before anything is written; so is a file that cannot be written.
void give_alert(FileLayer& files, const Alert& alert);

// Ends the folder's alert: removes alert.txt. False when there was none.
// Throws DiskError when it cannot be removed.
bool end_alert(FileLayer& files);

// The alert file of the folder read and checked: the alert, or why it is not
// one (it cannot be read, or its text has a fault, said with the file's name).
AlertReading read_alert_file(FileLayer& files);

}  // namespace msgshow
