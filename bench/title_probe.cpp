// Start to title, timed from outside: starts the program in a folder and reads
// one strip of the X screen until the title's yellow shows in it, then prints
// the milliseconds from the start to the first read that saw it and ends the
// program. bench/window_measure.py runs it and gives it the strip.
//
//   title_probe X Y WIDTH HEIGHT FOLDER PROGRAM [ARGUMENTS...]
//
// Exits with 1 when the yellow has not shown within three seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double timeout_seconds = 3.0;
constexpr auto poll_gap = std::chrono::microseconds(500);
constexpr unsigned long title_red = 0xff, title_green = 0xff, title_blue = 0x55;  // colour 14

// A colour channel placed in a visual's mask.
unsigned long in_mask(unsigned long value, unsigned long mask) {
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1) == 0) ++shift;
  const unsigned long top = mask >> shift;
  return ((value * top / 0xff) << shift) & mask;
}

bool shows_colour(XImage* image, unsigned long pixel) {
  for (int y = 0; y < image->height; ++y) {
    for (int x = 0; x < image->width; ++x) {
      if (XGetPixel(image, x, y) == pixel) return true;
    }
  }
  return false;
}

pid_t start_program(const char* folder, char** argv) {
  const pid_t pid = fork();
  if (pid == 0) {
    if (chdir(folder) != 0) _exit(126);
    execv(argv[0], argv);
    _exit(127);
  }
  return pid;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 7) {
    std::fprintf(stderr, "usage: title_probe X Y WIDTH HEIGHT FOLDER PROGRAM [ARGUMENTS...]\n");
    return 2;
  }
  const int x = std::atoi(argv[1]), y = std::atoi(argv[2]);
  const unsigned width = std::atoi(argv[3]), height = std::atoi(argv[4]);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "title_probe: cannot open the X display\n");
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  const Visual* visual = DefaultVisual(display, DefaultScreen(display));
  const unsigned long yellow = in_mask(title_red, visual->red_mask) |
                               in_mask(title_green, visual->green_mask) |
                               in_mask(title_blue, visual->blue_mask);

  const Clock::time_point start = Clock::now();
  const pid_t program = start_program(argv[5], argv + 6);
  double shown_ms = -1;
  while (Clock::now() - start < std::chrono::duration<double>(timeout_seconds)) {
    XImage* image = XGetImage(display, root, x, y, width, height, AllPlanes, ZPixmap);
    const Clock::time_point read = Clock::now();
    const bool shown = image != nullptr && shows_colour(image, yellow);
    if (image != nullptr) XDestroyImage(image);
    if (shown) {
      shown_ms = std::chrono::duration<double, std::milli>(read - start).count();
      break;
    }
    std::this_thread::sleep_for(poll_gap);
  }
  if (program > 0) {
    kill(program, SIGKILL);
    waitpid(program, nullptr, 0);
  }
  XCloseDisplay(display);
  if (shown_ms < 0) return 1;
  std::printf("%.2f\n", shown_ms);
  return 0;
}
