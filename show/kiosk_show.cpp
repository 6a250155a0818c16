#include "show/kiosk_show.h"

#include <sys/stat.h>

#include <algorithm>
#include <string>

#include "messages/message_file.h"
#include "services/files.h"
#include "shell/password_gate.h"
#include "show/font.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

// While nothing of the show can be read: a look at the keyboard every 50 ms,
// the files again after a second.
constexpr double retry_seconds = 1.0;
constexpr double key_look_seconds = 0.05;

FileStamp stamp_of(const FileLayer& files, std::string_view name) {
  FileStamp stamp;
  const auto path = find_file(files, name);
  struct stat status {};
  if (!path || ::stat(path->c_str(), &status) != 0) return stamp;
  stamp.exists = true;
  stamp.device = status.st_dev;
  stamp.inode = status.st_ino;
  stamp.size = status.st_size;
  stamp.changed_ns =
      static_cast<int64_t>(status.st_mtim.tv_sec) * 1'000'000'000 + status.st_mtim.tv_nsec;
  return stamp;
}

// The reason a message of the show cannot be shown now, or empty when it can.
std::string message_problem(FileLayer& files, FontState& font, const std::string& name) {
  try {
    Document document;
    read_message_file(files, name, document);
    load_font(files, document.master_font, font);
    return {};
  } catch (const DiskError& failure) {
    return failure.message;
  }
}

// A waiting key opens the password gate, which ends the show or comes back.
void wait_before_retrying(Program& program) {
  for (double waited = 0; waited < retry_seconds; waited += key_look_seconds) {
    if (program.platform.key_waiting()) take_key_and_ask_password(program);
    program.platform.wait(key_look_seconds);
  }
}

}  // namespace

void take_kiosk_show(FileLayer& files, ShowSettings& show, FontState& font, KioskState& kiosk) {
  const FileStamp stamp = stamp_of(files, show_file_name);
  const std::string bytes = read_show_file(files);
  try {
    decode_show_file(bytes, show);
  } catch (const DiskError& failure) {
    if (failure.message.starts_with(show_file_name)) throw;
    throw DiskError{std::string(show_file_name) + ": " + failure.message};
  }

  std::string first_problem;
  bool any_shown = false;
  for (int k = 1; k <= show.show_name_count && !any_shown; ++k) {
    const std::string problem =
        message_problem(files, font, show.show_names[static_cast<size_t>(k)]);
    any_shown = problem.empty();
    if (first_problem.empty()) first_problem = problem;
  }
  if (!any_shown)
    throw DiskError{std::string(show_file_name) + ": none of its messages can be shown (" +
                    first_problem + ")"};
  kiosk.show_file_stamp = stamp;
  kiosk.show_file_bytes = bytes;
}

void follow_show_file(Program& program) {
  KioskState& kiosk = program.state.kiosk;
  if (kiosk.kiosk_show != 1) return;
  const FileStamp stamp = stamp_of(program.files, show_file_name);
  if (stamp == kiosk.show_file_stamp) return;

  ShowSettings& show = program.state.show;
  ShowSettings changed = show;
  std::string bytes;
  try {
    bytes = read_show_file(program.files);
    decode_show_file(bytes, changed);
  } catch (const DiskError&) {
    return;  // missing or half-written: the running show goes on
  }
  kiosk.show_file_stamp = stamp;
  if (bytes == kiosk.show_file_bytes) return;
  kiosk.show_file_bytes = bytes;
  show = std::move(changed);
  show.show_current_index = 0;
  show.messages_shown = 0;
  show.show_start_time = program.platform.time_of_day();
}

void read_readable_message(Program& program, void (*read_next)(Program&)) {
  for (;;) {
    const int tries = std::max(1, program.state.show.show_name_count);
    for (int attempt = 0; attempt < tries; ++attempt) {
      try {
        read_next(program);
        return;
      } catch (const DiskError&) {
        // Skipped for this round; it comes back once it can be read.
      }
    }
    wait_before_retrying(program);
    follow_show_file(program);
  }
}

}  // namespace msgshow
