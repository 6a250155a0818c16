/*
 * Turns the program's arguments into a CommandLine in one pass from left to right, and holds the
 * usage, help and version texts. An argument goes to the first branch that fits it, and the first
 * one at fault ends the parse with a usage error. Rules between options, such as --at needing
 * --quickshow, are checked after the loop, so the order the options are given in does not matter.
 * Nothing is printed or run here: the caller acts on the request field.
 */
#include "shell/command_line.h"

#include <algorithm>
#include <iterator>
#include <optional>

#include "services/command_line_options.h"
#include "services/text/name_rules.h"

namespace msgshow {
namespace {

// These names serve to recognise an option and to read its value. The error texts of --scale,
// --at, --folder and --quickshow= spell the name out again, so a renaming must cover both.
constexpr std::string_view scale_option = "--scale";
constexpr std::string_view present_option = "--present";
constexpr std::string_view folder_option = "--folder";
constexpr std::string_view quickshow_option = "--quickshow";
constexpr std::string_view sign_option = "--sign";
constexpr std::string_view at_option = "--at";

// A value an option takes by name.
template <typename T>
struct Named {
  std::string_view name;
  T value;
};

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
// Angles are matched as text, not as numbers, so "90" is taken but "090" and "360" are refused.
constexpr Named<Rotation> rotation_names[] = {
    {"0", Rotation::none},
    {"90", Rotation::quarter},
    {"180", Rotation::half},
    {"270", Rotation::three_quarters},
};

// The names of a table as "a, b or c".
template <typename T, size_t N>
std::string name_list(const Named<T> (&names)[N]) {
  std::string list;
  for (size_t n = 0; n < N; ++n) {
    // With three names, n = 1 adds ", " and n = 2, the last, adds " or ": "auto, renderer or
    // surface". Two names give "fill or whole", and a single one would stand alone.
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
  // `i` goes by reference, so that a value in an argument of its own is stepped over and the main
  // loop does not meet it as an option.
  const auto value = option_value(arguments, i, option);
  if (!value) return std::string(option) + " needs a value";
  const auto named = std::find_if(std::begin(names), std::end(names),
                                  [&](const Named<T>& n) { return n.name == *value; });
  if (named == std::end(names)) {
    return std::string(option) + " needs " + name_list(names) + ", not '" + std::string(*value) +
           "'";
  }
  // Written only after a match, so a refused value leaves `chosen` as it was.
  chosen = named->value;
  return std::nullopt;
}

// The scale in `text`, or 0 when it is not a whole number in range.
int parse_scale(std::string_view text) {
  // 0 can mark a refused text only while min_window_scale is above 0; the caller turns it into
  // scale_error.
  return whole_number_in(text, min_window_scale, max_window_scale).value_or(0);
}

// Quotes the text as given and takes the limits from the constants parse_scale checks, so message
// and check agree.
std::string scale_error(std::string_view given) {
  return "--scale needs a whole number from " + std::to_string(min_window_scale) + " to " +
         std::to_string(max_window_scale) + ", not '" + std::string(given) + "'";
}

}  // namespace

CommandLine parse_command_line(std::span<const std::string> arguments,
                               std::span<const ArgumentPlace> places) {
  // `places` may be shorter than the arguments, and is empty for a plain command line; an argument
  // without an entry gets a default place.
  const auto place_of = [places](size_t i) {
    return i < places.size() ? places[i] : ArgumentPlace{};
  };
  // The error found at arguments[i], said with the options file's line it stands on.
  const auto usage_error = [&place_of](size_t i, const std::string& message) {
    // A fresh CommandLine, so the options read before the error are dropped and the caller gets
    // defaults with the request and the text.
    CommandLine failed;
    failed.request = CommandLineRequest::usage_error;
    failed.error = place_text(place_of(i)) + message;
    return failed;
  };
  CommandLine result;
  size_t at_index = 0;  // where --at stands
  // --help and --version are only noted in the loop, so that the rest is still checked: --help
  // followed by an unknown argument is a usage error.
  bool help = false;
  bool version = false;
  bool quickshow_on_command_line = false;  // not only in an options file
  size_t setup_at = 0;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // Stands before the branches so that it sees both forms, --quickshow NAME and
    // --quickshow=NAME. An empty file in the place means that the option was typed on the command
    // line.
    if (is_option(argument, quickshow_option) && place_of(i).file.empty())
      quickshow_on_command_line = true;
    if (argument == end_of_options) {
      // Nothing is taken after the options.
      if (i + 1 < arguments.size())
        return usage_error(i + 1, "unexpected argument '" + arguments[i + 1] + "' after --");
      break;
    } else if (argument == "--fullscreen") {
      result.window.fullscreen = true;
    } else if (argument == "--verbose") {
      result.window.verbose = true;
    } else if (argument == quickshow_option) {
      // For example, "--quickshow LOBBY --verbose" takes LOBBY as the name and goes on at
      // --verbose, while "--quickshow --verbose" leaves the name empty.
      result.quickshow = true;
      // The show's name is optional: an option after --quickshow is not one.
      if (i + 1 < arguments.size() && !arguments[i + 1].starts_with('-'))
        result.quickshow_name = arguments[++i];
    } else if (is_option(argument, quickshow_option)) {
      result.quickshow = true;
      // The bare form went to the branch above, so here the value stands after '=' in this same
      // argument and is read without a test for a missing one. It can still be empty, which is
      // refused because an empty name stands for the unnamed show. A name starting with '-' has to
      // be given this way.
      result.quickshow_name = *option_value(arguments, i, quickshow_option);
      if (result.quickshow_name.empty()) return usage_error(i, "--quickshow= needs a show name");
    } else if (is_option(argument, sign_option)) {
      const auto value = option_value(arguments, i, sign_option);
      if (!value || !is_sign_name(*value)) return usage_error(i, sign_name_usage(sign_option));
      result.sign = *value;
    } else if (is_option(argument, at_option)) {
      // Noted before option_value can move `i`, so that the later "--at needs --quickshow" gives
      // the place of the option and not of its value.
      at_index = i;
      const auto value = option_value(arguments, i, at_option);
      // A missing value and one that is no date both leave this empty, and the next test refuses
      // both with one message.
      result.rehearsal_at = value ? parse_date_and_time(*value) : std::nullopt;
      if (!result.rehearsal_at)
        return usage_error(i,
                           "--at needs a date and time of the calendar, \"YYYY-MM-DD HH:MM[:SS]\"");
    } else if (argument == help_option || argument == "-h") {
      help = true;
    } else if (argument == "--version") {
      version = true;
    } else if (is_option(argument, scale_option)) {
      // The branch for --scale stands before the one for --scale-mode, so it relies on is_option
      // not accepting a longer option that begins with the same letters.
      const auto value = option_value(arguments, i, scale_option);
      if (!value) return usage_error(i, "--scale needs a number");
      result.window.scale = parse_scale(*value);
      if (result.window.scale == 0) return usage_error(i, scale_error(*value));
    } else if (is_option(argument, present_option)) {
      // read_choice fills the window option directly; its error text comes without the place,
      // which usage_error puts in front.
      const auto error =
          read_choice(arguments, i, present_option, present_names, result.window.present);
      if (error) return usage_error(i, *error);
    } else if (is_option(argument, scale_mode_option)) {
      const auto error =
          read_choice(arguments, i, scale_mode_option, scale_mode_names, result.window.scale_mode);
      if (error) return usage_error(i, *error);
    } else if (is_option(argument, rotate_option)) {
      const auto error =
          read_choice(arguments, i, rotate_option, rotation_names, result.window.rotation);
      if (error) return usage_error(i, *error);
    } else if (is_option(argument, folder_option)) {
      const auto value = option_value(arguments, i, folder_option);
      // An empty folder is refused because an empty result.folder means the current folder.
      if (!value || value->empty()) return usage_error(i, "--folder needs a folder");
      result.folder = *value;
    } else if (argument == "--setup") {
      result.setup = true;
      setup_at = i;
    } else {
      return usage_error(i, "unknown argument '" + std::string(argument) + "'");
    }
  }
  if (result.setup && result.quickshow) {
    // The set-up form is not a kiosk run: an options file's --quickshow,
    // written for the sign, does not apply to it.
    if (quickshow_on_command_line)
      return usage_error(setup_at, "--setup and --quickshow cannot go together");
    result.quickshow = false;
    result.quickshow_name.clear();
  }
  if (result.rehearsal_at && !result.quickshow)
    return usage_error(at_index, "--at needs --quickshow");
  // --help wins over --version when both are given; with neither, the request stays at run.
  if (help) {
    result.request = CommandLineRequest::help;
  } else if (version) {
    result.request = CommandLineRequest::version;
  }
  return result;
}

// The text is kept by hand, so an option added to parse_command_line must be added here and in
// help_text too. The subcommands and --options have no branch in that parser: left in its
// arguments, "schedule" or "--options" would be reported as unknown.
std::string usage_text() {
  return "usage: msgshow [--fullscreen] [--scale N] [--present HOW] [--scale-mode fill|whole]\n"
         "               [--rotate 0|90|180|270] [--quickshow [NAME]] [--sign NAME]\n"
         "               [--at \"YYYY-MM-DD HH:MM[:SS]\"] [--verbose] [--help] [--version]\n"
         "               [--folder DIR] [--setup] [--options FILE]\n"
         "       msgshow schedule [--date YYYY-MM-DD] [--sign NAME]\n"
         "       msgshow signs [--json]\n"
         "       msgshow serve [--listen HOST:PORT] [--folder DIR] [--tls-cert F --tls-key F]\n"
         "       msgshow serve --set-password [--folder DIR]\n"
         "       msgshow alert NAME.M32 [--for DURATION] [--sign NAME]... | --end\n"
         "       msgshow text NAME.M32\n"
         "       msgshow compose NAME.M32 [FILE]\n"
         "       msgshow render NAME.M32 OUT.png|OUT.gif\n"
         "       msgshow render [--effect-seconds N] fileco32.dat OUT.gif\n";
}

// Puts usage_text in front, so both outputs share one summary. The scale limits come from the
// constants, but defaults such as "(default 2)" are plain text and must be changed along with the
// values they describe.
std::string help_text() {
  return usage_text() +
         "\n"
         "Shows the message presentation program in a window.\n"
         "\n"
         "  --fullscreen  start in full screen (Alt+Enter switches, except while a\n"
         "                show password guards a show)\n"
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
         "                turn the picture clockwise by so many degrees, for a panel\n"
         "                hung on its side or upside down while the desktop is not\n"
         "                turned: 90 when the picture's top is on the left without it,\n"
         "                270 when it is on the right, 180 when it is at the bottom;\n"
         "                none on a desktop already turned to portrait (default 0)\n"
         "  --quickshow [NAME]  start straight into the saved show (fileco32.dat) of\n"
         "                the working folder, or the show saved as NAME (NAME.SHW), and\n"
         "                follow the folder's schedule.txt when it has one; exit status\n"
         "                1 when the show cannot run\n"
         "  --sign NAME   the sign's name (default: the host name): its own\n"
         "                schedule-NAME.txt replaces schedule.txt\n"
         "  --at \"YYYY-MM-DD HH:MM[:SS]\"  with --quickshow: rehearse that day, the\n"
         "                sign's clock starting at that moment; the status says\n"
         "                \"rehearsal: yes\" and the right password ends the program\n"
         "  --folder DIR  work in DIR (~ is the home folder): created when missing and\n"
         "                given the sample messages the first time\n"
         "  --setup       change the defaults and the show password in the set-up\n"
         "                form, then end\n"
         "  --options FILE  read more options from FILE, as if they stood here: words\n"
         "                separated by blanks and line ends, \"...\" or '...' quote, \\\n"
         "                takes the next character as it is, a word starting with #\n"
         "                starts a comment; a missing FILE adds none\n"
         "  --verbose     say on stderr which display and way of presenting frames\n"
         "                the window uses\n"
         "  --help        show this text\n"
         "  --version     show the version\n"
         "  --            end the options\n"
         "\n"
         "Each command (schedule, signs, text, compose, render) shows its own help\n"
         "with --help.\n"
         "\n"
         "text prints a message as text: its font, its master format, then one line\n"
         "per message line with its settings and, after \"|\", its text. compose\n"
         "writes the message file from such text (of FILE, or standard input).\n"
         "\n"
         "alert shows NAME.M32 on the signs of the folder over whatever they show\n"
         "until it ends (msgshow alert --help tells more).\n"
         "\n"
         "render draws a message into a PNG of its last picture or a GIF of its\n"
         "animation, or a show file into a GIF of one pass through the show.\n"
         "\n"
         "  --effect-seconds N  in a show's GIF, each interval's effect runs for N\n"
         "                      seconds (0 to 59940, default 10); the rest of the\n"
         "                      interval holds its picture\n";
}

// The std::string has to come first, because + cannot join two plain literals.
std::string version_text() {
  return std::string("msgshow ") + MSGSHOW_VERSION + "\n";
}

}  // namespace msgshow
