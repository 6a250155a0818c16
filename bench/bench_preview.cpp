// The preview of a listed message (Step 1 and the browser): a message of 22
// lines, and a damaged file of 64 MB, which is refused without being read.
// The cost of reading that file whole, as a preview once did, is measured too.
#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <vector>

#include "messages/message_file.h"
#include "messages/preview_rows.h"
#include "services/drawing/drawing.h"
#include "services/platform/headless/headless_platform.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

constexpr PreviewLayout step1_layout{22, 8, 3, {16, 110, 272, 462}, true};
constexpr size_t huge_bytes = size_t{64} << 20;

// A folder with a 22-line message and a huge damaged one, and a program on it.
struct PreviewRig {
  PreviewRig() : program(platform) {
    program.files.working_directory = folder.path();
    set_graphics_mode(program.screen);
    Document d;
    clear_document(d);
    for (int slot = first_line_slot; slot < first_line_slot + 22; ++slot) {
      d.line_text[slot] = "A line of the message " + std::to_string(slot);
      d.line_format[slot][field::text_colour] = 14;
    }
    write_message_file(program.files, "SHORT", d);
    std::string huge = encode_message_file(d);
    huge.resize(huge_bytes, 'x');
    std::ofstream(folder.path() / "HUGE.M32", std::ios::binary) << huge;
  }
  TemporaryFolder folder{"msgshow-bench-preview"};
  HeadlessPlatform platform;
  Program program;
  std::vector<std::string> text;
  std::vector<FormatRecord> format;
};

void BM_PreviewOf22Lines(benchmark::State& state) {
  PreviewRig rig;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        show_preview(rig.program, step1_layout, "SHORT", rig.text, rig.format));
}
BENCHMARK(BM_PreviewOf22Lines)->Unit(benchmark::kMicrosecond);

void BM_PreviewOfA64MegabyteFile(benchmark::State& state) {
  PreviewRig rig;
  for (auto _ : state)
    benchmark::DoNotOptimize(show_preview(rig.program, step1_layout, "HUGE", rig.text, rig.format));
}
BENCHMARK(BM_PreviewOfA64MegabyteFile)->Unit(benchmark::kMicrosecond);

void BM_ReadingA64MegabyteFileWhole(benchmark::State& state) {
  PreviewRig rig;
  for (auto _ : state)
    benchmark::DoNotOptimize(
        read_file(rig.program.files, "HUGE.M32", Lookup::working_only, huge_bytes).size());
}
BENCHMARK(BM_ReadingA64MegabyteFileWhole)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace msgshow
