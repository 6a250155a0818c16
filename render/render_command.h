#pragma once

#include <filesystem>
#include <ostream>
#include <span>
#include <string>

namespace msgshow {

// `msgshow render INPUT OUTPUT`: draws a message file (NAME.M32) into a PNG of
// its last picture or a GIF of its animation, or a show file into a GIF of one
// pass through the show, on the headless platform; `--help` prints the help on
// `out`. Returns the exit status: 0 when written (or helped), 1 when the input
// cannot be shown or the output not written, 2 for a wrong command line; every
// problem is one line on `errors`.
int run_render_command(std::span<const std::string> arguments,
                       const std::filesystem::path& data_directory, std::ostream& out,
                       std::ostream& errors);

}  // namespace msgshow
