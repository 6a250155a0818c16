// A sign left alone for a month: a kiosk show runs for 30 virtual days while
// its messages and its show file are replaced, and the program's memory, its
// open files and the temporary files in its folder stay as they were; the
// clock passes midnight 30 times, the tick counter wraps with it, the show
// never stalls and the sign's status stays fresh.

#include "tests/kiosk_soak.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "kiosk/kiosk_start.h"
#include "kiosk/sign_status.h"
#include "services/time/local_time_text.h"
#include "shell/screens.h"
#include "tests/show_test_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

using soak::day;
using soak::hour;
using soak::minute;

// A sanitizer build's allocator holds freed memory back for a while, so its
// resident memory is not the program's; there the soak is a short run that
// looks for memory errors, and the month is the optimised build's.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool plain_allocator = false;
#else
constexpr bool plain_allocator = true;
#endif
constexpr int soak_days = plain_allocator ? 30 : 3;
constexpr double starts_at = 23 * hour + 30 * minute;  // the first midnight half an hour in
// Virtual time a poll takes: a busy drawing loop draws twenty rounds a
// second, so that a month of messages runs in seconds.
constexpr double poll_step = 0.05;
// No message of the show stays this long: a stalled wait would hold one for
// hours.
constexpr double longest_message = 3 * minute;

long heap_in_use_bytes() {
  return static_cast<long>(mallinfo2().uordblks);
}

// How long ago the sign's status file says it was written, by the sign's
// local clock; -1 when it cannot be read.
double status_age(const std::filesystem::path& folder, HeadlessPlatform& clock) {
  std::ifstream in(folder / "signs" / "soak.txt", std::ios::binary);
  const std::optional<SignStatus> status =
      read_status_text(std::string(std::istreambuf_iterator<char>(in), {}));
  if (!status) return -1;
  const std::optional<int64_t> now = parse_iso_time(iso_time_text(clock.local_time()));
  return static_cast<double>(*now - *parse_iso_time(status->written));
}

// What the sign is like at the end of a day.
struct Reading {
  long heap_bytes;
  long resident_kb;
  int descriptors;
  int temporary_files;
  int folder_entries;
};

TEST(KioskSoak, ThirtyDaysOfChangingFilesLeaveMemoryDescriptorsAndFolderFlat) {
  show_test::ShowRig rig(starts_at);
  TemporaryFolder folder("msgshow-soak", soak::folder_parent());
  rig.program().files.working_directory = folder.path();
  soak::SignFolder sign(folder.path());
  sign.prepare();
  sign.put("arial.F32", show_test::test_font_file());
  // Every night from three to four the schedule runs a show of its own.
  std::ifstream first_show(folder.path() / "fileco32.dat", std::ios::binary);
  sign.put("NIGHT.SHW", std::string(std::istreambuf_iterator<char>(first_show), {}));
  sign.put("schedule.txt", "*  03:00-04:00  NIGHT\r\n");
  HeadlessPlatform& clock = rig.headless();
  rig.state().kiosk.start.sign_name = "soak";

  std::vector<Reading> days;
  // The status is read every minute: right after midnight too.
  double oldest_status = 0;
  int status_reads = 0;
  int tick_wraps = 0;
  int64_t last_ticks = clock.tick_count();
  // What comes to the sign.
  const soak::Recurring sign_life[] = {
      {minute,
       [&](long n) {
         sign.replace_message(n);
         const int64_t ticks = clock.tick_count();
         tick_wraps += ticks < last_ticks ? 1 : 0;
         last_ticks = ticks;
         const double age = status_age(folder.path(), clock);
         oldest_status = age < 0 ? 1e9 : std::max(oldest_status, age);
         ++status_reads;
       }},
      {hour, [&](long n) { sign.replace_show_file(n); }},
      {day,
       [&](long) {
         days.push_back({heap_in_use_bytes(), soak::resident_kb(), soak::open_descriptors(),
                         sign.temporary_files(), sign.entries()});
       }},
  };
  soak::Timetable timetable(sign_life);

  // The show goes through its list in order, so every message step changes
  // the index, unless a new show file has just started the list again from
  // the top, which sets the show's start time; a wait that stalled (at
  // midnight, say) would leave the show on one message far longer.
  std::optional<size_t> last_index;
  double last_start = -1, last_step_at = 0, longest_step = 0;
  int nights = 0;
  std::string last_running;
  rig.on_poll([&] {
    const double now = clock.elapsed();
    timetable.run_due(now);
    const std::string& running = rig.state().kiosk.show_file_name;
    if (running != last_running) nights += running == "NIGHT.SHW" ? 1 : 0;
    last_running = running;
    const ShowSettings& show = rig.state().show;
    if (show.show_current_index == last_index && show.show_start_time == last_start) return;
    last_index = show.show_current_index;
    last_start = show.show_start_time;
    longest_step = std::max(longest_step, now - last_step_at);
    last_step_at = now;
  });
  clock.set_poll_step(poll_step);
  clock.set_time_limit(soak_days * day + minute);

  Entry entry = &start_kiosk_show;
  for (;;) {
    const show_test::Outcome outcome = rig.run(entry);
    if (outcome.script_finished) break;
    ASSERT_NE(outcome.next, nullptr) << "the show ended on its own";
    ASSERT_NE(outcome.next, &enter_show_summary) << "the show ended on its own";
    entry = outcome.next;
  }

  ASSERT_EQ(days.size(), static_cast<size_t>(soak_days));
  EXPECT_EQ(tick_wraps, soak_days);
  EXPECT_EQ(nights, soak_days);
  EXPECT_LT(longest_step, longest_message);
  const Reading& first = days.front();
  EXPECT_EQ(status_reads, soak_days * 24 * 60);
  EXPECT_LE(oldest_status, 61) << "written longer ago than a minute and its clock's step";
  for (size_t d = 1; d < days.size(); ++d) {
    SCOPED_TRACE("day " + std::to_string(d + 1));
    EXPECT_LE(days[d].heap_bytes, first.heap_bytes + 64 * 1024);
    if (plain_allocator) {
      EXPECT_LE(days[d].resident_kb, first.resident_kb + 1024);
    }
    EXPECT_EQ(days[d].descriptors, first.descriptors);
    EXPECT_EQ(days[d].temporary_files, 0);
    EXPECT_EQ(days[d].folder_entries, first.folder_entries);
  }
}

}  // namespace
}  // namespace msgshow
