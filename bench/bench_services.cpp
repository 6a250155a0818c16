// Costs of the file services the browser and the save dialog lean on: listing
// a folder of 300 message files and writing a 30 KB message file in place.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/files/files.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

// The listing the browser and Step 1 take their message names from.
void BM_ListDosEntries300Files(benchmark::State& state) {
  TemporaryFolder folder("msgshow-bench");
  for (int i = 0; i < 300; ++i)
    std::ofstream(folder.path() / ("msg" + std::to_string(i) + ".m32")) << "x";
  for (int i = 0; i < 20; ++i)
    std::ofstream(folder.path() / ("other" + std::to_string(i) + ".txt"));
  FileLayer files;
  files.working_directory = folder.path();
  for (auto _ : state) {
    DosListing listing = list_dos_entries(files, "*.M32");
    benchmark::DoNotOptimize(listing.entries.data());
  }
}
BENCHMARK(BM_ListDosEntries300Files)->Unit(benchmark::kMicrosecond);

void BM_WriteFile30KB(benchmark::State& state) {
  TemporaryFolder folder("msgshow-bench");
  FileLayer files;
  files.working_directory = folder.path();
  const std::string bytes(30 * 1024, 'x');
  for (auto _ : state) write_file(files, "DEMO.M32", bytes);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(bytes.size()));
}
BENCHMARK(BM_WriteFile30KB)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace msgshow
