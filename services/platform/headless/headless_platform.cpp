#include "services/platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "services/drawing/screen.h"
#include "services/platform/termination.h"

namespace msgshow {
namespace {

// A loop that only reads the clock is a busy wait: after this many readings in
// a row without a poll or a wait, every further reading lets a poll step pass.
constexpr int clock_reads_before_time_passes = 1000;
constexpr double never = std::numeric_limits<double>::infinity();

}  // namespace

HeadlessPlatform::HeadlessPlatform(double start_time_of_day)
    : start_time_of_day_(start_time_of_day) {
  plan_quiet();
}

void HeadlessPlatform::add_key(std::string key) {
  script_.push_back({std::move(key), std::nullopt, {}});
  plan_quiet();
}

void HeadlessPlatform::add_key_at(double virtual_seconds, std::string key) {
  script_.push_back({std::move(key), virtual_seconds, {}});
  plan_quiet();
}

void HeadlessPlatform::add_key_from(KeyFromScreen compute) {
  script_.push_back({{}, std::nullopt, std::move(compute)});
  plan_quiet();
}

void HeadlessPlatform::add_key_from_at(double virtual_seconds, KeyFromScreen compute) {
  script_.push_back({{}, virtual_seconds, std::move(compute)});
  plan_quiet();
}

void HeadlessPlatform::set_time_limit(double virtual_seconds) {
  time_limit_ = virtual_seconds;
  plan_quiet();
}

void HeadlessPlatform::request_close_at(double virtual_seconds) {
  close_at_ = virtual_seconds;
  plan_quiet();
}

void HeadlessPlatform::deliver_signal_at(double virtual_seconds, int signal) {
  signal_at_ = TimedSignal{virtual_seconds, signal};
  plan_quiet();
}

void HeadlessPlatform::set_poll_step(double seconds) {
  restart_clock_at(elapsed_);
  poll_step_ = seconds;
}

// Sets the clock and counts the poll steps afresh from there.
void HeadlessPlatform::restart_clock_at(double virtual_seconds) {
  anchor_ = virtual_seconds;
  polls_ = 0;
  elapsed_ = virtual_seconds;
}

// Lands exactly on the time, so a key due then is ready.
void HeadlessPlatform::jump_to(double virtual_seconds) {
  if (virtual_seconds > elapsed_) restart_clock_at(virtual_seconds);
}

void HeadlessPlatform::step_poll() {
  elapsed_ = anchor_ + static_cast<double>(++polls_) * poll_step_;
}

// The earliest time at which a poll has more to do than let a poll step pass.
void HeadlessPlatform::plan_quiet() {
  double until = never;
  if (!ready_.empty()) {
    until = -never;
  } else if (!script_.empty()) {
    until = script_.front().at.value_or(-never);
  } else if (!close_at_) {
    until = time_limit_;
  }
  if (close_at_) until = std::min(until, *close_at_);
  if (signal_at_) until = std::min(until, signal_at_->at);
  quiet_until_ = until;
}

bool HeadlessPlatform::quiet() const {
  return elapsed_ < quiet_until_ && (screen_ == nullptr || screen_->pending_bells == 0) &&
         !termination_signal_pending();
}

// The common poll, kept cheap: nothing is due, so only a poll step passes.
bool HeadlessPlatform::quiet_poll() {
  if (!quiet()) return false;
  clock_reads_ = 0;
  step_poll();
  return true;
}

bool HeadlessPlatform::run_over() const {
  return script_used_up() && elapsed_ > time_limit_;
}

// A poll that found nothing: a poll step passes, unless the run is over.
void HeadlessPlatform::idle_poll() {
  if (run_over()) throw ScriptFinished{};
  step_poll();
}

void HeadlessPlatform::note_clock_read() {
  if (++clock_reads_ <= clock_reads_before_time_passes) return;
  look_around();
  idle_poll();
}

// What every poll and wait takes care of: bells rung by drawn text, a close
// request whose time has come, and a termination signal.
void HeadlessPlatform::look_around() {
  if (screen_ != nullptr && screen_->pending_bells > 0) {
    for (int i = 0; i < screen_->pending_bells; ++i) sounds_.push_back({elapsed_, true, {}});
    screen_->pending_bells = 0;
  }
  if (close_at_ && elapsed_ >= *close_at_) {
    close_at_.reset();
    if (close_comes_as_key(close_behaviour_)) ready_.emplace_back(close_request_key);
    plan_quiet();
    if (close_behaviour_ == CloseRequest::ends_program) throw ProgramExit{0};
  }
  if (signal_at_ && elapsed_ >= signal_at_->at) {
    note_termination_signal(signal_at_->signal);
    signal_at_.reset();
    plan_quiet();
  }
  act_on_termination_signal();
}

bool HeadlessPlatform::key_ready() const {
  if (!ready_.empty()) return true;
  if (script_.empty()) return false;
  const auto& at = script_.front().at;
  return !at || elapsed_ >= *at;
}

std::optional<double> HeadlessPlatform::next_arrival() const {
  std::optional<double> next;
  const auto consider = [&next](std::optional<double> at) {
    if (at && (!next || *at < *next)) next = at;
  };
  if (!script_.empty()) consider(script_.front().at);
  consider(close_at_);
  if (signal_at_) consider(signal_at_->at);
  return next;
}

bool HeadlessPlatform::script_used_up() const {
  return ready_.empty() && script_.empty() && !close_at_ && !signal_at_;
}

std::string HeadlessPlatform::take_key() {
  if (!ready_.empty()) {
    std::string key = std::move(ready_.front());
    ready_.pop_front();
    plan_quiet();
    return key;
  }
  ScriptedKey next = std::move(script_.front());
  script_.pop_front();
  plan_quiet();
  if (!next.from_screen) return std::move(next.key);
  if (screen_ == nullptr) throw std::logic_error("a key computed from the screen needs a screen");
  return next.from_screen(*screen_);
}

bool HeadlessPlatform::key_waiting() {
  ++key_polls_;
  frame_at_poll();
  if (quiet_poll()) return false;
  clock_reads_ = 0;
  look_around();
  if (key_ready()) return true;
  idle_poll();
  return false;
}

std::string HeadlessPlatform::read_key() {
  ++key_polls_;
  frame_at_poll();
  if (quiet_poll()) return {};
  clock_reads_ = 0;
  look_around();
  if (key_ready()) return take_key();
  idle_poll();
  return {};
}

std::string HeadlessPlatform::wait_key() {
  clock_reads_ = 0;
  for (;;) {
    look_around();
    if (key_ready()) return take_key();
    // Nothing ready: time passes to whatever comes first, a timed key, a
    // close request (which an ignoring program drops, so the wait goes on) or
    // a signal.
    const std::optional<double> next = next_arrival();
    if (!next) throw ScriptFinished{};
    jump_to(*next);
  }
}

bool HeadlessPlatform::pass_time_until_key(double end) {
  clock_reads_ = 0;
  for (;;) {
    look_around();
    if (key_ready()) return true;
    const std::optional<double> next = next_arrival();
    if (!next || *next > end) break;
    jump_to(*next);
  }
  jump_to(end);
  look_around();
  if (key_ready()) return true;
  if (run_over()) throw ScriptFinished{};
  return false;
}

std::string HeadlessPlatform::wait_key_for(double seconds) {
  if (pass_time_until_key(elapsed_ + std::max(seconds, 0.0))) return take_key();
  return {};
}

double HeadlessPlatform::wait_for_key(double seconds) {
  const double end = elapsed_ + std::max(seconds, 0.0);
  const bool key = pass_time_until_key(end);
  frame_at_poll();
  return key ? end - elapsed_ : 0.0;
}

double HeadlessPlatform::wait_for_frame(double seconds, double longest) {
  // What was drawn goes out first, if it may; a frame due at this very time
  // counts however the clock readings round.
  constexpr double clock_rounding = 1e-9;
  if (frame_rate_ > 0 && screen_changed() &&
      elapsed_ - last_frame_at_ >= 1 / frame_rate_ - clock_rounding)
    present();
  const double asked = std::max(seconds, 0.0);
  const double to_frame = frame_rate_ > 0 ? last_frame_at_ + 1 / frame_rate_ - elapsed_ : 0.0;
  const double span = std::max(asked, std::min(to_frame, longest));
  wait(span);
  return span - asked;
}

void HeadlessPlatform::wait(double seconds) {
  if (seconds > 0) restart_clock_at(elapsed_ + seconds);
  clock_reads_ = 0;
  frame_at_poll();
  if (quiet()) return;
  look_around();
  if (run_over()) throw ScriptFinished{};
}

double HeadlessPlatform::time_of_day() {
  note_clock_read();
  const double time = start_time_of_day_ + elapsed_;
  return time < seconds_per_day ? time : std::fmod(time, seconds_per_day);
}

void HeadlessPlatform::shift_local_clock_at(double virtual_seconds, double shift_seconds) {
  clock_shifts_.push_back({virtual_seconds, shift_seconds});
}

LocalTime HeadlessPlatform::local_time() {
  note_clock_read();
  double shifted = 0;
  for (const ClockShift& shift : clock_shifts_)
    if (elapsed_ >= shift.at) shifted += shift.seconds;
  return local_time_after({start_date_, start_time_of_day_}, elapsed_ + shifted);
}

// Ticks since midnight, as the system counter counts them: it wraps daily.
int64_t HeadlessPlatform::tick_count() {
  note_clock_read();
  const double time = std::fmod(start_time_of_day_ + elapsed_, seconds_per_day);
  return static_cast<int64_t>(std::floor(time * ticks_per_second));
}

double HeadlessPlatform::monotonic_seconds() {
  note_clock_read();
  return start_time_of_day_ + elapsed_;
}

void HeadlessPlatform::beep() {
  sounds_.push_back({elapsed_, true, {}});
}

void HeadlessPlatform::play(std::span<const Tone> tones) {
  sounds_.push_back({elapsed_, false, {tones.begin(), tones.end()}});
  double length = 0;
  for (const Tone& tone : tones) length += tone.sound_seconds + tone.silence_seconds;
  wait(length);
}

void HeadlessPlatform::command_started(std::string_view command_line) {
  command_lines_.emplace_back(command_line);
}

bool HeadlessPlatform::screen_changed() const {
  return screen_ != nullptr && screen_->changes != changes_at_frame_;
}

void HeadlessPlatform::frame_at_poll() {
  if (frame_rate_ > 0 && screen_changed() && elapsed_ - last_frame_at_ >= 1 / frame_rate_)
    present();
}

void HeadlessPlatform::show_frame() {
  if (!screen_changed()) return;
  if (frame_rate_ > 0) jump_to(last_frame_at_ + 1 / frame_rate_);
  present();
}

void HeadlessPlatform::present() {
  changes_at_frame_ = screen_->changes;
  last_frame_at_ = elapsed_;
  ++frames_shown_;
  if (frame_observer_) frame_observer_(*screen_);
}

}  // namespace msgshow
