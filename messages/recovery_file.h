#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>

#include "messages/document.h"
#include "services/files/files.h"

namespace msgshow {

// The copy the editor keeps of a message with unsaved changes, in the working
// folder, so that a power cut or a kill loses at most its last few seconds.
// Hidden, and of no shape a listing, a show or the start-up clean-up takes.
inline constexpr std::string_view recovery_file_name = ".msgshow-recovery";

// Where the editor was, with the document as the message file form holds it.
struct RecoveredMessage {
  std::string message_name;       // bare name; empty for a message never saved
  bool editing_existing = false;  // the message came from the change-message browser
  int current_line = first_line_slot;
  Document document;
};

// The bytes of a recovery copy: five header lines (the form, the name, where
// it came from, the current line, the size and check value of what follows),
// then the message file bytes.
std::string encode_recovery_file(std::string_view message_name, bool editing_existing,
                                 int current_line, std::string_view message_bytes);

// The copy the bytes hold. Throws DiskError, saying what is wrong, for a copy
// that is not whole: another form, a header out of range, a message part of
// another size or check value, or one the message reader refuses.
RecoveredMessage decode_recovery_file(std::string_view bytes);

bool recovery_file_exists(const FileLayer& files);

// When the copy was last written (within seconds of the last change it
// holds); nothing when it cannot be told.
std::optional<std::time_t> recovery_file_time(const FileLayer& files);

// Writes the copy through write-then-rename, synced to disk.
void write_recovery_file(FileLayer& files, std::string_view bytes);

// Reads the copy; throws DiskError when it cannot be read or is damaged.
RecoveredMessage read_recovery_file(FileLayer& files);

// Removes the copy, if there is one. Throws DiskError when it cannot.
void remove_recovery_file(FileLayer& files);

// Renames a damaged copy to the first free name of the form
// .msgshow-recovery.damaged-N, so that it is kept but never taken for a copy
// again; gives that name. Throws DiskError when it cannot.
std::string set_recovery_file_aside(FileLayer& files);

}  // namespace msgshow
