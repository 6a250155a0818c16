/*
 * Sorts the words after "render" into options and operands in one pass, then requires exactly two
 * operands, the input first and the output second. Problems are thrown as RenderUsageError.
 * Whether the files exist or have a fitting extension is not looked at here.
 */
#include "render/render_arguments.h"

#include <string_view>
#include <vector>

#include "services/command_line_options.h"

namespace msgshow {
namespace {

constexpr std::string_view effect_seconds_option = "--effect-seconds";

}  // namespace

RenderArguments parse_render_arguments(std::span<const std::string> arguments) {
  RenderArguments result;
  // These views point into the caller's strings; the paths in the result take their own copies.
  std::vector<std::string_view> files;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == end_of_options) {
      // Everything after the marker is a file, so even "--help" there is a name.
      files.insert(files.end(), arguments.begin() + i + 1, arguments.end());
      break;
    } else if (argument == help_option) {
      // Parsing goes on, so a wrong option after --help is still an error.
      result.help = true;
    } else if (is_option(argument, effect_seconds_option)) {
      // For "--effect-seconds 5", option_value moves i on to the 5, and the loop's own step then
      // passes it. When the option is repeated, the last value stands.
      const auto value = option_value(arguments, i, effect_seconds_option);
      const auto seconds =
          value ? whole_number_in(*value, 0, longest_effect_seconds) : std::nullopt;
      if (!seconds) {
        throw RenderUsageError{"--effect-seconds needs a whole number from 0 to " +
                               std::to_string(longest_effect_seconds)};
      }
      result.effect_seconds = *seconds;
    } else if (argument.starts_with("--")) {
      // Only a double dash is refused; a name such as "-a.M32" counts as a file.
      throw RenderUsageError{"unknown option '" + std::string(argument) + "'"};
    } else {
      files.push_back(argument);
    }
  }
  // Help is answered before the files are counted, since it needs none.
  if (result.help) return result;
  if (files.size() != 2) throw RenderUsageError{"render needs an input file and an output file"};
  result.input = files[0];
  result.output = files[1];
  return result;
}

std::string render_help_text() {
  return "usage: msgshow render NAME.M32 OUT.png|OUT.gif\n"
         "       msgshow render [--effect-seconds N] fileco32.dat OUT.gif\n"
         "\n"
         "Draws a message file into a PNG of the screen a show leaves when the\n"
         "message's last line is drawn, or into a GIF of its animation with its line\n"
         "speeds, pauses and blinking; draws a show file into a GIF of one pass\n"
         "through the show, with its intervals and effects. No window is opened.\n"
         "\n"
         "  --effect-seconds N  in a show's GIF, each interval's effect runs for N\n"
         "                      seconds (0 to " +
         std::to_string(longest_effect_seconds) + ", default " +
         std::to_string(default_effect_seconds) +
         "); the rest of the\n"
         "                      interval holds its picture\n"
         "  --help              show this text\n"
         "  --                  end the options: the files follow, even one that\n"
         "                      starts with -\n"
         "\n"
         "Exit status: 0 when the picture was written, 1 when the input cannot be\n"
         "shown or the picture cannot be written, 2 for a wrong command line.\n";
}

}  // namespace msgshow
