#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "services/platform/window_options.h"
#include "services/time/calendar.h"
#include "shell/options_file.h"

namespace msgshow {

// The program's command line: its options, usage and help texts.

enum class CommandLineRequest {
  run,          // open the window with the options
  help,         // print the help text and stop
  version,      // print the version and stop
  usage_error,  // print the error and the usage on stderr, exit status 2
};

struct CommandLine {
  CommandLineRequest request = CommandLineRequest::run;
  WindowOptions window;
  bool quickshow = false;  // start straight into the saved show
  // --quickshow NAME: the named show NAME.SHW instead of fileco32.dat, as
  // given (the program checks that it is a show name).
  std::string quickshow_name;
  std::string sign;  // --sign NAME: the sign's name for its own files; empty: the host's
  // --at "YYYY-MM-DD HH:MM[:SS]": a rehearsal whose day starts then.
  std::optional<LocalTime> rehearsal_at;
  std::string error;  // what was wrong, for usage_error

  // Where the program works and whether it only runs the set-up form.
  std::string folder;  // --folder DIR as given; empty for the current folder
  bool setup = false;  // --setup: the set-up form, then the end
};

// Reads the arguments after the program name: --fullscreen, --scale N (also
// --scale=N), --present HOW, --scale-mode fill|whole, --rotate 0|90|180|270,
// --verbose, --quickshow [NAME] (the name is the next argument unless that starts with '-';
// also --quickshow=NAME), --sign NAME, --at "YYYY-MM-DD HH:MM[:SS]", --help,
// --version, --folder DIR, --setup, and -- to end them. Any argument that is
// not one of them, a value that is not one the option takes, an empty folder,
// a sign name that is not one, an argument after --, --setup with
// --quickshow, or --at without it makes it a usage error; its text names the
// options file and line of the argument at fault, as `places` (one an
// argument, none for a plain command line) say. A --quickshow that only an
// options file holds does not apply to --setup.
CommandLine parse_command_line(std::span<const std::string> arguments,
                               std::span<const ArgumentPlace> places = {});

// The one-line usage summary.
std::string usage_text();
// The usage summary followed by a line for each option.
std::string help_text();
// "msgshow" and the version number.
std::string version_text();

}  // namespace msgshow
