/*
 * Deletes a listed message's files and, when that fails, explains why in a box laid over the
 * current screen. The removal reports its failure as an optional value, which decides both whether
 * the box appears and what the caller is told.
 */
#include "messages/delete_message.h"

#include <optional>

#include "messages/message_removal.h"
#include "services/drawing/image.h"
#include "services/drawing/text_pieces.h"

namespace msgshow {
namespace {

constexpr Rect failure_area{61, 141, 560, 261};
constexpr Rect failure_frame{66, 146, 555, 256};
constexpr std::string_view could_not_delete = "Could not delete ";
constexpr std::string_view press_any_key = "Press any key to return to ";

void show_deletion_failed(Program& program, std::string_view file_name, std::string_view reason,
                          std::string_view return_text) {
  Screen& screen = program.screen;
  // The pixels under the box are kept in saved until a key is pressed, so the caller's screen
  // needs no redrawing.
  SavedArea saved = open_dialog_box(screen, failure_area, failure_frame, colours::white);
  draw_pieces(screen, 11, 10,
              {{could_not_delete, colours::light_blue}, {file_name, colours::white}});
  draw_pieces(screen, 13, 10, {{reason, colours::light_green}});
  // The caller's words finish the sentence: "the list." gives "Press any key to return to the
  // list."
  draw_pieces(screen, 15, 23,
              {{press_any_key, colours::white}, {return_text, colours::light_cyan}});
  program.platform.wait_key();
  saved.restore();
}

}  // namespace

bool delete_message_file(Program& program, std::string_view listed_name,
                         std::string_view return_text) {
  const std::optional<RemovalFailure> failure = remove_message_files(program.files, listed_name);
  if (failure) show_deletion_failed(program, failure->file_name, failure->reason, return_text);
  return !failure;
}

}  // namespace msgshow
