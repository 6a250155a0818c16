#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "shell/program.h"

namespace msgshow {

// The --quickshow start: straight into the show the schedule of the working
// folder gives now (the saved show when it has none), without the title and
// the main menu, as a kiosk show that follows its schedule and show files.
// What the command line said is in state.kiosk.start beforehand. The bad lines
// of the schedule are said on stderr. A show that cannot run, or a
// configuration that cannot be read, ends the program through a DiskError
// (one line on stderr, exit status 1).
[[noreturn]] void start_kiosk_show(Program& program);

// Why that show cannot run (or the configuration cannot be read), or nothing
// when it can; lets the program say so before it opens its window.
std::optional<std::string> kiosk_show_problem(const std::filesystem::path& data_directory,
                                              const KioskStart& start);

}  // namespace msgshow
