// Costs of the file services the browser and the save dialog lean on: listing
// a folder of 300 message files and writing a 30 KB message file in place.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "services/directory.h"
#include "services/files.h"
#include "tests/temporary_folder.h"

namespace msgshow {
namespace {

void BM_ListDirectory300Files(benchmark::State& state) {
  TemporaryFolder folder("msgshow-bench");
  for (int i = 0; i < 300; ++i)
    std::ofstream(folder.path() / ("msg" + std::to_string(i) + ".m32")) << "x";
  for (int i = 0; i < 20; ++i)
    std::ofstream(folder.path() / ("other" + std::to_string(i) + ".txt"));
  FileLayer files;
  files.working_directory = folder.path();
  std::vector<std::string> table(356);
  for (auto _ : state) {
    int result = list_directory(files, "*.M32", 23, table, 1);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(table.data());
  }
}
BENCHMARK(BM_ListDirectory300Files)->Unit(benchmark::kMicrosecond);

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
