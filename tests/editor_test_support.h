#pragma once

// A new message's text entry editor on the headless platform: the master
// format screen is left at once with Esc, then the test's keys are typed.

#include <functional>
#include <string>
#include <string_view>

#include "messages/message_file.h"
#include "services/keys.h"
#include "shell/screens.h"
#include "tests/scenario.h"

namespace msgshow::editor_test {

inline std::string pads(int count) {
  return std::string(static_cast<size_t>(count), pad_character);
}

// The master format of the configuration: justify, screen colour, text
// colour, speed and font.
struct Defaults {
  int justify = 1;
  int screen_colour = 1;
  int text_colour = 14;
  int speed = 1;
  int font = 1;
};

class EditorScenario : public Scenario {
 public:
  explicit EditorScenario(Defaults d = {}, const FileList& more_files = {})
      : Scenario(files_for(d, more_files)) {
    clear_document(state().document);  // as the main menu hands it over
    keys(keys::escape);                // leaves the master format screen
  }

  // Runs the check when the editor has acted on the keys before it and is
  // waiting for the next one; the keys after it follow.
  void check(std::function<void()> what) {
    next_check_at_ += 1.0;
    platform().add_key_from_at(next_check_at_, [what = std::move(what)](const Screen&) {
      what();
      return extended_key(1);  // a key nothing acts on
    });
  }

  // One key per character of the text.
  void type(std::string_view text) {
    for (char c : text) keys(std::string(1, c));
  }

  // Runs until the editor waits for a key the script does not give.
  void run_editor() { run(create_message); }
  // Runs until an entry hands over to `stop`; false when it never does.
  bool run_editor_until(Entry stop) { return run_until(create_message, stop); }

  // Line n of the message (1 to 999) and its settings.
  std::string& text(int line) { return state().document.line_text[line + first_line_slot - 1]; }
  FormatRecord& format(int line) {
    return state().document.line_format[line + first_line_slot - 1];
  }
  int current_line() { return state().editor.current_line - first_line_slot + 1; }

  // The 32 columns of a window row, and the cell just after them.
  std::string window_row(int row) const { return text_at(row, 3, 32); }
  char after_row(int row) const { return text_at(row, 35, 1)[0]; }

  // True when the cell is the cursor block: a cell of the text colour only.
  bool cursor_at(int row, int column, int colour) const {
    return colours_at(row, column) == Colours{colour, colour};
  }

  // Status values.
  std::string position_shown() const { return text_at(2, 18, 13); }
  std::string underline_shown() const { return text_at(1, 28, 3); }
  std::string size_shown() const { return text_at(3, 6, 12); }
  std::string font_shown() const { return text_at(3, 24, 7); }
  std::string speed_shown() const { return text_at(2, 7, 4); }
  std::string line_number_shown() const { return text_at(7, 14, 6); }

  // How often the editor has beeped.
  int beeps() {
    int count = 0;
    for (const auto& sound : platform().sounds()) count += sound.beep ? 1 : 0;
    return count;
  }

  // Pixels of a colour in the preview area between two x columns (included).
  int preview_pixels(int x1, int x2, int colour) const {
    int count = 0;
    for (int y = 383; y <= 479; ++y)
      for (int x = x1; x <= x2; ++x) count += pixel(x, y) == colour ? 1 : 0;
    return count;
  }

 private:
  double next_check_at_ = 0;

  static FileList files_for(Defaults d, const FileList& more) {
    FileList files = {{"config32.dat", config_file(d.justify, d.screen_colour, d.text_colour,
                                                   d.speed, d.font, "none")}};
    files.insert(files.end(), more.begin(), more.end());
    return files;
  }
};

}  // namespace msgshow::editor_test
