#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor_start.h"
#include "editor/format_vocabulary.h"
#include "editor/line_settings_shown.h"
#include "messages/line_layout.h"
#include "messages/marker_lines.h"
#include "services/cycle.h"
#include "services/drawing/colours.h"
#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/key_table.h"
#include "services/time/delay.h"
#include "shell/screens.h"

namespace msgshow {
namespace {

// The panel over the right part of the editor's art, saved in two halves.
constexpr Rect panel_area{194, 77, 639, 358};
constexpr Rect upper_half{194, 77, 639, 217};
constexpr Rect lower_half{194, 218, 639, 358};

// Opening effect: black boxes growing from the panel's middle, then an outline.
constexpr int opening_boxes = 8;
constexpr int opening_step = 25;
constexpr Rect first_opening_box{402, 286, 428, 147};
constexpr Rect opening_outline{206, 90, 624, 343};

// The sample box, outlined twice in light cyan.
constexpr Rect sample_outer{491, 93, 635, 226};
constexpr Rect sample_inner_frame{493, 95, 633, 224};
constexpr Rect sample_inside{494, 96, 632, 223};
constexpr Colour sample_frame_colour = colours::light_cyan;
constexpr std::string_view sample_text = "Sample Text";
constexpr int first_sample_row = 7;
constexpr int last_sample_row = 14;
constexpr int sample_column_base = 60;  // + 3 x justify
constexpr int sample_delay_per_speed = 3;

// The explanation, in light green from column 27.
struct ExplanationLine {
  int row;
  std::string_view text;
};
constexpr int explanation_column = 27;
constexpr Colour explanation_colour = colours::light_green;
constexpr ExplanationLine explanation[] = {
    {6, "The current master format of the"},   {7, "message is shown in the box on the"},
    {8, "right.  Each line will default to"},  {9, "this master format.  However, you"},
    {10, "can change the settings for each"},  {11, "line as you enter the message."},
    {13, "Once you have decided which"},       {14, "settings you want to use, press"},
    {15, "the Esc key to begin entering the"}, {16, "message text."},
};

// Three pieces of the editor's art moved into the panel: the key legend and the
// Esc and Enter hints.
struct MovedPiece {
  Rect from;
  int to_x, to_y;
};
constexpr MovedPiece moved_pieces[] = {
    {{319, 148, 461, 230}, 340, 244},
    {{471, 120, 549, 141}, 340, 332},
    {{561, 98, 626, 119}, 424, 331},
};

// Labels in light cyan and values in yellow, one row per setting.
struct SettingRow {
  int row;
  int label_column;
  std::string_view label;
};
constexpr Colour label_colour = colours::light_cyan;
constexpr Colour value_colour = colours::yellow;
constexpr int value_column = 70;
constexpr SettingRow justify_row{16, 62, "Justify "};
constexpr SettingRow text_row{17, 63, "  Text "};
constexpr SettingRow screen_row{18, 63, "Screen "};
constexpr SettingRow speed_row{19, 63, " Speed "};

constexpr int entry_above_line_1 = 6;  // blank entries the editor's window shows around the lines
constexpr int entry_below_line_999 = 1006;

// What the master format screen holds while it is open.
struct MasterFormatScreen {
  Program& program;
  SavedArea upper;
  SavedArea lower;
};

EditorState& editor_of(MasterFormatScreen& s) {
  return s.program.state.editor;
}

FormatRecord& master_of(MasterFormatScreen& s) {
  return s.program.state.document.line_format[master_slot];
}

void draw_opening(Screen& screen) {
  for (int k = 0; k < opening_boxes; ++k) {
    fill_box(screen, spread_box(first_opening_box, opening_step, k), colours::black);
  }
  draw_box(screen, opening_outline, colours::white);
  fill_box(screen, panel_area, colours::black);
  draw_box(screen, panel_area, colours::white);
  draw_box(screen, sample_outer, sample_frame_colour);
  draw_box(screen, sample_inner_frame, sample_frame_colour);
  for (const ExplanationLine& line : explanation) {
    draw_text_at(screen, line.row, explanation_column, explanation_colour, colours::black,
                 line.text);
  }
}

// The opening: the art's three pieces are taken, the panel is drawn over them,
// and they are put back in their new places.
void open_panel(Screen& screen) {
  std::vector<std::vector<int16_t>> pieces;
  for (const MovedPiece& piece : moved_pieces) {
    const Rect& r = piece.from;
    std::vector<int16_t>& image =
        pieces.emplace_back(static_cast<size_t>(image_values(r.x2 - r.x1 + 1, r.y2 - r.y1 + 1)));
    capture_image(screen, r, image, 0);
  }
  draw_opening(screen);
  for (size_t i = 0; i < pieces.size(); ++i) {
    put_image(screen, moved_pieces[i].to_x, moved_pieces[i].to_y, pieces[i], 0, PutMode::as_stored);
  }
}

void draw_labels(Screen& screen) {
  for (const SettingRow& row : {justify_row, text_row, screen_row, speed_row}) {
    draw_text_at(screen, row.row, row.label_column, label_colour, colours::black, row.label);
  }
}

void draw_values(Screen& screen, const FormatRecord& master) {
  const auto value = [&](const SettingRow& row, std::string_view name) {
    draw_text_at(screen, row.row, value_column, value_colour, colours::black, name);
  };
  // Shown clamped into range, so that a damaged master format indexes every
  // table safely.
  const auto name = [&](const auto& names, int setting) {
    return names[static_cast<size_t>(shown_setting(master, setting))];
  };
  value(justify_row, name(justify_names, field::justify));
  value(text_row, name(colour_names, field::text_colour));
  value(screen_row, name(colour_names, field::screen_colour));
  value(speed_row, name(speed_names, field::speed));
}

// Types "Sample Text" into rows 7 to 14 of the sample box; at the slower speeds
// one character at a time with a pause and a key poll after each. Returns the
// key that stopped the drawing, if one did.
std::optional<std::string> draw_sample(Program& program) {
  Screen& screen = program.screen;
  const EditorState& editor = program.state.editor;
  fill_box(screen, sample_inside, editor.master_screen_colour);
  const int column = sample_column_base + 3 * justify_value(editor.master_justify);
  for (int row = first_sample_row; row <= last_sample_row; ++row) {
    if (editor.master_speed == line_speed::fastest) {
      draw_text_at(screen, row, column, editor.master_text_colour, editor.master_screen_colour,
                   sample_text);
      continue;
    }
    for (size_t k = 0; k < sample_text.size(); ++k) {
      draw_text_at(screen, row, column + static_cast<int>(k), editor.master_text_colour,
                   editor.master_screen_colour, sample_text.substr(k, 1));
      delay_units(program.platform, screen, sample_delay_per_speed * editor.master_speed);
      if (auto key = take_waiting_key(program.platform)) return key;
    }
  }
  return std::nullopt;
}

std::optional<std::string> show_values_and_sample(MasterFormatScreen& s) {
  draw_values(s.program.screen, master_of(s));
  return draw_sample(s.program);
}

// --- The keys ---

// The value a flagged setting takes on leaving, on every line and in the master format.
int16_t master_value(const EditorState& editor, int setting) {
  switch (setting) {
    case field::screen_colour:
      return colour_value(editor.master_screen_colour);
    case field::text_colour:
      return colour_value(editor.master_text_colour);
    case field::justify:
      return justify_value(editor.master_justify);
    case field::size:
      return line_size::normal;
    case field::speed:
      return static_cast<int16_t>(editor.master_speed);
    case field::top:
    case field::bottom:
      return placement::normal;
    default:
      return 0;  // underline and settings 7 to 14
  }
}

using MasterAction = std::optional<std::string> (*)(MasterFormatScreen&);

// A setting the screen changes: its field and the step of its working copy.
struct MasterSetting {
  int field;
  void (*step)(EditorState&);
};

void step_justify(EditorState& e) {
  e.master_justify = justification_after(e.master_justify);
}
void step_text_colour(EditorState& e) {
  e.master_text_colour = colour_after(e.master_text_colour, e.master_screen_colour);
}
void step_screen_colour(EditorState& e) {
  e.master_screen_colour = colour_after(e.master_screen_colour, e.master_text_colour);
}
void step_speed(EditorState& e) {
  e.master_speed = cycle(e.master_speed + 1, first_speed, last_speed);
}

constexpr MasterSetting justify_setting{field::justify, step_justify};
constexpr MasterSetting text_colour_setting{field::text_colour, step_text_colour};
constexpr MasterSetting screen_colour_setting{field::screen_colour, step_screen_colour};
constexpr MasterSetting speed_setting{field::speed, step_speed};

// Steps the setting, flags it for the lines, writes it through to the master
// format and shows the values and the sample again.
template <const MasterSetting& setting>
std::optional<std::string> step_setting(MasterFormatScreen& s) {
  EditorState& editor = editor_of(s);
  editor.master_changed.set(setting.field);
  setting.step(editor);
  master_of(s)[setting.field] = master_value(editor, setting.field);
  return show_values_and_sample(s);
}

std::optional<std::string> ignore_key(MasterFormatScreen&) {
  return std::nullopt;
}

// --- Leaving ---

// Colours, justification and speed stay as they are on marker lines.
bool kept_on_markers(int setting) {
  return setting == field::screen_colour || setting == field::text_colour ||
         setting == field::justify || setting == field::speed;
}

void apply_to_line(const EditorState& editor, std::string& text, FormatRecord& format) {
  const bool marker = format[field::marker] != 0;
  for (int setting = 1; setting <= format_field_bound; ++setting) {
    if (!editor.master_changed[setting] || (marker && kept_on_markers(setting))) continue;
    format[setting] = master_value(editor, setting);
    if (setting == field::justify && !is_empty_line(text)) {
      realign_line(text, format, justify_value(editor.master_justify));
    }
  }
}

[[noreturn]] std::optional<std::string> leave(MasterFormatScreen& s) {
  s.upper.restore();
  s.lower.restore();

  EditorState& editor = editor_of(s);
  Document& document = s.program.state.document;
  // The blank entries around the editor's window get the master speed.
  const FormatRecord window = window_entry_format(static_cast<int16_t>(editor.master_speed));
  document.line_format[entry_above_line_1] = window;
  document.line_format[entry_below_line_999] = window;
  for (int slot = first_line_slot; slot <= last_line_slot; ++slot) {
    apply_to_line(editor, document.line_text[slot], document.line_format[slot]);
  }
  FormatRecord& master = document.line_format[master_slot];
  for (int setting = 1; setting <= format_field_bound; ++setting) {
    if (editor.master_changed[setting]) master[setting] = master_value(editor, setting);
  }

  editor.master_changed = {};
  hand_over(start_editor);
}

constexpr KeyBinding<MasterAction> master_format_keys[] = {
    {escape_key, leave},
    {enter_key, leave},
    {function_key(1), step_setting<justify_setting>},
    {function_key(2), step_setting<text_colour_setting>},
    {function_key(3), step_setting<screen_colour_setting>},
    {function_key(4), step_setting<speed_setting>},
};

}  // namespace

void show_master_format(Program& program) {
  Screen& screen = program.screen;
  take_master_working_copies(program);

  MasterFormatScreen s{program, SavedArea(screen, upper_half), SavedArea(screen, lower_half)};
  open_panel(screen);
  draw_labels(screen);

  std::optional<std::string> pending = show_values_and_sample(s);
  for (;;) {
    const std::string key = pending ? std::move(*pending) : program.platform.wait_key();
    pending = action_for(master_format_keys, key, ignore_key)(s);
  }
}

}  // namespace msgshow
