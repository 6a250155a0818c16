#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "messages/text_commands.h"
#include "render/render_command.h"
#include "services/data_location.h"
#include "services/files.h"
#include "services/platform/sdl/sdl_platform.h"
#include "services/platform/window_options.h"
#include "shell/kiosk_start.h"
#include "shell/program.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

constexpr int internal_error_status = 70;

int run(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::filesystem::path data_directory = data_directory_for(executable_directory(argv[0]));
  if (!arguments.empty() && arguments[0] == "render")
    return run_render_command(std::span(arguments).subspan(1), data_directory, std::cerr);
  if (!arguments.empty() && is_message_text_command(arguments[0]))
    return run_message_text_command(arguments, std::cin, std::cout, std::cerr);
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
  if (const auto problem =
          command_line.quickshow ? kiosk_show_problem(data_directory) : std::nullopt) {
    std::cerr << "msgshow: " << *problem << '\n';
    return 1;
  }

  std::unique_ptr<Platform> platform;
  try {
    platform = make_sdl_platform(command_line.window);
  } catch (const DisplayUnavailable& failure) {
    std::cerr << "msgshow: " << failure.message << '\n';
    return 1;
  }
  auto program = std::make_unique<Program>(*platform);
  program->files.data_directory = data_directory;
  try {
    return program->run(command_line.quickshow ? start_kiosk_show : run_startup);
  } catch (const DiskError& failure) {
    std::cerr << "msgshow: " << failure.message << '\n';
    return 1;
  } catch (const EntryReturned&) {
    std::cerr << "msgshow: internal error: a screen returned instead of handing over\n";
    return internal_error_status;
  }
}

}  // namespace
}  // namespace msgshow

int main(int argc, char** argv) {
  return msgshow::run(argc, argv);
}
