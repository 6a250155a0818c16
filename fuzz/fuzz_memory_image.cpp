// Memory-image files as pictures and as the logo's line list: loaded into
// tables of the sizes the program uses, then put on the screen in every mode
// and drawn as the logo's segments.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "services/drawing/drawing.h"
#include "services/drawing/image.h"
#include "services/drawing/memory_image.h"
#include "services/drawing/screen.h"
#include "shell/main_menu.h"

namespace {

constexpr int logo_segments = 588;
constexpr int logo_x = 105;
constexpr int logo_y = 51;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace msgshow;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  static Screen screen;
  set_graphics_mode(screen);

  // A picture, in a table as large as its data and in one too small for it,
  // put at the corners and off the screen.
  for (const size_t values : {size / 2 + 1, size_t{8}}) {
    std::vector<int16_t> picture(values);
    try {
      decode_memory_image(bytes, picture);
    } catch (const DiskError&) {
      return 0;
    }
    const int places[][2] = {{0, 0}, {600, 440}, {-30, -30}, {639, 479}, {-32768, 32767}};
    for (const auto& at : places)
      for (PutMode mode : {PutMode::as_stored, PutMode::inverted, PutMode::exclusive_or})
        put_image(screen, at[0], at[1], picture, 0, mode);
  }

  // The logo: 588 segments of four values after value 0, drawn where the menu does.
  std::vector<int16_t> logo(title_line_values, 0);
  decode_memory_image(bytes, logo);
  for (int line = 0; line < logo_segments; ++line) {
    draw_line(screen, logo[4 * line + 1] + logo_x, logo[4 * line + 2] + logo_y,
              logo[4 * line + 3] + logo_x, logo[4 * line + 4] + logo_y);
  }
  return 0;
}
