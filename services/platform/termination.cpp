#include "services/platform/termination.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

namespace msgshow {
namespace {

constexpr int termination_signals[] = {SIGTERM, SIGHUP, SIGINT};

// A signal handler can reach nothing but a flag of static storage, so this
// lives outside the program state (as does the X error handler's watch).
volatile std::sig_atomic_t pending_signal = 0;

}  // namespace

void install_termination_handlers() {
  struct sigaction action {};
  action.sa_handler = note_termination_signal;
  sigemptyset(&action.sa_mask);
  // Interrupted file work goes on: the signal is acted on at the next poll.
  action.sa_flags = SA_RESTART;
  for (int signal : termination_signals) sigaction(signal, &action, nullptr);
}

void note_termination_signal(int signal) {
  pending_signal = signal;
}

bool termination_signal_pending() {
  return pending_signal != 0;
}

int take_termination_signal() {
  const int signal = pending_signal;
  pending_signal = 0;
  return signal;
}

void act_on_termination_signal() {
  if (const int signal = take_termination_signal()) throw TerminationRequest{signal};
}

void end_by_signal(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
  sigset_t just_this;
  sigemptyset(&just_this);
  sigaddset(&just_this, signal);
  sigprocmask(SIG_UNBLOCK, &just_this, nullptr);
  raise(signal);
  _exit(128 + signal);  // only when the default action does not end the process
}

}  // namespace msgshow
