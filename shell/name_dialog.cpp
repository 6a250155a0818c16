// The dialog in which a name is typed for a message or a show: the name
// entry, the question before a file of that name is replaced, and the line
// that says the file is being saved.

#include "shell/name_dialog.h"

#include <array>

#include "services/drawing/drawing.h"
#include "services/key_table.h"
#include "services/keys.h"
#include "services/rounding.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "services/text_entry.h"
#include "shell/prompts.h"

namespace msgshow {
namespace {

constexpr Rect dialog_inside{318, 78, 638, 357};

// The opening effect: seven boxes growing around (478, 217).
constexpr int opening_boxes = 7;
constexpr int opening_step = 25;
constexpr Rect first_opening_box{478, 238, 478, 197};
constexpr int opening_inset = 2;

constexpr int white = 15;
constexpr int light_cyan = 11;
constexpr int green = 2;
constexpr int red = 4;
constexpr int light_red = 12;

constexpr Cell help_cell{9, 42};
constexpr Rect title_box_upper{414, 270, 537, 287};
constexpr Rect title_box_lower{414, 287, 537, 304};

constexpr Cell name_cell{19, 56};
constexpr char name_cursor = '\xdb';
constexpr size_t name_capacity = 8;

// The two rows under the name where the question and the saving line go.
constexpr Cell question_cell{21, 42};
constexpr Cell answer_cell{22, 42};
constexpr std::string_view question_blank = "                                      ";

constexpr int saving_row = 21;
constexpr int saving_first_column = 33;
constexpr int saving_centring_width = 36;

enum class Answer { replace, keep, leave };

void draw_opening_effect(Screen& screen) {
  for (int k = 0; k < opening_boxes; ++k) {
    const Rect box = spread_box(first_opening_box, opening_step, k);
    fill_box(screen, box, colours::black);
    draw_box(screen, box, white);
    draw_box(screen,
             {box.x1 + opening_inset, box.y1 + opening_inset, box.x2 - opening_inset,
              box.y2 - opening_inset},
             white);
  }
}

// The name and the cursor block after it.
void draw_name(Screen& screen, std::string_view name) {
  std::string shown(name);
  shown += name_cursor;
  draw_text_at(screen, name_cell.row, name_cell.column, white, red, shown);
}

void blank_question_rows(Screen& screen) {
  draw_text_at(screen, question_cell.row, question_cell.column, colours::black, colours::black,
               question_blank);
  draw_text_at(screen, answer_cell.row, answer_cell.column, colours::black, colours::black,
               question_blank);
}

Answer ask_replace(Program& program, const NameDialogTexts& texts) {
  Screen& screen = program.screen;
  draw_text_at(screen, question_cell.row, question_cell.column, white, light_red, texts.exists);
  draw_text_at(screen, answer_cell.row, answer_cell.column, light_cyan, light_red, texts.replace);
  draw_yes_no_hint(program);
  for (;;) {
    const std::string key = upper_case(program.platform.wait_key());
    if (key == "Y") return Answer::replace;
    if (key == "N") return Answer::keep;
    if (key == keys::escape) return Answer::leave;
  }
}

// The name being typed, told to the hooks as it changes.
struct NameEntry {
  Program& program;
  const NameDialogTexts& texts;
  const NameDialogHooks& hooks;
  TextEntry name{name_capacity, is_message_name_character};
  std::optional<std::string> given;

  // Takes the text as the name without drawing it.
  void set(std::string_view text) {
    name.clear();
    for (char c : text) name.append(c);
    tell(name.text());
  }
  void tell(std::string_view text) const {
    if (hooks.changed != nullptr) hooks.changed(program, text);
  }
  void kept() {
    tell(name.text());
    draw_name(program.screen, name.text());
  }
};

// What a key leaves the entry to do.
enum class NameStep { go_on, close };

NameStep leave(NameEntry&, const std::string&) {
  return NameStep::close;
}

// Enter: the name in capitals, the question when its file exists.
NameStep confirm(NameEntry& entry, const std::string&) {
  if (entry.name.empty()) return NameStep::go_on;
  Program& program = entry.program;
  const std::string name = upper_case(entry.name.text());
  entry.tell(name);
  if (entry.hooks.exists(program, name)) {
    const Answer answer = ask_replace(program, entry.texts);
    if (answer == Answer::leave) return NameStep::close;  // Esc is no answer
    if (entry.hooks.answered != nullptr) entry.hooks.answered(program, answer == Answer::replace);
    blank_question_rows(program.screen);
    if (answer == Answer::keep) {
      // The entry goes on with the name as it now stands, in capitals; the
      // screen shows it so from the next key on.
      entry.set(name);
      return NameStep::go_on;
    }
  }
  entry.given = name;
  return NameStep::close;
}

// Backspace: the last character goes, and a blank wipes the old cursor block.
NameStep rub_out(NameEntry& entry, const std::string&) {
  if (!entry.name.rub_out()) return NameStep::go_on;
  entry.kept();
  set_text_colours(entry.program.screen, colours::black, colours::black);
  draw_text(entry.program.screen, " ");
  return NameStep::go_on;
}

// Any other key: a character a name can hold is added while there is room;
// extended keys and all else are ignored.
NameStep type(NameEntry& entry, const std::string& key) {
  if (key.size() == 1 && entry.name.append(key[0])) entry.kept();
  return NameStep::go_on;
}

using NameKey = KeyBinding<NameStep (*)(NameEntry&, const std::string&)>;

constexpr std::array<NameKey, 3> name_keys{{
    {escape_key, leave},
    {enter_key, confirm},
    {backspace_key, rub_out},
}};

}  // namespace

void draw_name_dialog(Screen& screen, const NameDialogTexts& texts) {
  draw_opening_effect(screen);
  fill_box(screen, dialog_inside, colours::black);
  draw_box(screen, name_dialog_area, white);
  draw_text_at(screen, texts.heading_cell.row, texts.heading_cell.column, light_cyan, red,
               texts.heading);
  for (size_t i = 0; i < texts.help.size(); ++i) {
    draw_text_at(screen, help_cell.row + static_cast<int>(i), help_cell.column, white, red,
                 texts.help[i]);
  }
  draw_text_at(screen, texts.title_cell.row, texts.title_cell.column, light_cyan, red, texts.title);
  draw_box(screen, title_box_upper, white);
  draw_box(screen, title_box_lower, white);
}

std::optional<std::string> take_name(Program& program, const NameDialogTexts& texts,
                                     const NameDialogHooks& hooks, std::string_view start) {
  NameEntry entry{program, texts, hooks, {name_capacity, is_message_name_character}, {}};
  entry.set(start);
  draw_name(program.screen, entry.name.text());
  for (;;) {
    const std::string key = program.platform.wait_key();
    blank_question_rows(program.screen);
    if (action_for(name_keys, key, type)(entry, key) == NameStep::close) return entry.given;
  }
}

void draw_saving_line(Screen& screen, const NameDialogTexts& texts, std::string_view name) {
  const int offset = static_cast<int>(
      round_half_even((saving_centring_width - static_cast<int>(name.size())) / 2.0));
  draw_text_at(screen, saving_row, saving_first_column + offset, white, green, texts.saving);
  std::string shown(name);
  shown += ' ';
  set_text_colours(screen, light_cyan, green);
  draw_text(screen, shown);
}

}  // namespace msgshow
