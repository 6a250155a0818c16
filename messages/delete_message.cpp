#include "messages/delete_message.h"

#include <string>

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

}  // namespace

bool delete_message_file(Program& program, std::string_view listed_name,
                         std::string_view return_text) {
  const std::string file = message_file_name(listed_name);
  try {
    remove_file(program.files, file);
    return true;
  } catch (const DiskError& failure) {
    // The file layer's notice says the file itself is read-only.
    const std::string_view reason = !failure.notice.empty()            ? read_only
                                    : file_exists(program.files, file) ? write_protected
                                                                       : already_gone;
    show_deletion_failed(program, file, reason, return_text);
    return false;
  }
}

}  // namespace msgshow
