#include "render/gif_writer.h"

#include <gif_lib.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "services/geometry.h"
#include "services/palette.h"

namespace msgshow {
namespace {

constexpr int colour_count = 16;
constexpr int colour_bits = 4;
constexpr long long longest_frame_centiseconds = 65535;
constexpr char loop_application[] = "NETSCAPE2.0";
constexpr GifByteType loop_forever[3] = {1, 0, 0};

int write_bytes(GifFileType* gif, const GifByteType* data, int length) {
  static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), length);
  return length;
}

void check(int status, const char* what) {
  if (status != GIF_OK) throw std::runtime_error(std::string("the GIF encoder failed: ") + what);
}

// The smallest rectangle holding every pixel that differs; none when equal.
bool changed_area(const Pixels& before, const Pixels& after, Rect& area) {
  int x1 = screen_width, y1 = screen_height, x2 = -1, y2 = -1;
  for (int y = 0; y < screen_height; ++y) {
    const uint8_t* a = &before[static_cast<size_t>(y) * screen_width];
    const uint8_t* b = &after[static_cast<size_t>(y) * screen_width];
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
  if (y2 < 0) return false;
  area = {x1, y1, x2, y2};
  return true;
}

}  // namespace

struct GifWriter::Encoder {
  std::string bytes;
  GifFileType* gif = nullptr;
  Pixels shown{};  // what the frames so far leave on the picture
  bool first = true;
  std::vector<GifPixelType> row;

  void put_delay(long long centiseconds) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = static_cast<int>(centiseconds);
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const size_t length = EGifGCBToExtension(&control, extension);
    check(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension),
          "frame timing");
  }

  void put_area(const Pixels& pixels, Rect area) {
    const int width = area.x2 - area.x1 + 1;
    check(EGifPutImageDesc(gif, area.x1, area.y1, width, area.y2 - area.y1 + 1, false, nullptr),
          "frame");
    row.resize(static_cast<size_t>(width));
    for (int y = area.y1; y <= area.y2; ++y) {
      const uint8_t* source = &pixels[static_cast<size_t>(y) * screen_width + area.x1];
      for (int x = 0; x < width; ++x) row[static_cast<size_t>(x)] = source[x] & 15;
      check(EGifPutLine(gif, row.data(), width), "pixels");
    }
  }
};

GifWriter::GifWriter(bool loop) : encoder_(std::make_unique<Encoder>()) {
  int error = 0;
  encoder_->gif = EGifOpen(&encoder_->bytes, write_bytes, &error);
  if (encoder_->gif == nullptr) throw std::runtime_error("the GIF encoder cannot start");
  EGifSetGifVersion(encoder_->gif, true);

  GifColorType colours[colour_count];
  for (int i = 0; i < colour_count; ++i) {
    const uint32_t argb = standard_palette[static_cast<size_t>(i)];
    colours[i] = {static_cast<GifByteType>(argb >> 16), static_cast<GifByteType>(argb >> 8),
                  static_cast<GifByteType>(argb)};
  }
  ColorMapObject* map = GifMakeMapObject(colour_count, colours);
  const int status =
      EGifPutScreenDesc(encoder_->gif, screen_width, screen_height, colour_bits, 0, map);
  GifFreeMapObject(map);
  check(status, "picture size");
  if (loop) {
    GifFileType* gif = encoder_->gif;
    check(EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE), "loop");
    check(EGifPutExtensionBlock(gif, sizeof loop_application - 1, loop_application), "loop");
    check(EGifPutExtensionBlock(gif, sizeof loop_forever, loop_forever), "loop");
    check(EGifPutExtensionTrailer(gif), "loop");
  }
}

GifWriter::~GifWriter() {
  if (encoder_->gif != nullptr) EGifCloseFile(encoder_->gif, nullptr);
}

void GifWriter::add_frame(const Pixels& pixels, long long centiseconds) {
  Encoder& e = *encoder_;
  Rect area{0, 0, screen_width - 1, screen_height - 1};
  // A frame that changes nothing still needs a pixel to carry its time.
  if (!e.first && !changed_area(e.shown, pixels, area)) area = {0, 0, 0, 0};
  e.first = false;
  long long left = std::max(0LL, centiseconds);
  e.put_delay(std::min(left, longest_frame_centiseconds));
  e.put_area(pixels, area);
  e.shown = pixels;
  // The rest of a long frame: more frames of one unchanged pixel.
  for (left -= longest_frame_centiseconds; left > 0; left -= longest_frame_centiseconds) {
    e.put_delay(std::min(left, longest_frame_centiseconds));
    e.put_area(pixels, {0, 0, 0, 0});
  }
}

std::string GifWriter::finish() {
  int error = 0;
  const int status = EGifCloseFile(encoder_->gif, &error);
  encoder_->gif = nullptr;
  check(status, "end of file");
  return std::move(encoder_->bytes);
}

}  // namespace msgshow
