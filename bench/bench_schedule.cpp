// Costs of the schedule a kiosk show follows: reading a schedule of 500 lines,
// deciding from it what runs, a day's plan, and the look at the folder that
// every message step takes (the schedule file unchanged, read from memory).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include "kiosk/kiosk_schedule.h"
#include "kiosk/kiosk_state.h"
#include "kiosk/schedule_choice.h"
#include "kiosk/schedule_reader.h"
#include "services/time/calendar.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

constexpr int schedule_lines = 500;

// A fleet's year: windows on days of the week, holidays and their ranges,
// nights off, comments and a default, 500 lines in all.
std::string schedule_of_500_lines() {
  const char* days[] = {"Mon-Fri", "Sat,Sun", "Mon,Wed,Fri", "Tue-Thu", "*", "Fri-Mon"};
  std::ostringstream text;
  int lines = 0;
  const auto line = [&](const std::string& rule) {
    text << rule << '\n';
    ++lines;
  };
  line("# the schedule of a fleet");
  line("default EVENING");
  for (int i = 0; lines < schedule_lines - 150; ++i) {
    const int start = (i * 37) % (23 * 60);
    const int end = (start + 30 + (i % 7) * 45) % (24 * 60);
    line(std::string(days[i % 6]) + " " + window_text({start, end == start ? start + 1 : end}) +
         " SHOW" + std::to_string(i % 40));
  }
  for (int i = 0; lines < schedule_lines - 2; ++i) {
    const CalendarDate date = days_after({2026, 1, 1}, i * 2);
    if (i % 3 == 0) {
      line(date_text(date) + ".." + date_text(days_after(date, 2)) + " HOLIDAY");
    } else {
      line(date_text(date) + " 10:00-16:00 SPECIAL" + std::to_string(i % 9) + "  # a day");
    }
  }
  line("* 23:00-06:00 OFF");
  line("");
  return text.str();
}

void BM_ReadScheduleOf500Lines(benchmark::State& state) {
  const std::string text = schedule_of_500_lines();
  for (auto _ : state) {
    Schedule schedule = read_schedule_text(text);
    benchmark::DoNotOptimize(schedule.rules.data());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(text.size()));
  state.SetLabel(std::to_string(read_schedule_text(text).rules.size()) + " rules");
}
BENCHMARK(BM_ReadScheduleOf500Lines)->Unit(benchmark::kMicrosecond);

// One decision at each message step, through a day and a year of dates.
void BM_DecideFrom500LineSchedule(benchmark::State& state) {
  const Schedule schedule = read_schedule_text(schedule_of_500_lines());
  int64_t step = 0;
  for (auto _ : state) {
    const LocalTime now{days_after({2026, 1, 1}, step % 365), static_cast<double>(step % 86400)};
    ScheduleChoice choice = choose_scheduled_show(schedule, now);
    benchmark::DoNotOptimize(choice);
    step += 613;
  }
}
BENCHMARK(BM_DecideFrom500LineSchedule)->Unit(benchmark::kMicrosecond);

void BM_DayPlanOf500LineSchedule(benchmark::State& state) {
  const Schedule schedule = read_schedule_text(schedule_of_500_lines());
  for (auto _ : state) {
    auto plan = day_plan(schedule, {2026, 12, 24});
    benchmark::DoNotOptimize(plan.data());
  }
}
BENCHMARK(BM_DayPlanOf500LineSchedule)->Unit(benchmark::kMillisecond);

// What every message step costs a kiosk show beyond its show file: the look at
// the folder (a sign's own schedule, then the shared one) among 300 messages,
// the unchanged file not read again, and the decision. A folder unchanged for
// a while is looked through once; one changed moments ago at every step.
void BM_MessageStepLookAtAnUnchangedSchedule(benchmark::State& state) {
  TemporaryFolder folder("msgshow-bench");
  for (int i = 0; i < 300; ++i)
    std::ofstream(folder.path() / ("MSG" + std::to_string(i) + ".M32")) << "x";
  std::ofstream(folder.path() / "schedule.txt") << schedule_of_500_lines();
  const bool settled = state.range(1) == 1;
  if (settled) {
    const timespec an_hour_ago[2] = {{std::time(nullptr) - 3600, 0},
                                     {std::time(nullptr) - 3600, 0}};
    ::utimensat(AT_FDCWD, folder.path().c_str(), an_hour_ago, 0);
  }
  FileLayer files;
  files.working_directory = folder.path();
  KioskState kiosk;
  kiosk.start.sign_name = state.range(0) == 1 ? "FRONT" : "";
  std::ostringstream errors;
  take_schedule(files, kiosk);
  double seconds = 7 * 3600;
  for (auto _ : state) {
    follow_schedule(files, kiosk, errors);
    ScheduleChoice choice = choose_scheduled_show(kiosk.schedule.rules, {{2026, 12, 21}, seconds});
    benchmark::DoNotOptimize(choice);
    seconds += 1;
  }
  state.SetLabel(
      std::string(state.range(0) == 1 ? "a sign name without its own schedule" : "no sign name") +
      (settled ? ", folder unchanged for an hour" : ", folder changed just now"));
}
BENCHMARK(BM_MessageStepLookAtAnUnchangedSchedule)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msgshow
