#include "companions/setup_form.h"

#include <array>
#include <string>
#include <string_view>

#include "editor/format_vocabulary.h"
#include "services/cycle.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/files/configuration_reader.h"
#include "services/key_table.h"
#include "services/password_hash.h"
#include "services/text/text_helpers.h"
#include "services/text_entry.h"

namespace msgshow {
namespace {

constexpr auto owner_only =
    std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
constexpr size_t longest_password = 14;  // what the form's password line has room for
constexpr char refused_character = '"';

constexpr Rect form_frame{40, 24, 599, 455};
constexpr Colour frame_colour = colours::light_blue;

constexpr Cell title_cell{3, 33};
constexpr std::string_view title_text = "msgshow set-up";
constexpr Colour title_colour = colours::yellow;
constexpr Cell intro_cell{5, 11};
constexpr std::string_view intro_text =
    "The defaults for new messages, and the password that stops";
constexpr Cell intro_cell_2{6, 11};
constexpr std::string_view intro_text_2 = "a show (left empty, any key stops a show).";
constexpr Colour intro_colour = colours::light_grey;

constexpr int marker_column = 14;
constexpr int label_column = 16;
constexpr int value_column = 36;
constexpr int swatch_column = 48;  // a box in the colour itself, beside its name
constexpr Colour label_colour = colours::light_grey;
constexpr Colour chosen_label_colour = colours::white;
constexpr Colour value_colour = colours::light_cyan;
constexpr Colour swatch_frame_colour = colours::light_grey;
constexpr std::string_view marker_text = "\x10";
constexpr std::string_view no_marker_text = " ";
constexpr char password_cursor = '\xdb';
// Shown for the password of an existing configuration until it is replaced.
constexpr std::string_view kept_password_text = "(unchanged)";

constexpr Cell notice_cell{22, 16};
constexpr Colour notice_colour = colours::light_red;
constexpr std::string_view quote_notice = "A password may not contain a double quote.";
// A failed save: the reason on the notice line and the one below it.
constexpr std::string_view save_failed_notice = "The settings could not be saved:";
constexpr size_t notice_width = 58;
constexpr int notice_lines = 2;

constexpr int help_column = 12;
constexpr Colour help_colour = colours::light_green;
constexpr std::string_view help_lines[] = {
    "Up/Down: choose a line       Left/Right: change its value",
    "On the password line type the password; Backspace deletes",
    "Enter: save and go on        Esc: leave without saving",
};
constexpr int first_help_row = 25;

bool is_password_character(unsigned char c) {
  return is_printable_ascii(c) && c != refused_character;
}

struct FormValues {
  int justify = 2;  // Center
  // A blue screen with yellow text.
  int screen_colour = colours::blue;
  int text_colour = colours::yellow;
  int speed = 1;  // 100%
  int font = 1;   // HELV
  // Typed; empty for none. A double quote would end the configuration's field.
  TextEntry password{longest_password, is_password_character, Secrecy::secret};
  // The stored password field of an existing configuration, written back as it
  // stands until a new password is typed or Backspace clears it; empty for none.
  std::string kept_password;
};

// A line of the form that picks one value from a name table.
struct ChoiceLine {
  std::string_view label;
  int row;
  int FormValues::*value;
  int first;
  int last;
  std::string_view (*name)(int value);
  bool swatch;
};

const ChoiceLine choice_lines[] = {
    {"Justification", 9, &FormValues::justify, first_justify, last_justify,
     [](int v) { return justify_names[v]; }, false},
    {"Screen colour", 11, &FormValues::screen_colour, first_colour, last_colour,
     [](int v) { return colour_names[v]; }, true},
    {"Text colour", 13, &FormValues::text_colour, first_colour, last_colour,
     [](int v) { return colour_names[v]; }, true},
    {"Drawing speed", 15, &FormValues::speed, first_speed, last_speed,
     [](int v) { return speed_names[v]; }, false},
    {"Font", 17, &FormValues::font, first_font, last_font, [](int v) { return font_names[v]; },
     false},
};
constexpr int choice_count = static_cast<int>(std::size(choice_lines));
constexpr std::string_view password_label = "Show password";
constexpr int password_row = 19;
constexpr int line_count = choice_count + 1;  // the password line comes last

void draw_line_label(Screen& screen, int row, std::string_view label, bool chosen) {
  draw_text_at(screen, row, marker_column, chosen_label_colour, colours::black,
               chosen ? marker_text : no_marker_text);
  draw_text_at(screen, row, label_column, chosen ? chosen_label_colour : label_colour,
               colours::black, label);
}

void draw_choice_line(Screen& screen, const FormValues& values, int line, bool chosen) {
  const ChoiceLine& choice = choice_lines[line];
  const int value = values.*choice.value;
  draw_line_label(screen, choice.row, choice.label, chosen);
  draw_text_at(screen, choice.row, value_column, value_colour, colours::black, choice.name(value));
  if (choice.swatch) {
    const int x = (swatch_column - 1) * cell_width;
    const int y = (choice.row - 1) * cell_height;
    const Rect swatch{x, y + 2, x + 4 * cell_width - 1, y + cell_height - 3};
    fill_box(screen, swatch, value);
    draw_box(screen, swatch, swatch_frame_colour);
  }
}

void draw_password_line(Screen& screen, const FormValues& values, bool chosen) {
  draw_line_label(screen, password_row, password_label, chosen);
  std::string shown = values.kept_password.empty() ? std::string(values.password.length(), '*')
                                                   : std::string(kept_password_text);
  if (chosen) shown += password_cursor;
  shown.resize(longest_password + 1, ' ');
  draw_text_at(screen, password_row, value_column, value_colour, colours::black, shown);
}

void draw_form_line(Screen& screen, const FormValues& values, int line, bool chosen) {
  if (line < choice_count) {
    draw_choice_line(screen, values, line, chosen);
  } else {
    draw_password_line(screen, values, chosen);
  }
}

void draw_form(Screen& screen, const FormValues& values, int chosen_line) {
  set_graphics_mode(screen);
  draw_box(screen, form_frame, frame_colour);
  draw_text_at(screen, title_cell.row, title_cell.column, title_colour, colours::black, title_text);
  draw_text_at(screen, intro_cell.row, intro_cell.column, intro_colour, colours::black, intro_text);
  draw_text_at(screen, intro_cell_2.row, intro_cell_2.column, intro_colour, colours::black,
               intro_text_2);
  for (int line = 0; line < line_count; ++line) {
    draw_form_line(screen, values, line, line == chosen_line);
  }
  for (int i = 0; i < static_cast<int>(std::size(help_lines)); ++i) {
    draw_text_at(screen, first_help_row + i, help_column, help_colour, colours::black,
                 help_lines[i]);
  }
}

// A notice on the notice line, or on the one below it (line 1).
void show_notice(Screen& screen, std::string_view notice, int line = 0) {
  draw_text_at(screen, notice_cell.row + line, notice_cell.column, notice_colour, colours::black,
               notice);
}

void clear_notice(Screen& screen) {
  for (int line = 0; line < notice_lines; ++line)
    show_notice(screen, std::string(notice_width, ' '), line);
}

// The form starts on the configuration as it stands: every value that can be
// read and lies in its range, and the stored password. What cannot be read
// keeps its default.
void take_current_values(FileLayer& files, FormValues& values) {
  if (!file_exists(files, configuration_file)) return;
  try {
    ConfigurationReader reader(read_configuration_file(files));
    for (const ChoiceLine& choice : choice_lines) {
      const int value = reader.next_number();
      if (value >= choice.first && value <= choice.last) values.*choice.value = value;
    }
    const std::string password = reader.next_text();
    // A password no show could be ended with is not kept: the form would
    // write it back into a configuration that cannot be read.
    if (password != no_password_text && can_end_a_show(password)) values.kept_password = password;
  } catch (const DiskError&) {
  }
}

// The configuration file's bytes: five numbers, then the password field in
// double quotes, holding the salted hash of a typed password as the gate takes
// it (in capitals), the kept one, or "none".
std::string configuration_bytes(const FormValues& values) {
  std::string password(no_password_text);
  if (!values.password.empty()) {
    password = hash_password(upper_case(values.password.text()));
  } else if (!values.kept_password.empty()) {
    password = values.kept_password;
  }
  return std::to_string(values.justify) + "," + std::to_string(values.screen_colour) + "," +
         std::to_string(values.text_colour) + "," + std::to_string(values.speed) + "," +
         std::to_string(values.font) + ",\"" + password + "\"\r\n";
}

// The open form: where it draws, what it holds, and whether a key has ended it.
struct Form {
  Platform& platform;
  Screen& screen;
  FileLayer& files;
  FormValues values;
  int chosen_line = 0;
  bool finished = false;
};

bool on_password_line(const Form& form) {
  return form.chosen_line == choice_count;
}

// Writes the configuration; on failure says why in the form and returns false.
bool save_configuration(Screen& screen, FileLayer& files, const FormValues& values) {
  try {
    write_file(files, configuration_file, configuration_bytes(values), owner_only,
               PermissionRule::exact);
    return true;
  } catch (const DiskError& failure) {
    show_notice(screen, save_failed_notice);
    show_notice(screen, std::string_view(failure.message).substr(0, notice_width), 1);
    return false;
  }
}

void choose_line(Form& form, int step) {
  draw_form_line(form.screen, form.values, form.chosen_line, false);
  form.chosen_line = cycle(form.chosen_line + step, 0, line_count - 1);
  draw_form_line(form.screen, form.values, form.chosen_line, true);
}

void change_value(Form& form, int step) {
  if (on_password_line(form)) return;
  const ChoiceLine& choice = choice_lines[form.chosen_line];
  int& value = form.values.*choice.value;
  value = cycle(value + step, choice.first, choice.last);
  draw_choice_line(form.screen, form.values, form.chosen_line, true);
}

void previous_line(Form& form, std::string_view) {
  choose_line(form, -1);
}

void next_line(Form& form, std::string_view) {
  choose_line(form, +1);
}

void decrease_value(Form& form, std::string_view) {
  change_value(form, -1);
}

void increase_value(Form& form, std::string_view) {
  change_value(form, +1);
}

// Backspace takes back the last typed character, or clears a kept password.
void rub_out(Form& form, std::string_view) {
  if (!on_password_line(form)) return;
  if (!form.values.kept_password.empty()) {
    form.values.kept_password.clear();
  } else if (!form.values.password.rub_out()) {
    return;
  }
  draw_password_line(form.screen, form.values, true);
}

void save_form(Form& form, std::string_view) {
  form.finished = save_configuration(form.screen, form.files, form.values);
  if (!form.finished) form.platform.beep();
}

void leave_form(Form& form, std::string_view) {
  form.finished = true;
}

// Any other key: a character for the password on its line; the double quote is
// refused with a notice.
void type_character(Form& form, std::string_view key) {
  if (!on_password_line(form)) return;
  if (key.size() == 1 && key[0] == refused_character) {
    show_notice(form.screen, quote_notice);
    form.platform.beep();
  } else if (key.size() == 1 && is_password_character(static_cast<unsigned char>(key[0]))) {
    form.values.kept_password.clear();  // a new password replaces the kept one
    form.values.password.append(key[0]);
  }
  draw_password_line(form.screen, form.values, true);
}

constexpr KeyBinding<void (*)(Form&, std::string_view)> form_keys[] = {
    {up_key, previous_line},     {down_key, next_line},    {left_key, decrease_value},
    {right_key, increase_value}, {backspace_key, rub_out}, {enter_key, save_form},
    {escape_key, leave_form},
};

}  // namespace

void run_setup_form(Platform& platform, Screen& screen, FileLayer& files) {
  Form form{platform, screen, files, {}};
  take_current_values(files, form.values);
  draw_form(screen, form.values, form.chosen_line);
  while (!form.finished) {
    const std::string key = platform.wait_key();
    clear_notice(screen);
    action_for(form_keys, key, type_character)(form, key);
  }
}

}  // namespace msgshow
