// The presenter through memory shared with the X server, on a private Xvfb:
// what the window shows, read back from the server, is the picture as the
// scaler draws it, after whole frames, changes, a new size and a new rotation.
#include "services/platform/sdl/x11_shm_presenter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "services/drawing/changed_area.h"
#include "services/drawing/palette.h"
#include "services/platform/sdl/picture_geometry.h"
#include "services/platform/sdl/scaled_picture.h"
#include "tests/private_displays.h"
#include "tests/temporary_folder.h"
#include "tests/x_windows.h"  // last: Xlib's macros

namespace msgshow {
namespace {

using sdl::ColourPicture;
using sdl::WindowSize;
using sdl::X11ShmPresenter;

constexpr int picture_width = 640;
constexpr int picture_height = 480;

// The palette as a 24-bit true-colour window shows it.
std::array<uint32_t, 16> window_palette() {
  std::array<uint32_t, 16> palette{};
  for (size_t i = 0; i < palette.size(); ++i) palette[i] = standard_palette[i] & 0xFFFFFF;
  return palette;
}

// The window's pixels as 0xRRGGBB, row by row.
std::vector<uint32_t> window_pixels(::Display* display, ::Window window, WindowSize size) {
  std::vector<uint32_t> pixels;
  XImage* image = XGetImage(display, window, 0, 0, size.width, size.height, AllPlanes, ZPixmap);
  if (image == nullptr) return pixels;
  for (int y = 0; y < size.height; ++y) {
    for (int x = 0; x < size.width; ++x) pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFF);
  }
  XDestroyImage(image);
  return pixels;
}

// What the window is to show: the picture scaled whole into its 4:3 place,
// black around it.
std::vector<uint32_t> expected_pixels(const std::vector<uint8_t>& picture, WindowSize size,
                                      ScaleMode mode, Rotation rotation) {
  std::vector<uint32_t> out(static_cast<size_t>(size.width) * size.height, 0);
  ScaledPicture scaled(picture_width, picture_height,
                       picture_rect(size.width, size.height, mode, rotation), mode, rotation);
  scaled.update(picture.data(), ChangedArea{}, true, window_palette(), out.data(), size.width);
  return out;
}

size_t differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  if (a.size() != b.size()) return std::max(a.size(), b.size());
  size_t count = 0;
  for (size_t i = 0; i < a.size(); ++i) count += a[i] != b[i];
  return count;
}

// A private X server with one mapped window on it, seen through a connection
// of the test's own.
class SharedMemoryWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (!installed("Xvfb")) GTEST_SKIP() << "Xvfb is not installed";
    server_ = std::make_unique<XServer>(first_test_display, last_test_display, folder_.path(),
                                        "1600x1200x24");
    ASSERT_FALSE(server_->name().empty()) << "no free display for Xvfb";
    display_ = XOpenDisplay(server_->name().c_str());
    ASSERT_NE(display_, nullptr);
  }
  void TearDown() override {
    if (display_ != nullptr) XCloseDisplay(display_);
  }

  // A window of that size, mapped without a window manager.
  ::Window open_window(WindowSize size) {
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    attributes.background_pixel = 0x123456;  // seen wherever nothing was put
    const ::Window window = XCreateWindow(
        display_, DefaultRootWindow(display_), 0, 0, size.width, size.height, 0, CopyFromParent,
        InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
    XMapWindow(display_, window);
    XSync(display_, False);
    return window;
  }

  std::unique_ptr<X11ShmPresenter> presenter(::Window window, const WindowSize& size,
                                             ScaleMode mode, Rotation rotation) {
    return X11ShmPresenter::open(
        server_->name(), static_cast<uint32_t>(window), [&size] { return size; }, mode, rotation);
  }

  TemporaryFolder folder_{"msgshow-x11-shm"};
  std::unique_ptr<XServer> server_;
  ::Display* display_ = nullptr;
};

// A picture of every colour in small, uneven blocks, so that each output
// pixel blends differently coloured neighbours somewhere.
std::vector<uint8_t> patterned_picture() {
  std::vector<uint8_t> picture(static_cast<size_t>(picture_width) * picture_height);
  for (int y = 0; y < picture_height; ++y) {
    for (int x = 0; x < picture_width; ++x) {
      picture[static_cast<size_t>(y) * picture_width + x] =
          static_cast<uint8_t>((x / 3 + y / 5 + x * y / 97) % 16);
    }
  }
  return picture;
}

// Draws a filled box, a one-pixel line and a lone pixel, marked as drawing marks them.
ChangedArea draw_changes(std::vector<uint8_t>& picture) {
  ChangedArea changed;
  changed.clear();
  const auto set = [&](int x, int y, uint8_t colour) {
    picture[static_cast<size_t>(y) * picture_width + x] = colour;
    changed.mark({x, y, x, y});
  };
  for (int y = 100; y < 140; ++y) {
    for (int x = 200; x < 330; ++x) set(x, y, 12);
  }
  for (int i = 0; i < 300; ++i) set(20 + i, 300 + i / 3, 15);
  set(639, 479, 9);
  return changed;
}

struct Case {
  WindowSize size;
  ScaleMode mode;
  Rotation rotation;
};

TEST_F(SharedMemoryWindow, ShowsThePictureAsScaledWholeAndAfterChanges) {
  const Case cases[] = {
      {{900, 600}, ScaleMode::fill, Rotation::none},      // bars beside, 1.25 times
      {{1400, 1000}, ScaleMode::whole, Rotation::none},   // twice, bars all round
      {{700, 1000}, ScaleMode::fill, Rotation::quarter},  // on its side
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.size.width << "x" << c.size.height);
    const ::Window window = open_window(c.size);
    auto shown = presenter(window, c.size, c.mode, c.rotation);
    ASSERT_NE(shown, nullptr);
    std::vector<uint8_t> picture = patterned_picture();
    ASSERT_TRUE(shown->show({picture.data(), picture_width, picture_height}, ChangedArea{}, true));
    shown->finish();
    EXPECT_EQ(differing(window_pixels(display_, window, c.size),
                        expected_pixels(picture, c.size, c.mode, c.rotation)),
              0u);

    const ChangedArea changed = draw_changes(picture);
    ASSERT_TRUE(shown->show({picture.data(), picture_width, picture_height}, changed, false));
    shown->finish();
    EXPECT_EQ(differing(window_pixels(display_, window, c.size),
                        expected_pixels(picture, c.size, c.mode, c.rotation)),
              0u);
    XDestroyWindow(display_, window);
  }
}

TEST_F(SharedMemoryWindow, ANewWindowSizeIsDrawnWholeAtThatSize) {
  WindowSize size{800, 600};
  const ::Window window = open_window(size);
  auto shown = presenter(window, size, ScaleMode::fill, Rotation::none);
  ASSERT_NE(shown, nullptr);
  std::vector<uint8_t> picture = patterned_picture();
  ASSERT_TRUE(shown->show({picture.data(), picture_width, picture_height}, ChangedArea{}, true));

  size = {1200, 700};
  XResizeWindow(display_, window, size.width, size.height);
  XSync(display_, False);
  // Only the changes are marked: the presenter sees the size by itself.
  const ChangedArea changed = draw_changes(picture);
  ASSERT_TRUE(shown->show({picture.data(), picture_width, picture_height}, changed, false));
  shown->finish();
  EXPECT_EQ(differing(window_pixels(display_, window, size),
                      expected_pixels(picture, size, ScaleMode::fill, Rotation::none)),
            0u);
}

TEST_F(SharedMemoryWindow, AWindowDestroyedFromOutsideNeitherHangsNorEndsTheProgram) {
  const WindowSize size{800, 600};
  const ::Window window = open_window(size);
  auto shown = presenter(window, size, ScaleMode::fill, Rotation::none);
  ASSERT_NE(shown, nullptr);
  std::vector<uint8_t> picture = patterned_picture();
  ASSERT_TRUE(shown->show({picture.data(), picture_width, picture_height}, ChangedArea{}, true));
  XDestroyWindow(display_, window);
  XSync(display_, False);
  // The failed requests are answered on the presenter's own connection: no
  // Xlib error handler of the process sees them, and no copy is waited for.
  for (int frame = 0; frame < 3; ++frame) {
    const ChangedArea changed = draw_changes(picture);
    EXPECT_TRUE(shown->show({picture.data(), picture_width, picture_height}, changed, false));
  }
  shown->finish();
  // The test's own connection still works.
  EXPECT_NE(open_window(size), 0u);
}

TEST_F(SharedMemoryWindow, NoPresenterForAWindowThatIsNotThere) {
  const WindowSize size{800, 600};
  EXPECT_EQ(presenter(0x7FFFFF, size, ScaleMode::fill, Rotation::none), nullptr);
}

}  // namespace
}  // namespace msgshow
