#pragma once

#include <filesystem>
#include <span>
#include <string>

namespace msgshow {

// How long each interval's effect runs in a rendered GIF unless the command
// line says otherwise; the rest of the interval holds the effect's picture.
inline constexpr int default_effect_seconds = 10;
// The longest interval a show can have: a cap this long draws every effect whole.
inline constexpr int longest_effect_seconds = 999 * 60;

// What `msgshow render [--effect-seconds N] INPUT OUTPUT` asks for.
struct RenderArguments {
  std::filesystem::path input;
  std::filesystem::path output;
  int effect_seconds = default_effect_seconds;
  bool help = false;  // --help: print the help text, render nothing
};

// A command line render cannot take, and why.
struct RenderUsageError {
  std::string message;
};

// Reads the arguments after "render": options and the two files, and after
// `--` files only. Throws RenderUsageError.
RenderArguments parse_render_arguments(std::span<const std::string> arguments);

// What `msgshow render --help` prints.
std::string render_help_text();

}  // namespace msgshow
