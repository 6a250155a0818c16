/*
 * Chooses what the program does from its arguments and turns the outcome into an exit status. A
 * first word naming a subcommand goes straight to that command; otherwise options files are
 * expanded, the options parsed, and the values checked before a window is opened. The platform is
 * made next, then the Program that refers to it, and control passes to one entry screen. From
 * there screens hand over to one another, and the exceptions that leave Program::run are sorted
 * here into a status or a signal.
 */
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "console/serve_command.h"
#include "kiosk/alert_command.h"
#include "kiosk/kiosk_start.h"
#include "kiosk/schedule_command.h"
#include "kiosk/signs_command.h"
#include "messages/text_commands.h"
#include "render/render_command.h"
#include "services/files/data_location.h"
#include "services/files/files.h"
#include "services/files/home_path.h"
#include "services/files/working_folder.h"
#include "services/platform/sdl/sdl_platform.h"
#include "services/platform/termination.h"
#include "services/text/name_rules.h"
#include "services/text/sign_name.h"
#include "shell/command_line.h"
#include "shell/leftover_writes.h"
#include "shell/options_file.h"
#include "shell/program.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

// Kept apart from 1 (a folder, display, show or disk problem) and 2 (bad arguments), so a caller
// can tell a fault in the program itself.
constexpr int internal_error_status = 70;

// Moves into the --folder, made ready first (created and given the samples);
// false, after saying why on stderr, when that cannot be done.
bool enter_folder(const std::string& folder, const std::filesystem::path& data_directory) {
  const std::filesystem::path path = home_path(folder);
  try {
    prepare_working_folder(path, data_directory / "samples");
  } catch (const DiskError& failure) {
    std::cerr << "msgshow: " << failure.message << '\n';
    return false;
  }
  std::error_code error;
  std::filesystem::current_path(path, error);
  if (error)
    std::cerr << "msgshow: cannot work in " << path.string() << ": " << error.message() << '\n';
  return !error;
}

int run(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  const std::filesystem::path data_directory = data_directory_for(executable_directory(argv[0]));
  // Subcommands are matched on the raw first argument, before options files are expanded, so a
  // subcommand word inside an options file is not dispatched here. Most receive the arguments
  // after their own name; the message text commands get the whole list, because one function
  // serves several names.
  if (!arguments.empty() && arguments[0] == "render")
    return run_render_command(std::span(arguments).subspan(1), data_directory, std::cout,
                              std::cerr);
  if (!arguments.empty() && is_message_text_command(arguments[0]))
    return run_message_text_command(arguments, std::cin, std::cout, std::cerr);
  if (!arguments.empty() && arguments[0] == schedule_command)
    return run_schedule_command(std::span(arguments).subspan(1), std::cout, std::cerr);
  if (!arguments.empty() && arguments[0] == signs_command)
    return run_signs_command(std::span(arguments).subspan(1), std::cout, std::cerr);
  if (!arguments.empty() && arguments[0] == serve_command)
    return run_serve_command(std::span(arguments).subspan(1), data_directory, std::cout, std::cerr);
  if (!arguments.empty() && arguments[0] == alert_command)
    return run_alert_command(std::span(arguments).subspan(1), std::cout, std::cerr);
  const ExpandedArguments expanded = expand_options_files(arguments);
  if (!expanded.error.empty()) {
    std::cerr << "msgshow: " << expanded.error << '\n' << usage_text();
    return 2;
  }
  const CommandLine command_line = parse_command_line(expanded.arguments, expanded.places);
  // Help and version are answers, so they go to stdout with 0; a usage error goes to stderr with
  // 2.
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
  // Checked before the folder is prepared, so a mistyped show name ends with 2 and leaves the disk
  // untouched.
  if (!command_line.quickshow_name.empty() && !is_valid_message_name(command_line.quickshow_name)) {
    std::cerr << "msgshow: '" << command_line.quickshow_name << "' is not a show name ("
              << message_name_rule << ")\n"
              << usage_text();
    return 2;
  }
  KioskStart kiosk_start;
  kiosk_start.quickshow_name = command_line.quickshow_name;
  kiosk_start.sign_name = command_line.sign.empty() ? host_sign_name() : command_line.sign;
  kiosk_start.rehearsal_at = command_line.rehearsal_at;
  // The move comes before the kiosk check and before Program exists, so relative paths used from
  // here on resolve inside the chosen folder.
  if (!command_line.folder.empty() && !enter_folder(command_line.folder, data_directory)) return 1;
  // The check is made only for a quickshow; otherwise the empty optional skips the block. It runs
  // before the display opens, so the reason reaches stderr without a window appearing.
  if (const auto problem =
          command_line.quickshow ? kiosk_show_problem(data_directory, kiosk_start) : std::nullopt) {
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
  // Held by pointer so that it can be destroyed early, on the signal path below.
  auto program = std::make_unique<Program>(*platform);
  program->files.data_directory = data_directory;
  program->state.kiosk.start = kiosk_start;
  remove_leftover_writes(program->files);
  install_termination_handlers();
  int stop_signal = 0;
  try {
    // Setup wins when both setup and quickshow are set; with neither, the normal startup runs.
    const Entry first = command_line.setup       ? run_setup_only
                        : command_line.quickshow ? start_kiosk_show
                                                 : run_startup;
    return program->run(first);
  } catch (const TerminationRequest& request) {
    // Only the number is kept here; the cleanup waits until the handler is left.
    stop_signal = request.signal;
  } catch (const DiskError& failure) {
    std::cerr << "msgshow: " << failure.message << '\n';
    return 1;
  } catch (const EntryReturned&) {
    std::cerr << "msgshow: internal error: a screen returned instead of handing over\n";
    return internal_error_status;
  }
  // Stopped by a signal: the window closes, then the program ends by it.
  program.reset();
  // Program refers to the platform, so it had to go first. Both are reset by hand because the
  // process ends in the next call, before the destructors of these locals would run.
  platform.reset();
  end_by_signal(stop_signal);
}

}  // namespace
}  // namespace msgshow

int main(int argc, char** argv) {
  return msgshow::run(argc, argv);
}
