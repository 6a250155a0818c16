#pragma once

// The X display the window benchmarks draw on.

#include <string>

namespace msgshow::bench {

// Gives the process an X display to open windows on. With DISPLAY unset and
// Xvfb installed, it starts `Xvfb :N -screen 0 1920x1080x24 +extension GLX`
// (N from MSGSHOW_BENCH_XVFB_DISPLAY, else the first free number), sets
// DISPLAY and LIBGL_ALWAYS_SOFTWARE=1, and stops the server when the process
// exits. Otherwise it changes nothing. Returns where windows are shown:
// "X (Xvfb, software OpenGL)", "X (Xvfb)", "X" or "offscreen" (without a
// display, where a measuring window is drawn off screen). Safe to call more
// than once.
const std::string& ensure_display();

// CPU seconds the X server of DISPLAY has used so far, where it runs on this
// machine (a local display whose lock file names it) and can be read; a
// negative number otherwise.
double x_server_cpu_seconds();

}  // namespace msgshow::bench
