#include "shell/program.h"

#include "editor/recovery_copy.h"
#include "services/platform/termination.h"
#include "shell/fatal_error.h"

namespace msgshow {

int Program::run(Entry first) {
  Entry entry = first;
  for (;;) {
    try {
      entry(*this);
      throw EntryReturned{};
    } catch (const HandOver& next) {
      entry = next.next;
    } catch (const ProgramExit& exit) {
      return exit.status;
    } catch (const TerminationRequest&) {
      // Stopped from outside: the editor's unsaved changes are kept first.
      keep_unsaved_work(*this);
      throw;
    } catch (const DiskError& failure) {
      // No guard caught it: the reason goes on screen first, then on to main,
      // which reports it on stderr and ends with status 1.
      show_fatal_error(*this, failure);
      throw;
    }
  }
}

}  // namespace msgshow
