/*
 * Takes the first word of a command line as a program name and calls the table entry that plays
 * that program. The platform hears of the line before the lookup, so it is told of unknown
 * programs too. A match draws into the caller's screen and returns when done; otherwise a
 * DiskError is thrown.
 */
#include "companions/command_line.h"

#include <string>

#include "companions/editor_art.h"
#include "companions/menu_art.h"
#include "companions/setup_art.h"
#include "companions/setup_form.h"
#include "services/text/text_helpers.h"

namespace msgshow {
namespace {

using Companion = void (*)(Platform&, Screen&, FileLayer&, std::string_view arguments);

struct KnownProgram {
  std::string_view name;  // lower case
  Companion run;
};

// The companion programs served in-process, by their lower-case names.
constexpr KnownProgram known_programs[] = {
    {"setup32.exe", [](Platform& platform, Screen& screen, FileLayer& files,
                       std::string_view) { run_setup_form(platform, screen, files); }},
    {"vgaint32.exe",
     [](Platform&, Screen& screen, FileLayer&, std::string_view) { paint_menu_art(screen); }},
    {"vgasho32.exe",
     [](Platform&, Screen& screen, FileLayer&, std::string_view) { paint_show_setup_art(screen); }},
    {"create32.exe", [](Platform&, Screen& screen, FileLayer&,
                        std::string_view) { paint_editor_art(screen, EditorArt::new_message); }},
    {"change32.exe",
     [](Platform&, Screen& screen, FileLayer&, std::string_view) {
       paint_editor_art(screen, EditorArt::changed_message);
     }},
};

}  // namespace

void run_command_line(Platform& platform, Screen& screen, FileLayer& files,
                      std::string_view command_line) {
  platform.command_started(command_line);
  const size_t start = command_line.find_first_not_of(' ');
  // A blank line becomes an empty name that matches no entry; substr(npos) would throw
  // out_of_range instead.
  const std::string_view rest =
      start == std::string_view::npos ? std::string_view{} : command_line.substr(start);
  const size_t end = rest.find(' ');
  const std::string program = lower_case(rest.substr(0, end));
  // Drops just one space after the name: "SETUP32.EXE  a" gives the arguments " a".
  const std::string_view arguments =
      end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  for (const KnownProgram& known : known_programs) {
    // An exact match, so a name with a folder or without ".exe" is not found.
    if (known.name == program) {
      known.run(platform, screen, files, arguments);
      return;
    }
  }
  throw DiskError{"cannot start program " + std::string(command_line)};
}

}  // namespace msgshow
