#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/form_fields.h"
#include "editor/format_vocabulary.h"
#include "messages/document.h"
#include "services/drawing/colours.h"

namespace msgshow {

// A message as the console's editor page holds it: the font, the master
// format's four settings (as the master format screen shows them) and each
// line in the settings the editor shows.
enum class LineKind { text, pause, clear_screen };

// Where a line stands: in its turn, or pinned to the top or the bottom.
enum class LinePlacement { normal, top, bottom };

struct EditedLine {
  LineKind kind = LineKind::text;
  std::string text;  // UTF-8, as typed
  Justification justify = Justification::left;
  LinePlacement placement = LinePlacement::normal;
  Colour text_colour = colours::white;
  Colour screen_colour = colours::blue;
  int speed = 1;  // 1 to 4
  LineSize size = LineSize::normal;
  bool blink = false;
  bool underline = false;
  int pause_seconds = 1;
};

struct EditedMessage {
  std::string name;         // as typed in the name field
  std::string loaded_name;  // the message it was loaded from; empty for a new one
  int font = 1;
  Justification master_justify = Justification::centred;
  Colour master_text_colour = colours::white;
  Colour master_screen_colour = colours::blue;
  int master_speed = 1;
  std::vector<EditedLine> lines;
};

// The editor's form never holds more lines than a message.
inline constexpr int most_edited_lines = last_line_slot - first_line_slot + 1;

// The largest body the editor page can send: per line its nine fields, the
// text 32 characters of up to three UTF-8 bytes, each written as %XX; and a
// few KiB for the rest of the form.
inline constexpr size_t largest_editor_form_bytes =
    size_t{most_edited_lines} * (9 * 6 + line_positions * 9 + 12) + 4096;

// The message in the editor's terms from a document read from its file.
EditedMessage edited_message_of(const Document& document, std::string_view name);

// A new message on the master format of the configured defaults.
EditedMessage new_edited_message(Justification justify, int screen_colour, int text_colour,
                                 int speed, int font);

// The numbers the editor page's form gives a line's position, 0 to 8
// (justification, then placement), and its size, 0 to 3 (size, then blink).
int position_number(const EditedLine& line);
int size_number(const EditedLine& line);

// The message the editor page sent. A value outside its setting's range is
// brought to the nearest one; a missing field takes the master format's.
EditedMessage edited_message_from_form(const FormFields& form);

// A line of the new kind, on the master format's settings.
EditedLine master_line(const EditedMessage& message, LineKind kind);

// Does what a line's button asks: "insert:K", "delete:K", "up:K", "down:K"
// (K counted from 1), "add", "add-pause", "add-clear". False for any other
// action or a line that is not there.
bool apply_line_action(EditedMessage& message, std::string_view action);

// Something wrong with the message, on a line (from 1) or on the whole (0).
struct EditFault {
  int line = 0;
  std::string what;
};

struct ComposedEdit {
  Document document;
  std::vector<EditFault> faults;  // empty when the message can be saved
};

// The message as `msgshow compose` makes it from its text: the same words,
// placement, derived fields and checks, faults named by line.
ComposedEdit compose_edited_message(const EditedMessage& message);

// The message as its text, in the words `msgshow text` writes.
std::string edited_message_text(const EditedMessage& message);

}  // namespace msgshow
