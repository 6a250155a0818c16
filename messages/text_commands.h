#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

namespace msgshow {

// True for "text" and "compose", the commands that turn a message into text and back.
bool is_message_text_command(std::string_view word);

// `msgshow text NAME.M32` prints the message as text on `out`; `msgshow compose
// NAME.M32 [FILE]` writes the message file from the text of FILE, or of `in`
// without it, and leaves a file that would not change untouched; `--help`
// prints the command's help on `out`, and after `--` every argument is a file.
// The arguments start with the command's word. Returns the exit status: 0 when
// done (or helped); 1 when the message cannot be read or written, or the text
// has faults (one line each on `errors`, and no file is touched); 2 for a wrong
// command line.
int run_message_text_command(std::span<const std::string> arguments, std::istream& in,
                             std::ostream& out, std::ostream& errors);

}  // namespace msgshow
