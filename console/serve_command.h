#pragma once

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace msgshow {

inline constexpr std::string_view serve_command = "serve";

// `msgshow serve [--listen HOST:PORT] [--folder DIR] [--tls-cert FILE --tls-key FILE]`
// serves the browser console of the working folder until SIGINT or SIGTERM;
// `msgshow serve --set-password [--folder DIR]` asks for the console password
// on the terminal and stores its hash. The arguments follow the command's
// word. Returns the exit status: 0 when done, 1 when the console cannot start
// (no password stored, the address in use, ...), 2 for a wrong command line.
int run_serve_command(std::span<const std::string> arguments,
                      const std::filesystem::path& data_directory, std::ostream& out,
                      std::ostream& errors);

}  // namespace msgshow
