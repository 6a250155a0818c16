// Termination signals: the handler only notes the signal, and the next poll
// or wait of a platform ends the program with it.

#include "services/platform/termination.h"

#include <gtest/gtest.h>
#include <signal.h>

#include "services/platform/headless/headless_platform.h"

namespace msgshow {
namespace {

// The handlers for the test, and the usual actions back afterwards.
struct Handlers {
  Handlers() { install_termination_handlers(); }
  ~Handlers() {
    take_termination_signal();
    for (int signal : {SIGTERM, SIGHUP, SIGINT}) ::signal(signal, SIG_DFL);
  }
};

TEST(TerminationSignals, ASignalIsNotedAndEndsTheNextPollOrWait) {
  Handlers handlers;
  const struct {
    int signal;
    void (*poll)(HeadlessPlatform&);
  } cases[] = {
      {SIGTERM, [](HeadlessPlatform& p) { p.key_waiting(); }},
      {SIGHUP, [](HeadlessPlatform& p) { p.wait(0.5); }},
      {SIGINT, [](HeadlessPlatform& p) { p.wait_key_for(2); }},
      {SIGTERM, [](HeadlessPlatform& p) { p.read_key(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.signal);
    HeadlessPlatform platform;
    platform.set_time_limit(100);
    ASSERT_EQ(::raise(c.signal), 0);  // the process goes on: the handler only notes it
    try {
      c.poll(platform);
      ADD_FAILURE() << "the poll went on";
    } catch (const TerminationRequest& request) {
      EXPECT_EQ(request.signal, c.signal);
    }
    EXPECT_FALSE(termination_signal_pending()) << "taken once";
  }
}

TEST(TerminationSignals, AHeadlessSignalComesAtItsVirtualTimeEvenToAKeyWait) {
  HeadlessPlatform platform;
  platform.deliver_signal_at(7.5, SIGHUP);
  try {
    platform.wait_key();
    ADD_FAILURE() << "the wait went on";
  } catch (const TerminationRequest& request) {
    EXPECT_EQ(request.signal, SIGHUP);
  }
  EXPECT_DOUBLE_EQ(platform.elapsed(), 7.5);
}

}  // namespace
}  // namespace msgshow
