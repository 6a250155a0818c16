/*
 * Finds the schedule file the sign follows, keeps its parsed rules in the kiosk state and turns a
 * scheduled show into a file name or a status text. A first read lets a failure through to the
 * caller, while the later follow-up catches it and keeps the rules it has. Name, stamp and bytes
 * together decide whether a file counts as new.
 */
#include "kiosk/kiosk_schedule.h"

#include <ostream>

#include "kiosk/schedule_choice.h"
#include "kiosk/schedule_file.h"
#include "kiosk/schedule_reader.h"
#include "services/files/file_stamp.h"
#include "services/text/name_rules.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

// The name and stamp of the schedule the sign follows: its own when the
// folder has one, otherwise the shared one; nothing when neither is there.
// The folder's files are looked through again only when they may have changed.
std::pair<std::string, FileStamp> schedule_in_folder(const FileLayer& files, KioskState& kiosk) {
  ScheduleLookup& lookup = kiosk.schedule_lookup;
  // An empty name stands for no schedule found and is remembered too, so a folder without one is
  // not searched again while it stays unchanged.
  if (!working_folder_unchanged(files, lookup.folder))
    lookup.found = schedule_file_for(files, kiosk.start.sign_name).value_or("");
  if (lookup.found.empty()) return {};
  return {lookup.found, stamp_of(files, lookup.found)};
}

// The rules are read from the bytes before these are moved into the schedule; the other order
// would parse an emptied string.
void take_bytes(KioskSchedule& schedule, std::string name, FileStamp stamp, std::string bytes) {
  schedule.file_name = std::move(name);
  schedule.stamp = stamp;
  schedule.rules = read_schedule_text(bytes);
  schedule.bytes = std::move(bytes);
}

}  // namespace

std::string own_show_file(const KioskStart& start) {
  if (start.quickshow_name.empty()) return std::string(show_file_name);
  return named_show_file_name(start.quickshow_name);
}

std::string show_file_of(const ScheduledShow& show, const KioskStart& start) {
  if (show.off) return {};
  if (show.name.empty()) return own_show_file(start);
  return named_show_file_name(show.name);
}

void take_schedule(FileLayer& files, KioskState& kiosk) {
  auto [name, stamp] = schedule_in_folder(files, kiosk);
  // Emptied before the read, so a DiskError leaves no earlier rules behind.
  kiosk.schedule = {};
  if (name.empty()) return;
  std::string bytes = read_schedule_file(files, name);
  take_bytes(kiosk.schedule, std::move(name), stamp, std::move(bytes));
}

void follow_schedule(FileLayer& files, KioskState& kiosk, std::ostream& errors) {
  // The stamp is taken before the bytes are read: a file rewritten in between differs from it at
  // the next step and is read again.
  auto [name, stamp] = schedule_in_folder(files, kiosk);
  KioskSchedule& schedule = kiosk.schedule;
  if (name.empty()) {
    schedule = {};
    return;
  }
  if (name == schedule.file_name && stamp == schedule.stamp) return;
  std::string bytes;
  try {
    bytes = read_schedule_file(files, name);
  } catch (const DiskError& failure) {
    // Half-written or unreadable: the schedule followed so far goes on.
    if (failure.message != kiosk.schedule_problem)
      errors << "msgshow: " << failure.message
             << (schedule.file_name.empty() ? " (what runs goes on)\n"
                                            : " (the schedule read before goes on)\n");
    kiosk.schedule_problem = failure.message;
    // The stored stamp stays as it was, which is what makes the next step try the file again.
    return;
  }
  kiosk.schedule_problem.clear();
  const bool same = name == schedule.file_name && bytes == schedule.bytes;
  if (same) {
    // A file rewritten with the same bytes only renews the stamp, so its faults are not reported a
    // second time.
    schedule.stamp = stamp;
    return;
  }
  take_bytes(schedule, std::move(name), stamp, std::move(bytes));
  report_schedule_faults(schedule, errors);
}

void report_schedule_faults(const KioskSchedule& schedule, std::ostream& errors) {
  for (const ScheduleFault& fault : schedule.rules.faults)
    errors << "msgshow: " << fault_text(schedule.file_name, fault) << '\n';
}

const ScheduleChoice& current_schedule_choice(const Program& program) {
  return program.state.kiosk.running;
}

std::string current_window_text(const Program& program) {
  const ScheduleChoice& choice = current_schedule_choice(program);
  const std::string shown = shown_as(choice.show, own_show_file(program.state.kiosk.start));
  if (!choice.window) return shown;
  return window_text(*choice.window) + " " + shown;
}

}  // namespace msgshow
