#include "shell/program.h"

namespace msgshow {

int Program::run(Entry first) {
  Entry entry = first;
  for (;;) {
    try {
      entry(*this);
      return 0;  // an entry that returns ends the program normally
    } catch (const HandOver& next) {
      entry = next.next;
    } catch (const ProgramExit& exit) {
      return exit.status;
    }
  }
}

}  // namespace msgshow
