#include "messages/delete_message.h"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "messages/name_list.h"
#include "services/files.h"
#include "services/image.h"
#include "services/text_pieces.h"

namespace msgshow {
namespace {

constexpr Rect failure_area{61, 141, 560, 261};
constexpr Rect failure_frame{66, 146, 555, 256};
constexpr std::string_view could_not_delete = "Could not delete ";
constexpr std::string_view write_protected = "The file or its folder is write-protected.";
constexpr std::string_view read_only = "The file is read-only.";
constexpr std::string_view already_gone = "The file is no longer in the folder.";
constexpr std::string_view press_any_key = "Press any key to return to ";

void show_deletion_failed(Program& program, std::string_view file_name, std::string_view reason,
                          std::string_view return_text) {
  Screen& screen = program.screen;
  SavedArea saved = open_dialog_box(screen, failure_area, failure_frame, 15);
  draw_pieces(screen, 11, 10, {{could_not_delete, 9}, {file_name, 15}});
  draw_pieces(screen, 13, 10, {{reason, 10}});
  draw_pieces(screen, 15, 23, {{press_any_key, 15}, {return_text, 11}});
  program.platform.wait_key();
  saved.restore();
}

// Why a file of the name could not be removed.
std::string_view failure_reason(const DiskError& failure, const std::filesystem::path& path) {
  // The file layer's notice says the file itself is read-only.
  if (!failure.notice.empty()) return read_only;
  std::error_code error;
  return std::filesystem::exists(path, error) ? write_protected : already_gone;
}

}  // namespace

bool delete_message_file(Program& program, std::string_view listed_name,
                         std::string_view return_text) {
  const std::string file = message_file_name(listed_name);
  // The list shows one name for DEMO.M32, Demo.M32 and demo.m32, so all of
  // them go; otherwise the name would stay in the list with another file
  // behind it. A read-only one keeps them all: nothing is lost while the name
  // stays, and the report says which file holds it.
  const std::vector<std::filesystem::path> variants = find_case_variants(program.files, file);
  if (variants.empty()) {
    show_deletion_failed(program, file, already_gone, return_text);
    return false;
  }
  for (const std::filesystem::path& path : variants) {
    if (!is_read_only(path)) continue;
    show_deletion_failed(program, path.filename().string(), read_only, return_text);
    return false;
  }
  for (const std::filesystem::path& path : variants) {
    const std::string name = path.filename().string();
    try {
      remove_file(program.files, name);
    } catch (const DiskError& failure) {
      show_deletion_failed(program, name, failure_reason(failure, path), return_text);
      return false;
    }
  }
  return true;
}

}  // namespace msgshow
