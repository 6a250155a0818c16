#!/usr/bin/env python3
"""msgshow's costs in a real X window, measured from outside the program.

Starts the program in a scratch folder on an X display, drives it with XTest
key events and reads the window's pixels back with XGetImage (both through
ctypes, so nothing needs building). Measures:

- the CPU share of one core (all threads, from /proc) of each waiting state,
  of the logo pass, of drawing at speeds 2 to 4 and of the effects;
- key to frame: an XTest key press until the window's pixels change, p50/p90;
- process start to the title shown (its yellow text in the window), median;
- peak memory (VmHWM) of each run.

    Xvfb :92 -screen 0 1920x1080x24 +extension GLX &
    DISPLAY=:92 LIBGL_ALWAYS_SOFTWARE=1 bench/window_measure.py --build build
    DISPLAY=:92 LIBGL_ALWAYS_SOFTWARE=1 bench/window_measure.py -- --fullscreen --rotate 90

Arguments after "--" go to the program; the picture is looked for where they
place it on the X screen (a window of --scale, or full screen).

Each state is a short function in SCENARIOS below: it takes a Session, walks
the program there with keys and measures. A new state (the editor waiting for
a key, say) is one more function and one more row in the table.
"""

import argparse
import ctypes
import ctypes.util
import json
import math
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import zlib

# --- X11 through ctypes -------------------------------------------------------

xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")


class XImage(ctypes.Structure):
    _fields_ = [
        ("width", ctypes.c_int),
        ("height", ctypes.c_int),
        ("xoffset", ctypes.c_int),
        ("format", ctypes.c_int),
        ("data", ctypes.c_void_p),
        ("byte_order", ctypes.c_int),
        ("bitmap_unit", ctypes.c_int),
        ("bitmap_bit_order", ctypes.c_int),
        ("bitmap_pad", ctypes.c_int),
        ("depth", ctypes.c_int),
        ("bytes_per_line", ctypes.c_int),
        ("bits_per_pixel", ctypes.c_int),
    ]


xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XDefaultScreen.argtypes = [ctypes.c_void_p]
xlib.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XFlush.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XStringToKeysym.restype = ctypes.c_ulong
xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2


class X:
    def __init__(self):
        self.display = xlib.XOpenDisplay(None)
        if not self.display:
            sys.exit("window_measure: cannot open the X display (is DISPLAY set?)")
        self.root = xlib.XDefaultRootWindow(self.display)
        number = xlib.XDefaultScreen(self.display)
        self.size = (xlib.XDisplayWidth(self.display, number),
                     xlib.XDisplayHeight(self.display, number))

    def grab(self, x, y, width, height):
        """The root window's pixels in the rectangle, as bytes (B, G, R, X)."""
        image = xlib.XGetImage(self.display, self.root, x, y, width, height, ALL_PLANES, Z_PIXMAP)
        if not image:
            return b""
        im = image.contents
        data = ctypes.string_at(im.data, im.bytes_per_line * im.height)
        xlib.XFree(im.data)
        xlib.XFree(image)
        return data

    def key(self, name, shift=False):
        """Presses and releases a key by its keysym name; returns the time after the press."""
        code = xlib.XKeysymToKeycode(self.display, xlib.XStringToKeysym(name.encode()))
        shift_code = xlib.XKeysymToKeycode(self.display, xlib.XStringToKeysym(b"Shift_L"))
        if shift:
            xtst.XTestFakeKeyEvent(self.display, shift_code, 1, 0)
        xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        xlib.XSync(self.display, 0)
        pressed = time.perf_counter()
        xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        if shift:
            xtst.XTestFakeKeyEvent(self.display, shift_code, 0, 0)
        xlib.XSync(self.display, 0)
        return pressed

    def point_at(self, x, y):
        xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        xlib.XSync(self.display, 0)


# --- the program under measurement -------------------------------------------

TITLE_YELLOW = b"\x55\xff\xff"  # colour 14 in the grabbed byte order
TITLE_PAUSE = 6.0  # the title, its pause of 5,000 delay units, then the gate
GATE_KEYS = ["at"] + [chr(c) for c in range(ord("a"), ord("y") + 1)]

# Rectangles in the program's 640 by 480 coordinates.
MENU_BUTTONS = (195, 239, 436, 346)
LOGO_AREA = (0, 0, 639, 238)


class Layout:
    """Where the program's picture lands on the X screen, from the screen's size
    and the program's arguments (--fullscreen, --scale, --scale-mode, --rotate),
    as the program places it."""

    def __init__(self, screen, program_args):
        self.screen = screen
        options = window_options(program_args)
        self.rotation = int(options.get("--rotate", "0"))
        sideways = self.rotation in (90, 270)
        self.turned = (480, 640) if sideways else (640, 480)
        mode = options.get("--scale-mode", "fill")
        if "--fullscreen" in options:
            self.output = (0, 0) + screen
            self.picture = picture_rect(screen, self.turned, mode)
        else:
            scale = int(options.get("--scale", "2"))
            while scale > 1 and (self.turned[0] * scale > screen[0] or
                                 self.turned[1] * scale > screen[1]):
                scale -= 1
            size = (self.turned[0] * scale, self.turned[1] * scale)
            self.output = ((screen[0] - size[0]) // 2, (screen[1] - size[1]) // 2) + size
            self.picture = self.output

    def turn(self, u, v):
        """A point of the upright picture in the turned picture's coordinates."""
        if self.rotation == 90:
            return 480 - v, u
        if self.rotation == 180:
            return 640 - u, 480 - v
        if self.rotation == 270:
            return v, 640 - u
        return u, v

    def rect(self, area):
        """The screen rectangle (x, y, width, height) that shows `area`."""
        x1, y1, x2, y2 = area
        px, py, pw, ph = self.picture
        corners = [self.turn(x1, y1), self.turn(x2 + 1, y2 + 1)]
        xs = [px + x * pw / self.turned[0] for x, _ in corners]
        ys = [py + y * ph / self.turned[1] for _, y in corners]
        left, top = math.floor(min(xs)), math.floor(min(ys))
        return (left, top, math.ceil(max(xs)) - left, math.ceil(max(ys)) - top)


def window_options(program_args):
    """The program's window options as a dict: option to value ("" for a flag)."""
    options, i = {}, 0
    while i < len(program_args):
        argument = program_args[i]
        name, _, value = argument.partition("=")
        if name in ("--scale", "--scale-mode", "--rotate", "--present") and not value:
            i += 1
            value = program_args[i] if i < len(program_args) else ""
        options[name] = value
        i += 1
    return options


def picture_rect(output, base, mode):
    """The program's picture in an output: the largest rectangle of the base's
    shape, or whole multiples of the base where one fits (mode "whole")."""
    width, height = output
    whole = min(width // base[0], height // base[1])
    if mode == "whole" and whole >= 1:
        size = (base[0] * whole, base[1] * whole)
    elif width * base[1] > height * base[0]:
        size = (height * base[0] // base[1], height)
    else:
        size = (width, width * base[1] // base[0])
    return ((width - size[0]) // 2, (height - size[1]) // 2) + size


LAYOUT = None  # set by main


def window_rect(area):
    return LAYOUT.rect(area)


def cpu_seconds(pid):
    """CPU time of every thread of the process so far, in seconds."""
    total = 0
    try:
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as f:
                total += int(f.read().split()[0])
    except (FileNotFoundError, ProcessLookupError):
        pass
    return total / 1e9


def peak_memory_mb(pid):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024
    except FileNotFoundError:
        pass
    return None


def messages_dir(build):
    """The measuring messages, made from MESSAGES with the build's sample maker."""
    folder = tempfile.mkdtemp(prefix="msgshow-measure-messages-")
    descriptions = []
    for name, text in MESSAGES.items():
        path = os.path.join(folder, name.lower() + ".txt")
        with open(path, "w") as f:
            f.write(text)
        descriptions.append(path)
    subprocess.run([os.path.join(build, "make_samples"), folder] + descriptions, check=True)
    return folder


def show_file(name, effect=0, minutes=0, seconds=0):
    """A QuickShow file: continuous, alphabetical, one message."""
    values = [1, 2, 1, 0, 0, 0, minutes, seconds, effect]
    return "".join(f" {v} \r\n" for v in values) + "\r\n" + name + "\r\n"


def config(password="none"):
    return f'1,1,14,1,1,"{password}"\r\n'


class Session:
    """One run of the program in a scratch folder; the figures go to `results`."""

    def __init__(self, args, x, results, files, messages):
        self.args, self.x, self.results = args, x, results
        self.folder = tempfile.mkdtemp(prefix="msgshow-measure-")
        for name in messages:
            shutil.copy(os.path.join(args.messages, name + ".M32"), self.folder)
        for name, content in files.items():
            with open(os.path.join(self.folder, name), "w", newline="") as f:
                f.write(content)
        self.started = time.perf_counter()
        self.process = subprocess.Popen([os.path.abspath(args.program)] + args.program_args,
                                        cwd=self.folder, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.DEVNULL)
        self.x.point_at(LAYOUT.screen[0] // 2, LAYOUT.screen[1] // 2)

    def close(self):
        self.results.setdefault("peak memory (MB)", []).append(peak_memory_mb(self.process.pid))
        self.process.kill()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def alive(self):
        return self.process.poll() is None

    def keys(self, *names, gap=0.15):
        for name in names:
            if name == "at":
                self.x.key("2", shift=True)
            else:
                self.x.key(name)
            time.sleep(gap)

    def pass_gate(self):
        time.sleep(max(0.0, TITLE_PAUSE - (time.perf_counter() - self.started)))
        self.keys(*GATE_KEYS, gap=0.03)
        time.sleep(1.0)

    def shot(self, label):
        """Saves the window, or the whole screen in full screen, as DIR/label.png
        when --shots DIR is given."""
        if not self.args.shots:
            return
        os.makedirs(self.args.shots, exist_ok=True)
        name = "".join(c if c.isalnum() else "_" for c in label) + ".png"
        x, y, width, height = LAYOUT.output
        geometry = f"{width}x{height}+{x}+{y}"
        subprocess.run(["import", "-window", "root", "-crop", geometry, "+repage",
                        os.path.join(self.args.shots, name)], check=False)

    def cpu(self, label, seconds, settle=0.5):
        """The CPU share of one core over the next `seconds`."""
        time.sleep(settle)
        self.shot(label)
        start_cpu, start = cpu_seconds(self.process.pid), time.perf_counter()
        time.sleep(seconds)
        share = (cpu_seconds(self.process.pid) - start_cpu) / (time.perf_counter() - start)
        if not self.alive():
            share = float("nan")
        self.results[label] = round(share * 100, 2)

    def menu_phases(self, seconds):
        """Splits the menu into logo passes (the logo area changes) and idle
        periods (still for a second or more) and measures each."""
        rect = window_rect(LOGO_AREA)
        samples = []
        end = time.perf_counter() + seconds
        while time.perf_counter() < end:
            samples.append((time.perf_counter(), cpu_seconds(self.process.pid),
                            zlib.crc32(self.x.grab(*rect))))
            time.sleep(0.05)
        # When the area changed; by time, as a grab of a large screen is slow.
        changes = [samples[i][0] for i in range(1, len(samples))
                   if samples[i][2] != samples[i - 1][2]]
        busy = idle = 0.0
        busy_cpu = idle_cpu = 0.0
        for i in range(1, len(samples)):
            dt = samples[i][0] - samples[i - 1][0]
            dc = samples[i][1] - samples[i - 1][1]
            near_change = any(abs(samples[i][0] - c) <= 0.1 for c in changes)
            still = all(abs(samples[i][0] - c) > 1.0 for c in changes)  # a second either side
            if near_change:
                busy, busy_cpu = busy + dt, busy_cpu + dc
            elif still:
                idle, idle_cpu = idle + dt, idle_cpu + dc
        total_t = samples[-1][0] - samples[0][0]
        total_c = samples[-1][1] - samples[0][1]
        self.results["menu, logo pass"] = round(busy_cpu / busy * 100, 2) if busy else None
        self.results["menu, idle"] = round(idle_cpu / idle * 100, 2) if idle else None
        self.results["menu, on average"] = round(total_c / total_t * 100, 2)

    def key_to_frame(self, label, key, area, count):
        """Latency from a key press to the first change of the area's pixels."""
        rect = window_rect(area)
        latencies = []
        for _ in range(count):
            time.sleep(random.uniform(0.15, 0.35))
            before = self.x.grab(*rect)
            pressed = self.x.key(key)
            while time.perf_counter() - pressed < 0.5:
                if self.x.grab(*rect) != before:
                    latencies.append((time.perf_counter() - pressed) * 1000)
                    break
        latencies.sort()
        if latencies:
            self.results[label + " p50 (ms)"] = round(statistics.median(latencies), 1)
            self.results[label + " p90 (ms)"] = round(latencies[int(0.9 * (len(latencies) - 1))], 1)
        self.results[label + " missed"] = count - len(latencies)


# --- the states ----------------------------------------------------------------

LONG_LINES = "".join(f"line | Line {i:02} of the drawing test\n" for i in range(20))
MESSAGES = {
    "PAUSE": "master white on blue\nline | A pause\npause 60\n",
    "BLINK": "master white on blue\nline blink | A blinking pause\npause 60\n",
    "QUICK": "master white on blue\nline | Quick\n",
    "SPEED2": "master white on blue speed 75%\n" + LONG_LINES,
    "SPEED3": "master white on blue speed 50%\n" + LONG_LINES,
    "SPEED4": "master white on blue speed 25%\n" + LONG_LINES,
}


def quick_show(s):
    """Main menu, show messages, Step 1, F10: the QuickShow starts."""
    s.pass_gate()
    s.keys("Return", gap=1.0)
    s.keys("F10", gap=0.5)


def title_gate(s):
    time.sleep(TITLE_PAUSE)
    s.cpu("title gate", 4)


def menu(s):
    s.pass_gate()
    s.menu_phases(16)
    s.key_to_frame("key to frame (menu Down)", "Down", MENU_BUTTONS, 40)


def setup_steps(s):
    s.pass_gate()
    s.keys("Return", gap=1.0)
    s.cpu("step 1, message selection", 3)
    s.keys("space", "Return", gap=0.5)
    s.cpu("step 2, order", 3)
    s.keys("F1", gap=0.5)
    s.cpu("step 3, length", 3)
    s.keys("F1", gap=0.5)
    s.cpu("step 4, pause", 3)
    s.keys("F1", "Return", gap=0.5)  # a pause of one second, so Step 5 comes next
    s.cpu("step 5, effect (demonstration)", 3)
    s.keys("F1", gap=0.5)
    s.cpu("step 6, summary", 3)


def pause(s):
    quick_show(s)
    s.cpu("show, PAUSE", 4, settle=1.0)


def blinking_pause(s):
    quick_show(s)
    s.cpu("show, blinking pause", 4, settle=1.0)


def password_gate(s):
    quick_show(s)
    time.sleep(1.0)
    s.keys("x", gap=0.3)
    s.cpu("show, open password gate", 3.5, settle=0.2)


def blank_screen(s):
    quick_show(s)
    s.cpu("show, Blank Screen", 4, settle=1.5)


def effect(number, name):
    def run(s):
        quick_show(s)
        s.cpu(f"show, effect {number} {name}", 4, settle=1.5)
    return run


def drawing(speed):
    def run(s):
        quick_show(s)
        s.cpu(f"show, drawing at speed {speed}", 4, settle=1.0)
    return run


def start_to_title(args, x, results):
    rect = LAYOUT.picture
    times = []
    for _ in range(args.starts):
        s = Session(args, x, results, {"config32.dat": config()}, [])
        while time.perf_counter() - s.started < 3:
            if TITLE_YELLOW in x.grab(*rect):
                times.append((time.perf_counter() - s.started) * 1000)
                break
            time.sleep(0.002)
        s.close()
        time.sleep(0.3)
    results["start to title, median (ms)"] = round(statistics.median(times), 1) if times else None
    results["start to title, runs"] = len(times)


def editor(s):
    """Create a message: the master format screen, the text entry editor, the
    PAUSE entry, the save dialog and the save-first question."""
    s.pass_gate()
    s.keys("Down", "Down", "Return", gap=0.5)  # the third button
    s.cpu("editor, master format screen", 3, settle=2.0)
    s.keys("Escape", gap=1.0)
    s.cpu("editor, text entry waiting for a key", 3)
    s.keys("H", "E", "L", "L", "O", "Return", gap=0.2)
    s.keys("F7", gap=0.5)
    s.cpu("editor, PAUSE entry", 3)
    s.keys("5", "Return", gap=0.3)
    s.x.key("F9", shift=True)
    s.cpu("editor, save dialog", 3, settle=1.0)
    s.keys("D", "E", "M", "O", "Return", gap=0.2)
    s.keys("Escape", gap=0.5)
    s.cpu("editor, save-first question", 3)


def browser(s):
    """Change a message: the listing with its preview, then the delete question."""
    s.pass_gate()
    s.keys("Down", "Return", gap=0.5)  # the second button
    s.cpu("browser, listing", 3, settle=1.5)
    s.keys("Delete", gap=0.5)
    s.cpu("browser, delete question", 3)


# (name, state function, files in the folder, messages in the folder)
SCENARIOS = [
    ("title", title_gate, {"config32.dat": config()}, []),
    ("editor", editor, {"config32.dat": config()}, []),
    ("browser", browser, {"config32.dat": config()}, ["PAUSE", "QUICK"]),
    ("menu", menu, {"config32.dat": config()}, []),
    ("setup", setup_steps, {"config32.dat": config()}, ["PAUSE", "QUICK"]),
    ("pause", pause, {"config32.dat": config(), "fileco32.dat": show_file("PAUSE")}, ["PAUSE"]),
    ("blink", blinking_pause, {"config32.dat": config(), "fileco32.dat": show_file("BLINK")},
     ["BLINK"]),
    ("gate", password_gate,
     {"config32.dat": config("SECRET"), "fileco32.dat": show_file("PAUSE")}, ["PAUSE"]),
    ("blank", blank_screen,
     {"config32.dat": config(), "fileco32.dat": show_file("QUICK", 1, 1, 0)}, ["QUICK"]),
] + [
    (f"speed{n}", drawing(n), {"config32.dat": config(), "fileco32.dat": show_file(f"SPEED{n}")},
     [f"SPEED{n}"]) for n in (2, 3, 4)
] + [
    (f"effect{n}", effect(n, name),
     {"config32.dat": config(), "fileco32.dat": show_file("QUICK", n, 1, 0)}, ["QUICK"])
    for n, name in ((3, "Lines"), (4, "Circles"), (5, "Boxes"), (6, "Filled Boxes"),
                    (7, "Combination"))
]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="build folder (for make_samples)")
    parser.add_argument("--program", help="the msgshow to measure (default: BUILD/msgshow)")
    parser.add_argument("--only", nargs="*", help="run only these scenarios (and 'start')")
    parser.add_argument("--starts", type=int, default=10, help="runs of start to title")
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--shots", help="save a picture of each measured state in this folder")
    parser.add_argument("program_args", nargs="*",
                        help="arguments for the program, after --; the measuring looks for "
                        "the picture where they place it (--fullscreen, --scale, --rotate ...)")
    args = parser.parse_args()
    args.program = args.program or os.path.join(args.build, "msgshow")
    args.messages = messages_dir(args.build)
    x = X()
    global LAYOUT
    LAYOUT = Layout(x.size, args.program_args)
    results = {}
    for name, run, files, messages in SCENARIOS:
        if args.only and name not in args.only:
            continue
        s = Session(args, x, results, files, messages)
        try:
            run(s)
        finally:
            s.close()
        time.sleep(0.3)
    if not args.only or "start" in args.only:
        start_to_title(args, x, results)
    memory = [m for m in results.pop("peak memory (MB)", []) if m]
    if memory:
        results["peak memory, largest (MB)"] = round(max(memory), 1)
    width = max(len(k) for k in results)
    for key, value in results.items():
        print(f"{key:<{width}}  {value}")
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    shutil.rmtree(args.messages, ignore_errors=True)


if __name__ == "__main__":
    main()
