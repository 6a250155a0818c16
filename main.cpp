#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "services/files.h"
#include "services/keys.h"
#include "services/platform/sdl/sdl_platform.h"
#include "services/platform/window_options.h"
#include "shell/program.h"

namespace msgshow {
namespace {

// FOUNDATION PLACEHOLDER: stands in for run_startup until the shell lands.
// Shows the text screen with the version, then the graphics screen with the
// sixteen colours, each until Esc; then ends the program.
namespace foundation {

constexpr std::string_view banner = "msgshow " MSGSHOW_VERSION " - press Esc";
constexpr int banner_colour = 15;
constexpr int blinking_colour = 16 + 14;

void wait_for_escape(Platform& platform) {
  while (platform.wait_key() != keys::escape) {
  }
}

[[noreturn]] void entry(Program& program) {
  Screen& screen = program.screen;
  screen.mode = DisplayMode::text;
  screen.cells.fill(TextCell{' ', 7});
  for (size_t i = 0; i < banner.size(); ++i) {
    screen.cell(0, static_cast<int>(i)) = TextCell{static_cast<uint8_t>(banner[i]), banner_colour};
  }
  screen.cell(2, 0) = TextCell{'*', blinking_colour};
  ++screen.changes;
  wait_for_escape(program.platform);

  screen.mode = DisplayMode::graphics;
  screen.pixels.fill(0);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) screen.pixel(x, y) = static_cast<uint8_t>(x / 40);
  }
  ++screen.changes;
  wait_for_escape(program.platform);
  throw ProgramExit{0};
}

}  // namespace foundation

// The folder the running executable is in.
std::filesystem::path executable_directory(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  return self.parent_path();
}

int run(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const CommandLine command_line = parse_command_line(arguments);
  switch (command_line.request) {
    case CommandLineRequest::help:
      std::cout << help_text();
      return 0;
    case CommandLineRequest::version:
      std::cout << version_text();
      return 0;
    case CommandLineRequest::usage_error:
      std::cerr << "msgshow: " << command_line.error << '\n' << usage_text();
      return 2;
    case CommandLineRequest::run:
      break;
  }

  std::unique_ptr<Platform> platform;
  try {
    platform = make_sdl_platform(command_line.window);
  } catch (const DisplayUnavailable& failure) {
    std::cerr << "msgshow: " << failure.message << '\n';
    return 1;
  }
  auto program = std::make_unique<Program>(*platform);
  program->files.data_directory = executable_directory(argv[0]) / "data";
  try {
    return program->run(foundation::entry);
  } catch (const DiskError& failure) {
    std::cerr << "msgshow: " << failure.message << '\n';
    return 1;
  }
}

}  // namespace
}  // namespace msgshow

int main(int argc, char** argv) {
  return msgshow::run(argc, argv);
}
