#pragma once

#include <string>

#include "render/gif_writer.h"
#include "services/platform/headless/headless_platform.h"

namespace msgshow {

// A headless platform that films the screen into a GIF: at every frame time of
// the virtual clock it takes what the screen shows, and frames that show the
// same picture are merged into one longer frame. It holds the picture on show
// and nothing more: each frame goes to the writer once the next one differs.
class FrameRecorder final : public Platform {
 public:
  // Frames are taken 25 times a virtual second.
  static constexpr double frame_seconds = 0.04;

  // The GIF's bytes go to `sink` as they are made.
  FrameRecorder(ByteSink sink, bool loop);

  // The virtual time so far.
  double elapsed() const { return inner_.elapsed(); }
  // Adds the last picture, shown for `hold_seconds` more, and ends the GIF.
  void finish(double hold_seconds);

  void attach(Screen& screen) override;
  bool key_waiting() override;
  std::string read_key() override;
  std::string wait_key() override;
  void wait(double seconds) override;
  double time_of_day() override;
  int64_t tick_count() override;
  double monotonic_seconds() override;
  LocalTime local_time() override { return inner_.local_time(); }
  void beep() override { inner_.beep(); }
  void play(std::span<const Tone> tones) override;
  void set_close_request(CloseRequest behaviour) override { inner_.set_close_request(behaviour); }
  void command_started(std::string_view command_line) override {
    inner_.command_started(command_line);
  }

 private:
  // Takes a frame if the virtual clock has passed a frame time.
  void film();
  void write_pending(double until);

  HeadlessPlatform inner_;
  GifWriter writer_;
  const Screen* screen_ = nullptr;
  double next_frame_at_ = 0;
  // The picture on show and since when; it is written once it changes.
  Pixels pending_{};
  double pending_since_ = 0;
  bool have_pending_ = false;
  uint64_t pending_changes_ = 0;
};

}  // namespace msgshow
