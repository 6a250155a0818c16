#pragma once

#include <string>
#include <string_view>

#include "editor/format_vocabulary.h"
#include "services/drawing/colours.h"
#include "services/files/configuration_reader.h"
#include "services/files/files.h"
#include "shell/program.h"

namespace msgshow {

// The set-up program's command line: it writes the configuration.
inline constexpr std::string_view setup_command = "setup32.exe";

// The five default values the file starts with; a justification or a colour
// outside its range is taken as the nearest, the speed (a delay factor) and
// the font number are as they stand.
struct MasterDefaults {
  Justification justify = Justification::left;
  Colour screen_colour = colours::black;
  Colour text_colour = colours::black;
  int speed = 0;
  int font = 0;
};

// Reads the first five values of the configuration file; throws DiskError when
// the file cannot be read or a value is missing.
MasterDefaults read_master_defaults(FileLayer& files);

// The show password of a configuration file's content: the empty text for
// "none". Throws DiskError, naming the field but never its content, when a
// field is missing or a number is not one, and for a password that no show
// could be ended with: one in the clear holding a character the password box
// cannot take, or a hash that is not usable.
std::string show_password_of(std::string content);

// The same, read from the configuration file; throws DiskError as above and
// when the file cannot be read.
std::string read_show_password(FileLayer& files);

// Reads the configuration into state.shell.show_password (as read_show_password). While the file
// cannot be read the set-up program is run and the read starts over; after three runs in a row
// without success it gives up with a DiskError that no guard catches.
void read_configuration(Program& program);

}  // namespace msgshow
