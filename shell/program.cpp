#include "shell/program.h"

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
    }
  }
}

}  // namespace msgshow
