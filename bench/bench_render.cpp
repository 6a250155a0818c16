// msgshow render as a user runs it: the whole process, from its start to its
// exit, for a PNG of a full message and a GIF of a typical one.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/show_test_support.h"
#include "tests/temporary_folder.h"

extern char** environ;

namespace msgshow {
namespace {

using show_test::Line;
using show_test::MessageBuilder;

// Runs the program with the arguments and waits for it; throws unless it ends with 0.
void run_program(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::string program = MSGSHOW_BINARY;
  argv.push_back(program.data());
  std::vector<std::string> copies = arguments;
  for (std::string& argument : copies) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
    throw std::runtime_error("cannot start " + program);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("msgshow render failed");
}

void write(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// Text that fills a line as a real message does.
Line text_line(int k, int speed) {
  return {.text = "Line " + std::to_string(k) + ": fresh bread daily",
          .screen_colour = 1 + k % 7,
          .text_colour = 15,
          .speed = speed};
}

// A message of 22 Normal lines: the screen fills and scrolls twelve times.
void png_of_22_lines(benchmark::State& state) {
  TemporaryFolder folder("msgshow-bench-render");
  MessageBuilder message(0, 15);
  for (int k = 1; k <= 22; ++k) message.line(text_line(k, 1 + k % 4));
  write(folder.path() / "FULL.M32", message.file_bytes());
  const std::string in = (folder.path() / "FULL.M32").string();
  const std::string out = (folder.path() / "full.png").string();
  for (auto _ : state) run_program({"render", in, out});
  state.counters["png_bytes"] = static_cast<double>(std::filesystem::file_size(out));
}
BENCHMARK(png_of_22_lines)->Unit(benchmark::kMillisecond)->UseRealTime();

// Six lines at mixed speeds with one blink line, one PAUSE of 5 seconds.
void gif_of_typical_message(benchmark::State& state) {
  TemporaryFolder folder("msgshow-bench-render");
  MessageBuilder message(1, 15);
  for (int k = 1; k <= 6; ++k) {
    Line line = text_line(k, 1 + k % 4);
    line.blink = k == 6 ? 1 : 0;
    message.line(line);
  }
  message.pause(5);
  write(folder.path() / "TYPICAL.M32", message.file_bytes());
  const std::string in = (folder.path() / "TYPICAL.M32").string();
  const std::string out = (folder.path() / "typical.gif").string();
  for (auto _ : state) run_program({"render", in, out});
  state.counters["gif_bytes"] = static_cast<double>(std::filesystem::file_size(out));
}
BENCHMARK(gif_of_typical_message)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace msgshow
