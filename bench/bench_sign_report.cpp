// What a named sign's status and picture cost a kiosk show: the check at
// every key check of a drawing when nothing is due, the picture's check after
// a message step (unchanged, redrawn the same, changed but not due yet), and
// a picture written: the PNG made and written through the status folder.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "kiosk/sign_picture.h"
#include "kiosk/sign_report.h"
#include "services/drawing/png_writer.h"
#include "show/font.h"
#include "show/renderer.h"
#include "tests/show_test_support.h"

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;
using show_test::ShowRig;

// A kiosk show of the sign "bench" with a screen of drawn lines, its status
// and first picture written.
std::unique_ptr<ShowRig> sign_with_a_message() {
  auto rig = std::make_unique<ShowRig>();
  rig->program().files.data_directory = MSGSHOW_TEST_DATA_DIR;
  try {
    load_font(rig->program().files, 1, rig->state().font);
  } catch (const DiskError&) {
    show_test::load_test_font(rig->state().font);
  }
  Line line;
  line.text = "NOW SERVING 42";
  line.text_colour = 14;
  line.size = 2;
  MessageBuilder message(1);
  message.lines(4, line);
  rig->state().document = message.document();
  rig->state().show.show_running = true;
  rig->headless().set_time_limit(1e12);
  draw_message(rig->program());
  KioskState& kiosk = rig->state().kiosk;
  kiosk.kiosk_show = true;
  kiosk.start.sign_name = "bench";
  kiosk.show_file_name = "fileco32.dat";
  report_sign_status(rig->program());
  report_sign_picture(rig->program());
  return rig;
}

// The check at every key check of a drawn character.
void status_check_with_nothing_due(benchmark::State& state) {
  auto rig = sign_with_a_message();
  for (auto _ : state) report_sign_status(rig->program());
}
BENCHMARK(status_check_with_nothing_due);

// After a message step that left the picture written last on the screen.
void picture_check_unchanged(benchmark::State& state) {
  auto rig = sign_with_a_message();
  for (auto _ : state) report_sign_picture(rig->program());
}
BENCHMARK(picture_check_unchanged);

// The same picture drawn again: the pixels are compared.
void picture_check_redrawn_the_same(benchmark::State& state) {
  auto rig = sign_with_a_message();
  for (auto _ : state) {
    ++rig->screen().changes;
    report_sign_picture(rig->program());
  }
}
BENCHMARK(picture_check_redrawn_the_same)->Unit(benchmark::kMicrosecond);

// Another picture within ten seconds of the last: it is kept for later.
void picture_check_changed_not_due(benchmark::State& state) {
  auto rig = sign_with_a_message();
  uint8_t colour = 0;
  for (auto _ : state) {
    rig->screen().pixel(0, 0) = ++colour % 16;
    ++rig->screen().changes;
    report_sign_picture(rig->program());
  }
}
BENCHMARK(picture_check_changed_not_due)->Unit(benchmark::kMicrosecond);

// The PNG of the message's screen.
void picture_encoded(benchmark::State& state) {
  auto rig = sign_with_a_message();
  size_t bytes = 0;
  for (auto _ : state) bytes = encode_png(rig->screen()).size();
  state.counters["png_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(picture_encoded)->Unit(benchmark::kMicrosecond);

// A picture due and written: compared, made and written to signs/bench.png.
void picture_written(benchmark::State& state) {
  auto rig = sign_with_a_message();
  uint8_t colour = 0;
  for (auto _ : state) {
    rig->headless().wait(picture_every_seconds);
    rig->screen().pixel(0, 0) = ++colour % 16;
    ++rig->screen().changes;
    report_sign_picture(rig->program());
  }
}
BENCHMARK(picture_written)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msgshow
