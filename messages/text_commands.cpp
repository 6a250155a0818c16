#include "messages/text_commands.h"

#include <array>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <ostream>

#include "messages/message_file.h"
#include "messages/message_text.h"
#include "messages/name_list.h"
#include "services/files.h"
#include "services/platform/window_options.h"
#include "services/text_helpers.h"

namespace msgshow {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view text_command = "text";
constexpr std::string_view compose_command = "compose";

struct UsageError {
  std::string message;
};

// A message file named on the command line: its folder and its bare name.
struct MessageArgument {
  FileLayer files;
  std::string name;
};

MessageArgument message_argument(const std::string& argument) {
  const fs::path path = argument;
  const std::string name = path.stem().string();
  if (upper_case(path.extension().string()) != ".M32" || !is_valid_message_name(name)) {
    throw DiskError{argument + ": not a message file name (NAME.M32, NAME " +
                    std::string(message_name_rule) + ")"};
  }
  MessageArgument message;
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
  while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
    const size_t got = static_cast<size_t>(in.gcount());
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
    if (failure.message.find(message.name) != std::string::npos) throw;
    throw DiskError{argument + ": " + failure.message};
  }
  out << message_as_text(document);
  return 0;
}

// The text of FILE, or of `in` without it. A text longer than any message's
// text is refused after a bounded read.
std::string whole_input(const std::optional<std::string>& file, std::istream& in) {
  if (!file) return text_within_bound(in, "");
  std::ifstream source(*file, std::ios::binary);
  if (!source) throw DiskError{"cannot read " + *file};
  return text_within_bound(source, *file + ": ");
}

// True when the message file holds the bytes already (and could be written).
bool holds_already(MessageArgument& message, const std::string& bytes) {
  const std::string file_name = message_file_name(message.name);
  const std::optional<fs::path> present = find_file(message.files, file_name);
  if (!present || is_read_only(*present)) return false;
  try {
    return read_file(message.files, file_name) == bytes;
  } catch (const DiskError&) {
    return false;
  }
}

int compose(MessageArgument message, const std::optional<std::string>& file, std::istream& in,
            std::ostream& errors) {
  const ComposedMessage composed = message_from_text(whole_input(file, in));
  if (!composed.faults.empty()) {
    const std::string source = file ? *file + " " : std::string();
    for (const TextFault& fault : composed.faults) {
      errors << "msgshow: " << source << "line " << fault.line << ": " << fault.what << '\n';
    }
    return 1;
  }
  // The same bytes again change nothing: the file, its time and a synced
  // folder stay as they are.
  if (holds_already(message, encode_message_file(composed.document))) return 0;
  write_message_file(message.files, message.name, composed.document);
  return 0;
}

}  // namespace

bool is_message_text_command(std::string_view word) {
  return word == text_command || word == compose_command;
}

int run_message_text_command(std::span<const std::string> arguments, std::istream& in,
                             std::ostream& out, std::ostream& errors) {
  try {
    const bool composing = !arguments.empty() && arguments[0] == compose_command;
    const size_t most = composing ? 3 : 2;
    if (arguments.size() < 2 || arguments.size() > most) {
      throw UsageError{composing ? "compose needs a message file and at most one text file"
                                 : "text needs one message file"};
    }
    if (!composing) return print_text(arguments[1], out);
    const std::optional<std::string> file =
        arguments.size() == 3 ? std::optional<std::string>(arguments[2]) : std::nullopt;
    return compose(message_argument(arguments[1]), file, in, errors);
  } catch (const UsageError& failure) {
    errors << "msgshow: " << failure.message << '\n' << usage_text();
    return 2;
  } catch (const DiskError& failure) {
    errors << "msgshow: " << failure.message << '\n';
    return 1;
  }
}

}  // namespace msgshow
