/*
 * Runs the two commands that turn a message file into text and text into a message file. The entry
 * function sorts the arguments into options and files, then hands over to printing or composing.
 * Both split the message's path into a folder and a bare name before any file is read. Failures
 * travel as exceptions to the entry function, which turns them into an error line and an exit
 * status; faults in composed text are instead listed where they are found. Composing parses the
 * whole text before it touches the message file.
 */
#include "messages/text_commands.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>
#include <vector>

#include "messages/message_file.h"
#include "messages/message_text.h"
#include "messages/name_list.h"
#include "services/command_line_options.h"
#include "services/files/files.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "shell/command_line.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view text_command = "text";
constexpr std::string_view compose_command = "compose";

constexpr std::string_view text_help =
    "usage: msgshow text NAME.M32\n"
    "\n"
    "Prints the message as text: a line naming its font, its master format, then\n"
    "one line a message line with its settings in the words the editor shows and,\n"
    "after \"| \", its text; PAUSE and CLEAR SCREEN lines in their own words.\n"
    "msgshow compose turns such text back into the message file.\n"
    "\n"
    "  --help  show this text\n"
    "  --      end the options: the file follows, even one that starts with -\n"
    "\n"
    "Exit status: 0 when printed, 1 when the message cannot be read, 2 for a\n"
    "wrong command line.\n";

constexpr std::string_view compose_help =
    "usage: msgshow compose NAME.M32 [FILE]\n"
    "\n"
    "Writes the message file NAME.M32 from text in the form msgshow text prints,\n"
    "read from FILE or else from standard input. Words go in any case and order,\n"
    "settings left out take the master format, blank lines and lines starting\n"
    "with # are skipped. Each fault of the text is one line on standard error\n"
    "with its line number, and then no file is written; a message whose bytes\n"
    "would not change is left untouched, a read-only one is refused.\n"
    "\n"
    "  --help  show this text\n"
    "  --      end the options: the files follow, even one that starts with -\n"
    "\n"
    "Exit status: 0 when written or already the same, 1 when the text has faults\n"
    "or the message cannot be read or written, 2 for a wrong command line.\n";

// Kept apart from DiskError because it ends in status 2 with the usage text, where a DiskError
// ends in status 1 with its message alone.
struct UsageError {
  std::string message;
};

// A message file named on the command line: its folder and its bare name.
struct MessageArgument {
  // The folder is set as the working directory of the file layer, so the name needs no path.
  FileLayer files;
  std::string name;
};

// "shows/HELLO.m32" gives the folder "shows" and the name "HELLO". The extension is matched in any
// case; a path with another extension, or a name the rule refuses, throws before the disk is
// touched.
MessageArgument message_argument(const std::string& argument) {
  const fs::path path = argument;
  const std::string name = path.stem().string();
  if (upper_case(path.extension().string()) != ".M32" || !is_valid_message_name(name)) {
    throw DiskError{argument + ": not a message file name (NAME.M32, NAME " +
                    std::string(message_name_rule) + ")"};
  }
  MessageArgument message;
  // A bare file name has an empty parent path, so the current folder is named outright.
  message.files.working_directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
  message.name = name;
  return message;
}

// The text of the stream, read in pieces: no more than a piece past the most
// a message's text can hold is ever read, and a longer text is refused, said
// after `source` (where it came from).
std::string text_within_bound(std::istream& in, const std::string& source) {
  std::string text;
  std::array<char, 64 * 1024> piece;
  // The last, short piece makes read() fail yet still leaves its count, hence the second test. A
  // text of 100000 bytes comes as 65536, then 34464, then a count of 0 that ends the loop.
  while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
    const size_t got = static_cast<size_t>(in.gcount());
    // Tested before appending, so the text held never passes the bound; a text of exactly that
    // size is accepted.
    if (text.size() + got > largest_message_text_bytes) {
      throw DiskError{source + "the text is longer than a message's text can be (" +
                      std::to_string(largest_message_text_bytes) + " bytes)"};
    }
    text.append(piece.data(), got);
  }
  return text;
}

int print_text(const std::string& argument, std::ostream& out) {
  MessageArgument message = message_argument(argument);
  Document document;
  try {
    read_message_file(message.files, message.name, document);
  } catch (const DiskError& failure) {
    // A failure that already mentions the message goes on as it is; otherwise the argument is put
    // in front, so the user can tell which file failed.
    if (failure.message.find(message.name) != std::string::npos) throw;
    throw DiskError{argument + ": " + failure.message};
  }
  // Reached after the whole file has been read, so a message that cannot be read leaves nothing
  // half printed.
  out << message_as_text(document);
  return 0;
}

// The text of FILE, or of `in` without it. A text longer than any message's
// text is refused after a bounded read.
std::string whole_input(const std::optional<std::string>& file, std::istream& in) {
  if (!file) return text_within_bound(in, "");
  // Binary mode keeps line ends as they are in the file, so the byte count tested against the
  // bound is the real one.
  std::ifstream source(*file, std::ios::binary);
  if (!source) throw DiskError{"cannot read " + *file};
  return text_within_bound(source, *file + ": ");
}

int compose(MessageArgument message, const std::optional<std::string>& file, std::istream& in,
            std::ostream& errors) {
  const ComposedMessage composed = message_from_text(whole_input(file, in));
  // A single fault is enough to stop before the write, and all the faults are listed in one run.
  if (!composed.faults.empty()) {
    const std::string source = file ? *file + " " : std::string();
    for (const TextFault& fault : composed.faults) {
      errors << "msgshow: " << source << "line " << fault.line << ": " << fault.what << '\n';
    }
    return 1;
  }
  // The same bytes again change nothing: the file, its time and a synced
  // folder stay as they are.
  write_changed_message_file(message.files, message.name, composed.document);
  return 0;
}

}  // namespace

bool is_message_text_command(std::string_view word) {
  return word == text_command || word == compose_command;
}

int run_message_text_command(std::span<const std::string> arguments, std::istream& in,
                             std::ostream& out, std::ostream& errors) {
  try {
    // Any first word but "compose" counts as "text", so callers should ask is_message_text_command
    // first. An empty list is allowed for and ends as a usage error for want of a file.
    const bool composing = !arguments.empty() && arguments[0] == compose_command;
    bool help = false;
    std::vector<std::string> files;
    for (size_t i = 1; i < arguments.size(); ++i) {
      // Must come before the test for unknown options, which would refuse this argument. What
      // follows is copied unread, so a later "--help" is a file name there.
      if (arguments[i] == end_of_options) {
        files.insert(files.end(), arguments.begin() + i + 1, arguments.end());
        break;
      }
      if (arguments[i] == help_option) {
        help = true;
      } else if (arguments[i].starts_with("--")) {
        // Thrown at once, so an unknown option wins over a "--help" given before it. An argument
        // with a single dash, such as "-x", falls through and is taken as a file.
        throw UsageError{"unknown option '" + arguments[i] + "'"};
      } else {
        files.push_back(arguments[i]);
      }
    }
    // Comes before the files are counted, so help is given with no file or with too many.
    if (help) {
      out << (composing ? compose_help : text_help);
      return 0;
    }
    const size_t most = composing ? 2 : 1;
    if (files.empty() || files.size() > most) {
      throw UsageError{composing ? "compose needs a message file and at most one text file"
                                 : "text needs one message file"};
    }
    if (!composing) return print_text(files[0], out);
    const std::optional<std::string> file =
        files.size() == 2 ? std::optional<std::string>(files[1]) : std::nullopt;
    // The message name is checked while the arguments are built, so a wrong one is refused before
    // standard input is read.
    return compose(message_argument(files[0]), file, in, errors);
  } catch (const UsageError& failure) {
    errors << "msgshow: " << failure.message << '\n' << usage_text();
    return 2;
  } catch (const DiskError& failure) {
    errors << "msgshow: " << failure.message << '\n';
    return 1;
  }
}

}  // namespace msgshow
