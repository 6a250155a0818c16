#include "render/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "services/drawing/screen.h"

namespace msgshow {
namespace {

long long centiseconds(double seconds) {
  return std::llround(seconds * 100);
}

}  // namespace

FrameRecorder::FrameRecorder(ByteSink sink, bool loop) : writer_(std::move(sink), loop) {
  // Nothing scripted: the run goes on as long as the renderer does.
  inner_.set_time_limit(std::numeric_limits<double>::infinity());
}

void FrameRecorder::attach(Screen& screen) {
  screen_ = &screen;
  inner_.attach(screen);
}

// Frame times are rounded to whole centiseconds from the start, so rounding
// never adds up over a long animation.
void FrameRecorder::write_pending(double until) {
  writer_.add_frame(pending_, centiseconds(until) - centiseconds(pending_since_));
}

void FrameRecorder::film() {
  const double now = inner_.elapsed();
  if (screen_ == nullptr || now < next_frame_at_) return;
  // Nothing was drawn since the last call, so the screen has shown the same
  // picture since the first frame time that this call passed.
  const double frame_time = next_frame_at_;
  next_frame_at_ = (std::floor(now / frame_seconds) + 1) * frame_seconds;
  if (have_pending_ && screen_->changes == pending_changes_) return;
  pending_changes_ = screen_->changes;
  if (have_pending_ && screen_->pixels == pending_) return;
  if (have_pending_) write_pending(frame_time);
  pending_ = screen_->pixels;
  pending_since_ = frame_time;
  have_pending_ = true;
}

void FrameRecorder::finish(double hold_seconds) {
  film();
  // The last picture shows from the next frame time on, if it is new.
  if (screen_ != nullptr && (!have_pending_ || screen_->pixels != pending_)) {
    if (have_pending_) write_pending(next_frame_at_);
    pending_ = screen_->pixels;
    pending_since_ = next_frame_at_;
    have_pending_ = true;
  }
  if (have_pending_) write_pending(std::max(inner_.elapsed(), pending_since_) + hold_seconds);
  writer_.finish();
}

bool FrameRecorder::key_waiting() {
  const bool waiting = inner_.key_waiting();
  film();
  return waiting;
}

std::string FrameRecorder::read_key() {
  std::string key = inner_.read_key();
  film();
  return key;
}

std::string FrameRecorder::wait_key() {
  std::string key = inner_.wait_key();
  film();
  return key;
}

void FrameRecorder::wait(double seconds) {
  inner_.wait(seconds);
  film();
}

double FrameRecorder::time_of_day() {
  const double time = inner_.time_of_day();
  film();
  return time;
}

int64_t FrameRecorder::tick_count() {
  const int64_t ticks = inner_.tick_count();
  film();
  return ticks;
}

double FrameRecorder::monotonic_seconds() {
  const double seconds = inner_.monotonic_seconds();
  film();
  return seconds;
}

void FrameRecorder::play(std::span<const Tone> tones) {
  inner_.play(tones);
  film();
}

}  // namespace msgshow
