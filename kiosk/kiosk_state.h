#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kiosk/alert.h"
#include "kiosk/schedule.h"
#include "services/files/file_stamp.h"
#include "services/time/calendar.h"

namespace msgshow {

// What the command line says about a kiosk run; kept through its start.
struct KioskStart {
  std::string sign_name;       // --sign NAME, or the host's name; empty for none
  std::string quickshow_name;  // --quickshow NAME; empty for the QuickShow, fileco32.dat
  // --at: a rehearsal, whose day starts at this local time.
  std::optional<LocalTime> rehearsal_at;
};

// The schedule a kiosk show follows, as it was last read.
struct KioskSchedule {
  std::string file_name;  // as the folder has it; empty while there is none
  FileStamp stamp;
  std::string bytes;
  Schedule rules;
};

// Which schedule file the folder held when its files were last looked
// through, and the folder's stamp then: while the folder keeps that stamp the
// answer holds, and a message step takes a stat instead of a listing.
struct ScheduleLookup {
  FileStamp folder;   // one that does not exist: look again
  std::string found;  // empty when there was none
};

// What the sign last told the folder in its status file, and when.
struct SignReport {
  double last_try = -1;          // on the monotonic clock: the run's start before the first
  double last_problem_try = -1;  // the last write a file problem brought forward
  bool last_try_failed = false;  // while the status file could not be written
  std::string failure_said;      // the write failure said on stderr, until a write succeeds
  std::string running;           // the show written last
  std::string window;            // the schedule's window written last
  std::string since;             // when that show began
  std::string written_message;   // the message written last
  std::string problem;           // the last file problem, and when
  std::string problem_at;
  std::string alert;         // the alert's message written last; empty for none
  bool problem_new = false;  // while a problem has not been written
  // What the window written last was made from; none before the first write.
  std::optional<ScheduleChoice> window_choice;
  // The message last read to be shown, and the show and schedule choice it
  // was read for: it is the one on screen only while those still run.
  std::string message;
  std::string message_show;
  ScheduleChoice message_choice;
};

// The sign's picture in signs/NAME.png, and when it was last written.
struct SignPicture {
  double last_try = -1;  // on the monotonic clock; below 0 before the first
  // The pixels of the picture written last, and the screen's count of
  // drawing operations when they were taken: while it stays, nothing has changed.
  std::vector<uint8_t> written;
  uint64_t written_changes = 0;
  // The picture of the last message step while its time has not come yet.
  std::vector<uint8_t> waiting;
  uint64_t waiting_changes = 0;
  std::string failure_said;  // said on stderr, until a write succeeds
};

// A show started with --quickshow: it follows its schedule and its show file,
// skips messages that cannot be read at the moment, never stops on a file
// error, and starts again when it ends by itself.
struct KioskState {
  // From the --quickshow start until the main menu's reset: the summary a
  // stopped sign shows, and a show started again from it, are still the sign's.
  bool kiosk_show = false;
  KioskStart start;
  std::string show_file_name;  // the show file the running show was read from
  FileStamp show_file_stamp;
  NameLookup show_file_lookup;  // where the folder has it, for its stamp at each message
  std::string show_file_bytes;
  KioskSchedule schedule;
  ScheduleLookup schedule_lookup;
  ScheduleChoice running;  // what the schedule gave at the last message step
  bool dark = false;       // while an OFF window keeps the screen black
  // The last problems said on stderr, each said once until it changes.
  std::string schedule_problem;
  std::string show_problem;
  SignReport report;
  SignPicture picture;
  KioskAlert alert;
  // The monotonic clock's reading when a rehearsal's day began.
  double rehearsal_origin = 0;
};

}  // namespace msgshow
