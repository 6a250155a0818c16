#pragma once

#include "messages/document.h"

namespace msgshow {

// Brings a message read from a file into the shape the editor relies on: every
// field of the line slots read (7 to message_last_index) and of the master
// slot into its range (a value outside it becomes the nearest bound; a line
// pinned both to the top and to the bottom keeps only the top), every text cut
// to 32 characters, and a font outside 1 to 4 made HELV, the font it is drawn
// in. A message the editor wrote comes through unchanged.
void repair_loaded_message(Document& document);

// Makes a loaded message ready for the editor's window: lines after the last
// one read get the master format (from slot 1 on when the count is below 6:
// the rows above Line 1 show it too); the slots under the window after line
// 999 are black, left-justified and Normal.
void prepare_loaded_slots(Document& document);

}  // namespace msgshow
