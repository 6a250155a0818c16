// The look at alert.txt that every key check of a kiosk show takes: a stat of
// the file, nothing more while it stays the same, in a folder of 300 messages;
// and the read of a changed alert file.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

#include "kiosk/alert_file.h"
#include "kiosk/alert_watch.h"
#include "services/local_time_text.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

struct AlertFolder {
  explicit AlertFolder(bool with_alert) {
    for (int i = 0; i < 300; ++i)
      std::ofstream(folder.path() / ("MSG" + std::to_string(i) + ".M32")) << "x";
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
  state.SetLabel(with_alert ? "an alert in force, unchanged" : "no alert.txt");
}
BENCHMARK(BM_LookAtAnUnchangedAlertFile)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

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
