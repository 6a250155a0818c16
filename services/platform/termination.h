#pragma once

namespace msgshow {

// Thrown from the poll or wait that sees a termination signal (SIGTERM,
// SIGHUP, SIGINT: a service manager stopping the program, a logout, Ctrl+C);
// caught by the hand-over loop, which keeps the editor's unsaved work before
// the program ends by that signal.
struct TerminationRequest {
  int signal = 0;
};

// Makes SIGTERM, SIGHUP and SIGINT only note their arrival, for the next poll
// or wait to act on.
void install_termination_handlers();

// What the handlers do: notes that the signal arrived. Async-signal-safe; the
// headless platform calls it to deliver a signal at a virtual time.
void note_termination_signal(int signal);

// True while a termination signal is noted and not yet taken.
bool termination_signal_pending();

// The signal noted and not yet taken, taken now; 0 when none is pending.
int take_termination_signal();

// Throws TerminationRequest when a termination signal is pending.
void act_on_termination_signal();

// Ends the process by the signal's default action, as if the program had never
// caught it, so whoever stopped it sees it end by that signal.
[[noreturn]] void end_by_signal(int signal);

}  // namespace msgshow
