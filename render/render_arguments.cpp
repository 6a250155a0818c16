/*
 * Sorts the arguments into options and file names in one pass, so options may stand before,
 * between or after the files. The first problem met is thrown as RenderUsageError.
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
  std::vector<std::string_view> files;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (is_option(argument, effect_seconds_option)) {
      const auto value = option_value(arguments, i, effect_seconds_option);
      // A missing value and one out of range both end up as an empty optional, so one check covers
      // them.
      const auto seconds =
          value ? whole_number_in(*value, 0, longest_effect_seconds) : std::nullopt;
      if (!seconds) {
        throw RenderUsageError{"--effect-seconds needs a whole number from 0 to " +
                               std::to_string(longest_effect_seconds)};
      }
      result.effect_seconds = *seconds;
    } else if (argument.starts_with("--")) {
      // Only two dashes mark an option: "-x" counts as a file name.
      throw RenderUsageError{"unknown option '" + std::string(argument) + "'"};
    } else {
      files.push_back(argument);
    }
  }
  if (files.size() != 2) throw RenderUsageError{"render needs an input file and an output file"};
  result.input = files[0];
  result.output = files[1];
  return result;
}

}  // namespace msgshow
