// Writes the sample messages from their descriptions (data/samples/*.txt, see
// data/samples/README.md) with the program's own message codec: each line gets
// the master format, then the settings its description names, then the derived
// fields the editor computes.
//
// usage: make_samples OUTPUT_DIR DESCRIPTION.txt...
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "editor/format_vocabulary.h"
#include "messages/line_layout.h"
#include "messages/marker_lines.h"
#include "messages/message_file.h"
#include "services/text/cp437.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"

namespace {

using namespace msgshow;

// Colours by what the standard palette shows for each number.
constexpr std::string_view palette_names[16] = {
    "black",     "blue",          "green",     "cyan",       "red",         "magenta",
    "brown",     "light-grey",    "dark-grey", "light-blue", "light-green", "light-cyan",
    "light-red", "light-magenta", "yellow",    "white"};

// Carries only the complaint: read_description puts the line number in front of it and main the
// file's path, so the messages thrown below name neither.
struct DescriptionError {
  std::string message;
};

// Index of `word` among the trimmed, lower-cased names; -1 when absent.
template <class Names>
int find_name(const Names& names, std::string_view word) {
  for (size_t i = 0; i < std::size(names); ++i) {
    const std::string name = lower_case(trim_blanks(names[i]));
    // Blank table entries are skipped, so an empty word finds nothing: "font" with no name after
    // it gives -1, not the number of an unnamed entry.
    if (!name.empty() && name == lower_case(word)) return static_cast<int>(i);
  }
  return -1;
}

int colour_of(std::string_view word) {
  const int colour = find_name(palette_names, word);
  if (colour < 0) throw DescriptionError{"unknown colour \"" + std::string(word) + "\""};
  return colour;
}

// The master format's defaults before a description changes them.
FormatRecord default_master() {
  FormatRecord f{};
  // By palette_names this is white (15) on blue (1).
  f[field::screen_colour] = 1;
  f[field::text_colour] = 15;
  f[field::justify] = justification::centred;
  f[field::size] = line_size::normal;
  f[field::speed] = line_speed::fastest;
  f[field::top] = placement::normal;
  f[field::bottom] = placement::normal;
  return f;
}

// Applies setting words: "TEXT on SCREEN" colours, left / centre / right,
// normal / double, top, bottom, blink, underline, "speed 75%".
void apply_settings(std::string_view settings, FormatRecord& f) {
  // Words take effect from left to right and a later one wins: "left right" ends up right.
  std::istringstream words{std::string(settings)};
  std::vector<std::string> list;
  for (std::string w; words >> w;) list.push_back(lower_case(w));
  for (size_t i = 0; i < list.size(); ++i) {
    const std::string& w = list[i];
    // Takes the word after the current one and moves `i` onto it, so the loop does not read the
    // value again as a setting. In "yellow on blue", "yellow" sets text colour 14, then "on" takes
    // "blue" and sets screen colour 1.
    const auto next = [&]() -> const std::string& {
      if (i + 1 >= list.size()) throw DescriptionError{"\"" + w + "\" needs a value"};
      return list[++i];
    };
    if (w == "left" || w == "centre" || w == "center" || w == "right") {
      f[field::justify] = w == "left"    ? justification::left
                          : w == "right" ? justification::right
                                         : justification::centred;
    } else if (w == "normal" || w == "double") {
      f[field::size] = w == "double" ? line_size::double_height : line_size::normal;
    } else if (w == "top") {
      // A line is placed at the top or at the bottom, not both, so each word resets the other
      // field, which may have come from the master format.
      f[field::top] = placement::placed, f[field::bottom] = placement::normal;
    } else if (w == "bottom") {
      f[field::bottom] = placement::placed, f[field::top] = placement::normal;
    } else if (w == "blink") {
      f[field::blink] = flag::on;
    } else if (w == "underline") {
      f[field::underline] = flag::on;
    } else if (w == "speed") {
      const int speed = find_name(speed_names, next());
      // Refuses entry 0 of the table as well as the -1 of a word not found.
      if (speed < 1) throw DescriptionError{"speeds are 100%, 75%, 50% and 25%"};
      f[field::speed] = static_cast<int16_t>(speed);
    } else if (w == "on") {
      f[field::screen_colour] = static_cast<int16_t>(colour_of(next()));
    } else {
      // Whatever is no setting word must be a text colour, so a misspelt setting is reported as an
      // unknown colour.
      f[field::text_colour] = static_cast<int16_t>(colour_of(w));
    }
  }
  // Checked after the last word because either colour may be inherited: with white text in the
  // master, "on white" alone fails here.
  if (f[field::text_colour] == f[field::screen_colour]) {
    throw DescriptionError{"text and screen colour are the same"};
  }
}

void set_marker(Document& d, int slot, MarkerLine marker) {
  d.line_text[slot] = std::move(marker.text);
  d.line_format[slot] = marker.format;
}

std::string message_text(std::string_view utf8) {
  const std::string text = cp437_from_utf8(utf8);
  // Converting back shows whether anything was lost: a character without a code page 437
  // equivalent does not return as the same UTF-8.
  if (utf8_from_cp437(text) != utf8) throw DescriptionError{"a character a message cannot hold"};
  for (unsigned char c : text) {
    if (!is_typeable(c)) throw DescriptionError{"a character that cannot be typed"};
  }
  // Counted after conversion, where each character is one byte; an accented letter takes two in
  // UTF-8 but fills one position.
  if (static_cast<int>(text.size()) > line_positions)
    throw DescriptionError{"more than 32 characters"};
  return text;
}

Document read_description(std::istream& in) {
  Document d;
  clear_document(d);
  d.master_font = 1;
  d.line_format[master_slot] = default_master();
  int slot = first_line_slot;
  std::string line;
  // Blank and comment lines count too, so the number in an error matches the line in a text
  // editor.
  for (int number = 1; std::getline(in, line); ++number) {
    try {
      const std::string_view trimmed = trim_blanks(line);
      if (trimmed.empty() || trimmed.front() == '#') continue;
      // Without a space the whole line is the keyword and `rest` is empty, as for "clear".
      const size_t space = trimmed.find(' ');
      const std::string keyword = lower_case(trimmed.substr(0, space));
      const std::string_view rest =
          space == std::string_view::npos ? std::string_view() : trim_blanks(trimmed.substr(space));
      if (keyword == "font") {
        const int font = find_name(font_names, rest);
        if (font < 1) throw DescriptionError{"fonts are HELV, ARCHI, ROMAN and FELTPEN"};
        d.master_font = static_cast<int16_t>(font);
        continue;
      }
      if (keyword == "master") {
        apply_settings(rest, d.line_format[master_slot]);
        continue;
      }
      // Font and master lines have already been dealt with, so they are still accepted when every
      // slot is full.
      if (slot > last_line_slot) throw DescriptionError{"more than 999 lines"};
      if (keyword == "line") {
        // Only the first bar separates settings from text; later ones belong to the text.
        const size_t bar = rest.find('|');
        if (bar == std::string_view::npos) throw DescriptionError{"a line needs \"| text\""};
        // A copy, so a line's settings do not carry over to the next. It holds the master as it
        // stands now: a later "master" line changes only the lines after it.
        FormatRecord f = d.line_format[master_slot];
        apply_settings(rest.substr(0, bar), f);
        std::string_view written = rest.substr(bar + 1);
        // Drops just the one space after the bar; further spaces are part of the text.
        if (!written.empty() && written.front() == ' ') written.remove_prefix(1);
        // The justification must be settled before the text is aligned, and the layout is computed
        // from the aligned text.
        const std::string text = aligned_line_text(message_text(written), f[field::justify]);
        compute_line_layout(text, f);
        d.line_text[slot] = text;
        d.line_format[slot++] = f;
      } else if (keyword == "pause") {
        const int seconds = parse_integer(rest);
        if (seconds < 1 || seconds > longest_pause_seconds) {
          throw DescriptionError{"pauses are 1 to 999"};
        }
        // Pauses and clears use up a slot like a text line, but bring their own format instead of
        // the master's.
        set_marker(d, slot++, pause_line(seconds));
      } else if (keyword == "clear") {
        set_marker(d, slot++, clear_screen_line());
      } else {
        throw DescriptionError{"unknown keyword \"" + keyword + "\""};
      }
    } catch (const DescriptionError& e) {
      throw DescriptionError{"line " + std::to_string(number) + ": " + e.message};
    }
  }
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_samples OUTPUT_DIR DESCRIPTION.txt...\n";
    return 2;
  }
  // Messages are written by bare name, so the output folder is set here as the working directory.
  FileLayer files;
  files.working_directory = argv[1];
  for (int i = 2; i < argc; ++i) {
    const std::filesystem::path path = argv[i];
    // The message is named after its description: hello.txt becomes HELLO.
    std::string name = path.stem().string();
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    std::ifstream in(path);
    try {
      if (!in) throw DescriptionError{"cannot be read"};
      if (!is_valid_message_name(name)) throw DescriptionError{"is not named as a message"};
      // The description is read to its end before writing starts, so a mistake in it leaves this
      // message unwritten. Messages from earlier arguments stay on disk.
      write_message_file(files, name, read_description(in));
    } catch (const DescriptionError& e) {
      std::cerr << "make_samples: " << path.string() << ": " << e.message << "\n";
      return 1;
    } catch (const DiskError& e) {
      std::cerr << "make_samples: " << e.message << "\n";
      return 1;
    }
  }
  return 0;
}
