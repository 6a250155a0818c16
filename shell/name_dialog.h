#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "services/drawing/geometry.h"
#include "shell/program.h"

namespace msgshow {

// The box over the right of the screen in which a name is typed, for a
// message or a show; the caller saves what is under it and puts it back.
inline constexpr Rect name_dialog_area{317, 77, 639, 358};

// What a name dialog says.
struct NameDialogTexts {
  Cell heading_cell;
  std::string_view heading;              // light cyan on red
  std::array<std::string_view, 8> help;  // white on red, from row 9, column 42
  Cell title_cell;                       // light cyan on red, over the name's boxes
  std::string_view title;
  std::string_view exists;   // row 21, white on light red: a file of the name exists
  std::string_view replace;  // row 22, light cyan on light red, then the yes-or-no hint
  std::string_view saving;   // white on green before the name on the saving line
};

// Whom the name entry works for: whether a file of the name (in capitals)
// exists; when given, what to keep of the name as it stands after each change
// and of each answer to the replace question.
struct NameDialogHooks {
  bool (*exists)(Program& program, std::string_view name) = nullptr;
  void (*changed)(Program& program, std::string_view name) = nullptr;
  void (*answered)(Program& program, bool replace) = nullptr;
};

// The dialog opens: seven boxes growing from its middle, its frame, the
// heading, the help lines and the two boxes of the name.
void draw_name_dialog(Screen& screen, const NameDialogTexts& texts);

// Takes the name key by key from `start`, shown with the cursor block at row
// 19, column 56: up to 8 characters of a message name, Backspace takes the
// last back, other keys are ignored. Enter (on a name that is not empty)
// gives the name in capitals, after asking when a file of it exists: "Y"
// gives it, "N" goes back to typing it. Esc, also at the question, gives
// nothing.
std::optional<std::string> take_name(Program& program, const NameDialogTexts& texts,
                                     const NameDialogHooks& hooks, std::string_view start);

// The saving line of row 21, centred over the name: the text in white on
// green, then the name and a blank in light cyan on green.
void draw_saving_line(Screen& screen, const NameDialogTexts& texts, std::string_view name);

}  // namespace msgshow
