// Reading and writing a message of 999 full lines (each should stay under
// 2 ms), through the file layer and as pure encoding and decoding.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "messages/line_layout.h"
#include "messages/message_file.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

// 999 centred, underlined lines of 20 characters with accented letters.
Document full_message() {
  Document d;
  clear_document(d);
  FormatRecord format{};
  format[field::screen_colour] = 1;
  format[field::text_colour] = 14;
  format[field::underline] = 1;
  format[field::justify] = 2;
  format[field::size] = 1;
  format[field::speed] = 1;
  format[field::top] = format[field::bottom] = 1;
  d.line_format[master_slot] = format;
  for (int slot = first_line_slot; slot <= last_line_slot; ++slot) {
    // A three-digit slot number gives 10 + 3 + 7 = 20 characters, a shorter one fewer. The 2
    // repeats the justify value set in the format above.
    d.line_text[slot] = aligned_line_text("Caf\x82 line " + std::to_string(slot) + " \x9c 9.99", 2);
    d.line_format[slot] = format;
    // Runs after the format is copied in, because a later copy would overwrite anything stored in
    // this line's format.
    compute_line_layout(d.line_text[slot], d.line_format[slot]);
  }
  d.master_font = 3;
  return d;
}

void BM_WriteMessage999Lines(benchmark::State& state) {
  TemporaryFolder folder("msgshow-bench");
  FileLayer files;
  files.working_directory = folder.path();
  // Built before the loop, so that only the writing is timed. Each pass writes to the same name,
  // so from the second on the file already exists.
  const Document d = full_message();
  for (auto _ : state) write_message_file(files, "BIG", d);
}
BENCHMARK(BM_WriteMessage999Lines)->Unit(benchmark::kMicrosecond);

void BM_ReadMessage999Lines(benchmark::State& state) {
  TemporaryFolder folder("msgshow-bench");
  FileLayer files;
  files.working_directory = folder.path();
  // The file must exist before the first timed read, and it is written only once.
  write_message_file(files, "BIG", full_message());
  // One Document serves every pass, so from the second on a read meets the lines of the one
  // before.
  Document d;
  for (auto _ : state) {
    read_message_file(files, "BIG", d);
    benchmark::DoNotOptimize(d.line_text.data());
  }
}
BENCHMARK(BM_ReadMessage999Lines)->Unit(benchmark::kMicrosecond);

void BM_EncodeMessage999Lines(benchmark::State& state) {
  const Document d = full_message();
  // The result is a temporary, so freeing it is part of the time measured.
  for (auto _ : state) benchmark::DoNotOptimize(encode_message_file(d));
}
BENCHMARK(BM_EncodeMessage999Lines)->Unit(benchmark::kMicrosecond);

void BM_DecodeMessage999Lines(benchmark::State& state) {
  // The bytes are made once in memory, which keeps both encoding and file access out of the
  // timing.
  const std::string bytes = encode_message_file(full_message());
  Document d;
  for (auto _ : state) {
    decode_message_file(bytes, d);
    benchmark::DoNotOptimize(d.line_text.data());
  }
}
BENCHMARK(BM_DecodeMessage999Lines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msgshow
