/*
 * Turns the program's arguments into a CommandLine value, or into the text of a usage error, and
 * builds the usage, help and version texts. The parser walks the arguments once. For an option
 * with a value, is_option recognises it, option_value fetches the value and may move the index on,
 * and parse_scale or read_choice checks it against a range or a table of names. The first bad
 * argument ends the walk. Nothing is printed here and no state is kept between calls: the results
 * are returned for the caller to act on.
 */
#include "services/platform/window_options.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <optional>

namespace msgshow {
namespace {

constexpr std::string_view scale_option = "--scale";
constexpr std::string_view present_option = "--present";

// A value an option takes by name.
template <typename T>
struct Named {
  // A view, not a copy: the tables below fill it with string literals, which live as long as the
  // program.
  std::string_view name;
  T value;
};

// The order of a table is also the order in which name_list puts its names in an error message.
constexpr Named<PresentChoice> present_names[] = {
    {"auto", PresentChoice::automatic},
    {"renderer", PresentChoice::renderer},
    {"surface", PresentChoice::window_surface},
};

// The picture's size and turn.
constexpr std::string_view scale_mode_option = "--scale-mode";
constexpr std::string_view rotate_option = "--rotate";
constexpr Named<ScaleMode> scale_mode_names[] = {
    {"fill", ScaleMode::fill},
    {"whole", ScaleMode::whole},
};
constexpr Named<Rotation> rotation_names[] = {
    {"0", Rotation::none},
    {"90", Rotation::quarter},
    {"180", Rotation::half},
    {"270", Rotation::three_quarters},
};

// Whether `argument` is the option, alone (its value is the next argument) or
// as --option=value.
bool is_option(std::string_view argument, std::string_view option) {
  // The '=' must follow the option's name directly, so "--scale-mode=fill" is not taken for
  // --scale: after "--scale" comes '-'. This keeps the order of the tests in parse_command_line
  // free.
  return argument == option ||
         (argument.starts_with(option) && argument.substr(option.size()).starts_with('='));
}

// The value of the option at arguments[i]: what follows its '=', or else the
// next argument (and i moves on to it); nothing when there is no next one.
std::optional<std::string_view> option_value(std::span<const std::string> arguments, size_t& i,
                                             std::string_view option) {
  const std::string_view argument = arguments[i];
  // Relies on is_option having matched: the argument is then at least one character longer than
  // the option, so substr stays in range. "--scale=" gives an empty value, not a missing one.
  if (argument != option) return argument.substr(option.size() + 1);
  if (i + 1 == arguments.size()) return std::nullopt;
  // The next argument is taken whatever it looks like: in "--scale --help", "--help" is the value,
  // and is then refused as a number.
  return arguments[++i];
}

// The names of a table as "a, b or c".
template <typename T, size_t N>
std::string name_list(const Named<T> (&names)[N]) {
  std::string list;
  for (size_t n = 0; n < N; ++n) {
    // The separator goes before each name but the first, and " or " before the last: the four
    // rotations give "0, 90, 180 or 270".
    if (n > 0) list += n + 1 == N ? " or " : ", ";
    list += names[n].name;
  }
  return list;
}

// Reads the value of the option at arguments[i], one of `names`, into
// `chosen`; the usage error's text when the value is missing or unknown.
template <typename T, size_t N>
std::optional<std::string> read_choice(std::span<const std::string> arguments, size_t& i,
                                       std::string_view option, const Named<T> (&names)[N],
                                       T& chosen) {
  const auto value = option_value(arguments, i, option);
  if (!value) return std::string(option) + " needs a value";
  // The match is exact, case included.
  const auto named = std::find_if(std::begin(names), std::end(names),
                                  [&](const Named<T>& n) { return n.name == *value; });
  if (named == std::end(names)) {
    return std::string(option) + " needs " + name_list(names) + ", not '" + std::string(*value) +
           "'";
  }
  // Reached only for a known name, so a failed read leaves `chosen` as it was.
  chosen = named->value;
  return std::nullopt;
}

// The scale in `text`, or 0 when it is not a whole number in range.
int parse_scale(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // The whole text must be the number: "2x" stops before the end, "+2" and " 2" do not start a
  // number for from_chars, and "99999999999" overflows int.
  if (text.empty() || error != std::errc{} || stop != end) return 0;
  // 0 can stand for failure only while min_window_scale is above 0.
  if (value < min_window_scale || value > max_window_scale) return 0;
  return value;
}

CommandLine usage_error(std::string message) {
  // Starts from a fresh CommandLine, so options read before the error are dropped.
  CommandLine result;
  result.request = CommandLineRequest::usage_error;
  result.error = std::move(message);
  return result;
}

std::string scale_error(std::string_view given) {
  return "--scale needs a whole number from " + std::to_string(min_window_scale) + " to " +
         std::to_string(max_window_scale) + ", not '" + std::string(given) + "'";
}

}  // namespace

// `arguments` must not include the program's name, which would be refused as unknown. A repeated
// option keeps its last value.
CommandLine parse_command_line(std::span<const std::string> arguments) {
  CommandLine result;
  bool help = false;
  bool version = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (argument == "--fullscreen") {
      result.window.fullscreen = true;
    } else if (argument == "--quickshow") {
      result.quickshow = true;
    } else if (argument == "--help" || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (is_option(argument, scale_option)) {
      const auto value = option_value(arguments, i, scale_option);
      if (!value) return usage_error("--scale needs a number");
      // A refused value leaves 0 here, but the next line then returns a separate result.
      result.window.scale = parse_scale(*value);
      if (result.window.scale == 0) return usage_error(scale_error(*value));
    } else if (is_option(argument, present_option)) {
      const auto error =
          read_choice(arguments, i, present_option, present_names, result.window.present);
      if (error) return usage_error(*error);
    } else if (is_option(argument, scale_mode_option)) {
      const auto error =
          read_choice(arguments, i, scale_mode_option, scale_mode_names, result.window.scale_mode);
      if (error) return usage_error(*error);
    } else if (is_option(argument, rotate_option)) {
      const auto error =
          read_choice(arguments, i, rotate_option, rotation_names, result.window.rotation);
      if (error) return usage_error(*error);
    } else {
      return usage_error("unknown argument '" + std::string(argument) + "'");
    }
  }
  // Settled after the loop, so a bad argument is reported even beside --help, and --help wins over
  // --version in either order.
  if (help) {
    result.request = CommandLineRequest::help;
  } else if (version) {
    result.request = CommandLineRequest::version;
  }
  return result;
}

std::string usage_text() {
  // The choices are written out by hand here and in help_text, so a change to the name tables
  // needs the same change in both.
  return "usage: msgshow [--fullscreen] [--scale N] [--present HOW] [--scale-mode fill|whole]\n"
         "               [--rotate 0|90|180|270] [--quickshow] [--help] [--version]\n"
         "       msgshow render NAME.M32 OUT.png|OUT.gif\n"
         "       msgshow render fileco32.dat OUT.gif\n";
}

std::string help_text() {
  // The scale's range comes from the constants, but the "default" values are plain text that must
  // agree with WindowOptions.
  return usage_text() +
         "\n"
         "Shows the message presentation program in a window.\n"
         "\n"
         "  --fullscreen  start in full screen (Alt+Enter switches at any time)\n"
         "  --scale N     window size: N times 640 by 480, N from " +
         std::to_string(min_window_scale) + " to " + std::to_string(max_window_scale) +
         " (default 2)\n"
         "  --present HOW how frames reach the window: auto (the graphics card where\n"
         "                there is one, otherwise the window's own pixels), renderer\n"
         "                or surface (default auto)\n"
         "  --scale-mode fill|whole\n"
         "                fill: the largest 4:3 picture the window or screen holds,\n"
         "                kept sharp; whole: whole multiples of 640 by 480 only, every\n"
         "                pixel exact (default fill)\n"
         "  --rotate 0|90|180|270\n"
         "                turn the picture clockwise by so many degrees, for a display\n"
         "                mounted on its side or upside down (default 0)\n"
         "  --quickshow   start straight into the saved show (fileco32.dat) of the\n"
         "                working folder; exit status 1 when it cannot run\n"
         "  --help        show this text\n"
         "  --version     show the version\n"
         "\n"
         "render draws a message into a PNG of its last picture or a GIF of its\n"
         "animation, or a show file into a GIF of one pass through the show.\n";
}

std::string version_text() {
  // Starting from a std::string makes each + join text.
  return std::string("msgshow ") + MSGSHOW_VERSION + "\n";
}

}  // namespace msgshow
