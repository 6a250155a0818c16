#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace msgshow {

// Where a sign's status lies: signs/NAME.txt in the working folder, and its
// picture, the screen after a message: signs/NAME.png.
inline constexpr std::string_view signs_folder = "signs";
inline constexpr std::string_view sign_status_extension = ".txt";
inline constexpr std::string_view sign_picture_extension = ".png";
std::string status_file_name(std::string_view sign_name);
std::string picture_file_name(std::string_view sign_name);

// What a sign running a kiosk show tells the folder about itself. Times are
// local ISO 8601 with the offset ("2026-12-21T07:00:05+01:00").
struct SignStatus {
  std::string sign;
  std::string version;
  std::string show;     // the show file running, or OFF while the screen is dark
  std::string message;  // the message on screen; empty while there is none
  std::string since;    // when that show (or the dark) began
  std::string window;   // the schedule's window and show ("07:00-11:00 BREAKFST")
  std::string problem;  // the last file that could not be read, and why; empty for none
  std::string problem_at;
  std::string written;     // when the status was written, by the wall clock
  std::string alert;       // the message of the alert on screen; empty for none
  bool rehearsal = false;  // a rehearsal of another day (--at): "rehearsal: yes"
};

// The status file: one "key: value" line each, values on one line (a line end
// or another control character in a value becomes a blank).
std::string status_file_text(const SignStatus& status);

// The status from a status file's text, or nothing for a damaged one: a line
// that is not "key: value", a key given twice, or no time of writing that
// reads as a time. Keys it does not know are left alone; a rehearsal is one
// whose "rehearsal" says "yes".
std::optional<SignStatus> read_status_text(std::string_view text);

}  // namespace msgshow
