// A damaged message file drawn by the message renderer as a show draws it, on
// the headless platform, in the shipped HELV font: at most a virtual hour of
// show per input.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "fuzz/message_input.h"
#include "services/drawing/drawing.h"
#include "services/platform/headless/headless_platform.h"
#include "shell/program.h"
#include "show/font.h"
#include "show/renderer.h"

namespace {

constexpr double longest_show_seconds = 3600;

const msgshow::FontState& shipped_font() {
  static const msgshow::FontState font = [] {
    msgshow::FileLayer files;
    files.working_directory = MSGSHOW_FUZZ_DATA_DIR;
    msgshow::FontState loaded;
    try {
      msgshow::load_font(files, 1, loaded);
    } catch (const msgshow::DiskError&) {
      std::abort();  // the build makes the font; without it nothing is tested
    }
    return loaded;
  }();
  return font;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace msgshow;
  std::optional<Document> document = fuzz::decoded_message(data, size);
  if (!document) return 0;
  HeadlessPlatform platform;
  platform.set_time_limit(longest_show_seconds);
  Program program(platform);
  program.state.document = std::move(*document);
  program.state.font = shipped_font();
  program.state.show.show_running = true;
  set_graphics_mode(program.screen);
  try {
    draw_message(program);
  } catch (const ScriptFinished&) {
  }
  return 0;
}
