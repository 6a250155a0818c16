#pragma once

#include <string_view>
#include <utility>

#include "services/files/files.h"
#include "shell/program.h"

namespace msgshow {

enum class RecoveryForm {
  ordinary,
  start_up,  // switches to the graphics screen first (the title is on the text screen)
};

// Shows the disk-error box (with the failure's notice, if it has one), waits
// for Enter and hands over to the main menu.
[[noreturn]] void recover_from_disk_error(Program& program, RecoveryForm form,
                                          std::string_view notice = {});

// The same box on the graphics screen, for work that recovers in its own way:
// waits for Enter and puts back the screen under the box.
void show_disk_error_box(Program& program, std::string_view notice = {});

// Runs file work with the failure guard armed: a DiskError abandons the work and
// goes to the disk-error recovery. Hand-overs pass through untouched.
template <class Work>
decltype(auto) with_disk_guard(Program& program, Work&& work,
                               RecoveryForm form = RecoveryForm::ordinary) {
  try {
    return std::forward<Work>(work)();
  } catch (const DiskError& failure) {
    recover_from_disk_error(program, form, failure.notice);
  }
}

}  // namespace msgshow
