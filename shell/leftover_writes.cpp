#include "shell/leftover_writes.h"

#include <chrono>
#include <string_view>

#include "kiosk/alert_file.h"
#include "kiosk/sign_status.h"
#include "messages/recovery_file.h"
#include "services/files/temporary_files.h"
#include "services/text/name_rules.h"
#include "services/text/text_helpers.h"
#include "shell/configuration.h"
#include "showsetup/show_file.h"

namespace msgshow {
namespace {

// Older than this, a temporary file belongs to no write still going on.
constexpr std::chrono::seconds leftover_age{60};

// A file the program writes, in any letter case (a write replaces an existing
// file of the name in another case): NAME.M32, the show file, a named show
// NAME.SHW, the configuration, the editor's recovery copy, the alert.
bool is_written_name(std::string_view name) {
  const std::string upper = upper_case(name);
  for (std::string_view written :
       {show_file_name, configuration_file, recovery_file_name, alert_file_name})
    if (upper == upper_case(written)) return true;
  return is_named_show_file_name(name) || is_message_file_name(name);
}

// A file a sign writes into signs/: its status NAME.txt and its picture NAME.png.
bool is_sign_file_name(std::string_view name) {
  for (std::string_view extension : {sign_status_extension, sign_picture_extension})
    if (name.ends_with(extension) && is_sign_name(name.substr(0, name.size() - extension.size())))
      return true;
  return false;
}

}  // namespace

void remove_leftover_writes(FileLayer& files) {
  remove_stale_temporary_files(files, is_written_name, leftover_age);
  remove_stale_temporary_files_in(files, signs_folder, is_sign_file_name, leftover_age);
}

}  // namespace msgshow
