#pragma once

#include "services/drawing/screen.h"

namespace msgshow {

// Which message the editor's art is painted for.
enum class EditorArt {
  new_message,      // "create32": the editor of a new message
  changed_message,  // "change32": the change-message browser and the editor of a loaded message
};

// The background art of the message editor: a title band, the frame of the
// 14-line Entry Window, the captions of the window and (for a new message) the line preview, and
// the editor's keys on the right, where the browser's panel covers them. Three
// of its boxes (the F1 to F4 legend, the Esc and the Enter key) are moved into
// the master format screen's panel, so each reads well on its own.
void paint_editor_art(Screen& screen, EditorArt art);

}  // namespace msgshow
