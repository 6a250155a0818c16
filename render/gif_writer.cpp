#include "render/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/drawing/colours.h"
#include "services/drawing/geometry.h"
#include "services/drawing/palette.h"
#include "services/files/files.h"

namespace msgshow {
namespace {

constexpr int colour_count = colours::count;
constexpr int colour_bits = 4;
constexpr long long longest_frame_centiseconds = 65535;
constexpr char loop_application[] = "NETSCAPE2.0";
constexpr GifByteType loop_forever[3] = {1, 0, 0};
constexpr Rect whole_picture{0, 0, screen_width - 1, screen_height - 1};
constexpr Rect one_pixel{0, 0, 0, 0};

const uint8_t* row_of(const Pixels& pixels, int y) {
  return &pixels[static_cast<size_t>(y) * screen_width];
}

// The smallest rectangle holding every pixel that differs; none when equal.
std::optional<Rect> changed_area(const Pixels& before, const Pixels& after) {
  int x1 = screen_width, y1 = screen_height, x2 = -1, y2 = -1;
  for (int y = 0; y < screen_height; ++y) {
    const uint8_t* a = row_of(before, y);
    const uint8_t* b = row_of(after, y);
    if (std::equal(a, a + screen_width, b)) continue;
    int left = 0;
    while (a[left] == b[left]) ++left;
    int right = screen_width - 1;
    while (a[right] == b[right]) --right;
    x1 = std::min(x1, left);
    x2 = std::max(x2, right);
    if (y2 < 0) y1 = y;
    y2 = y;
  }
  if (y2 < 0) return std::nullopt;
  return Rect{x1, y1, x2, y2};
}

// A colour number that no changed pixel of the area takes, to stand for "as
// before"; none when the changes use all sixteen.
int unused_colour(const Pixels& before, const Pixels& after, Rect area) {
  std::array<bool, colour_count> used{};
  for (int y = area.y1; y <= area.y2; ++y) {
    const uint8_t* a = row_of(before, y);
    const uint8_t* b = row_of(after, y);
    for (int x = area.x1; x <= area.x2; ++x)
      if (a[x] != b[x]) used[b[x] & 15] = true;
  }
  const auto free = std::find(used.begin(), used.end(), false);
  return free == used.end() ? NO_TRANSPARENT_COLOR : static_cast<int>(free - used.begin());
}

}  // namespace

struct GifWriter::Encoder {
  ByteSink sink;
  std::optional<DiskError> failure;  // what the sink threw, passed on after the call
  GifFileType* gif = nullptr;
  Pixels shown{};  // what the frames so far leave on the picture
  bool first = true;
  std::vector<GifPixelType> row;

  static int write_bytes(GifFileType* gif, const GifByteType* data, int length) {
    auto& e = *static_cast<Encoder*>(gif->UserData);
    try {
      e.sink(std::string_view(reinterpret_cast<const char*>(data), static_cast<size_t>(length)));
    } catch (DiskError& failure) {
      e.failure = std::move(failure);
      return 0;
    }
    return length;
  }

  void check(int status, const char* what) {
    if (failure) throw *failure;
    if (status != GIF_OK) throw std::runtime_error(std::string("the GIF encoder failed: ") + what);
  }

  void put_delay(long long centiseconds, int transparent) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(centiseconds);
    control.TransparentColor = transparent;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
          "frame timing");
  }

  // The area of `pixels`. A run of pixels that equal what is shown is
  // transparent, or, when it is all of one colour that the pixels beside it
  // have, that colour: either way the picture is the same, and the encoder
  // meets longer runs of one value. Without a transparent colour every pixel
  // is its own colour.
  void put_area(const Pixels& pixels, Rect area, int transparent) {
    const int width = area.x2 - area.x1 + 1;
    check(EGifPutImageDesc(gif, area.x1, area.y1, width, area.y2 - area.y1 + 1, false, nullptr),
          "frame");
    row.resize(static_cast<size_t>(width));
    for (int y = area.y1; y <= area.y2; ++y) {
      const uint8_t* now = row_of(pixels, y) + area.x1;
      const uint8_t* before = row_of(shown, y) + area.x1;
      for (int x = 0; x < width;) {
        const int colour = now[x] & 15;
        if (transparent == NO_TRANSPARENT_COLOR || now[x] != before[x]) {
          row[static_cast<size_t>(x++)] = static_cast<GifPixelType>(colour);
          continue;
        }
        int end = x;
        bool one_colour = true;
        for (; end < width && now[end] == before[end]; ++end) one_colour &= now[end] == now[x];
        const bool after_it = x > 0 && row[static_cast<size_t>(x - 1)] == colour;
        const bool before_it = end < width && (now[end] & 15) == colour;
        const int value = one_colour && (after_it || before_it) ? colour : transparent;
        std::fill(&row[static_cast<size_t>(x)], &row[static_cast<size_t>(end)],
                  static_cast<GifPixelType>(value));
        x = end;
      }
      check(EGifPutLine(gif, row.data(), width), "pixels");
    }
  }
};

GifWriter::GifWriter(ByteSink sink, bool loop) : encoder_(std::make_unique<Encoder>()) {
  Encoder& e = *encoder_;
  e.sink = std::move(sink);
  int error = 0;
  e.gif = EGifOpen(&e, Encoder::write_bytes, &error);
  if (e.gif == nullptr) throw std::runtime_error("the GIF encoder cannot start");
  EGifSetGifVersion(e.gif, true);

  GifColorType colours[colour_count];
  for (int i = 0; i < colour_count; ++i) {
    const uint32_t argb = standard_palette[static_cast<size_t>(i)];
    colours[i] = {static_cast<GifByteType>(argb >> 16), static_cast<GifByteType>(argb >> 8),
                  static_cast<GifByteType>(argb)};
  }
  ColorMapObject* map = GifMakeMapObject(colour_count, colours);
  const int status = EGifPutScreenDesc(e.gif, screen_width, screen_height, colour_bits, 0, map);
  GifFreeMapObject(map);
  e.check(status, "picture size");
  if (loop) {
    e.check(EGifPutExtensionLeader(e.gif, APPLICATION_EXT_FUNC_CODE), "loop");
    e.check(EGifPutExtensionBlock(e.gif, sizeof loop_application - 1, loop_application), "loop");
    e.check(EGifPutExtensionBlock(e.gif, sizeof loop_forever, loop_forever), "loop");
    e.check(EGifPutExtensionTrailer(e.gif), "loop");
  }
}

// An unfinished file is abandoned: its end is not written anywhere.
GifWriter::~GifWriter() {
  if (encoder_->gif == nullptr) return;
  encoder_->sink = [](std::string_view) {};
  EGifCloseFile(encoder_->gif, nullptr);
}

void GifWriter::add_frame(const Pixels& pixels, long long centiseconds) {
  Encoder& e = *encoder_;
  Rect area = whole_picture;
  int transparent = NO_TRANSPARENT_COLOR;
  if (!e.first) {
    // A frame that changes nothing still needs a pixel to carry its time.
    area = changed_area(e.shown, pixels).value_or(one_pixel);
    transparent = unused_colour(e.shown, pixels, area);
  }
  e.first = false;
  long long left = std::max(0LL, centiseconds);
  e.put_delay(std::min(left, longest_frame_centiseconds), transparent);
  e.put_area(pixels, area, transparent);
  e.shown = pixels;
  // The rest of a long frame: more frames of one unchanged, transparent pixel.
  for (left -= longest_frame_centiseconds; left > 0; left -= longest_frame_centiseconds) {
    e.put_delay(std::min(left, longest_frame_centiseconds), 0);
    e.put_area(pixels, one_pixel, 0);
  }
}

void GifWriter::finish() {
  int error = 0;
  const int status = EGifCloseFile(encoder_->gif, &error);
  encoder_->gif = nullptr;
  encoder_->check(status, "end of file");
}

}  // namespace msgshow
