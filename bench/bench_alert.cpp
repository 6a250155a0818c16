// The look at alert.txt of a kiosk show: a stat of the file, nothing more
// while it stays the same, in a folder of 300 messages; the whole look at
// every key check, which reads the monotonic clock and takes that stat every
// tenth of a second; and the read of a changed alert file.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

#include "kiosk/alert_file.h"
#include "kiosk/alert_watch.h"
#include "kiosk/kiosk_alert.h"
#include "services/platform/headless/headless_platform.h"
#include "services/time/local_time_text.h"
#include "shell/program.h"
#include "tests/forwarding_platform.h"
#include "tests/kiosk_test_support.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

struct AlertFolder {
  explicit AlertFolder(bool with_alert) {
    for (int i = 0; i < 300; ++i)
      std::ofstream(folder.path() / ("MSG" + std::to_string(i) + ".M32"), std::ios::binary)
          << kiosk_test::message_in(kiosk_test::red);
    files.working_directory = folder.path();
    if (with_alert)
      give_alert(files, alert_of("MSG1", wall_clock_seconds(), 600, {"hall", "cafe"}));
  }
  TemporaryFolder folder{"msgshow-bench-alert"};
  FileLayer files;
};

void BM_LookAtAnUnchangedAlertFile(benchmark::State& state) {
  const bool with_alert = state.range(0) == 1;
  AlertFolder f(with_alert);
  AlertWatch watch;
  alert_file_changed(f.files, watch);
  for (auto _ : state) {
    bool changed = alert_file_changed(f.files, watch);
    benchmark::DoNotOptimize(changed);
  }
  state.SetLabel(with_alert ? "alert.txt there, unchanged" : "no alert.txt");
}
BENCHMARK(BM_LookAtAnUnchangedAlertFile)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

// The headless platform with the machine's own monotonic clock, as the window has it.
class SteadyClockPlatform final : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  double monotonic_seconds() override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

void BM_KeyCheckLookForAlert(benchmark::State& state) {
  const bool with_alert = state.range(0) == 1;
  AlertFolder f(false);
  HeadlessPlatform headless;
  SteadyClockPlatform platform(headless);
  Program program(platform);
  program.files = f.files;
  program.state.kiosk.kiosk_show = true;
  program.state.kiosk.start.sign_name = "lobby";  // the alert is for other signs
  if (with_alert) give_alert(f.files, alert_of("MSG1", wall_clock_seconds(), 600, {"hall"}));
  look_for_alert(program);
  for (auto _ : state) {
    look_for_alert(program);
    benchmark::ClobberMemory();
  }
  state.SetLabel(with_alert ? "an alert for other signs, unchanged" : "no alert.txt");
}
BENCHMARK(BM_KeyCheckLookForAlert)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

void BM_ReadAChangedAlertFile(benchmark::State& state) {
  AlertFolder f(true);
  for (auto _ : state) {
    AlertReading reading = read_alert_file(f.files);
    benchmark::DoNotOptimize(reading.alert);
  }
}
BENCHMARK(BM_ReadAChangedAlertFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msgshow
