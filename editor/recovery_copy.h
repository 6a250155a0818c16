#pragma once

#include <optional>

#include "shell/program.h"

namespace msgshow {

// The copy of unsaved changes that the editor keeps in the working folder
// while a message is edited: written two seconds after the first change it
// does not hold yet (so never more often than every two seconds, however fast
// the typing), removed once the changes are saved or undone.

// At each key wait of the editor. The first time, takes the document as it
// came (new, loaded or just saved: nothing unsaved); later, brings the copy in
// line with the document once it has been behind for the delay. Gives the
// seconds until that is due, or nothing when the copy is in line. A copy that
// cannot be written is tried again after the delay; editing goes on. That
// failure is said once, on stderr and in the editor's notice row, which stays
// until a copy is written again; only then is a new failure said again.
std::optional<double> keep_recovery_copy(Program& program);

// Brings the copy in line at once, without the delay: before the program ends
// on a termination signal; a copy that cannot be written is said on stderr
// (unless it has been already). Does nothing outside the editor; never throws.
void keep_unsaved_work(Program& program);

// The message has just been saved as it stands: no copy is needed for it.
void note_message_saved(Program& program);

// The editor is left without saving, on purpose: the copy goes, and the
// editor keeps no copy until it takes a document again.
void forget_recovery_copy(Program& program);

// The editor has been given a recovered message: all of it is unsaved, and
// the copy in the folder holds it as it stands.
void take_recovered_message(Program& program);

}  // namespace msgshow
