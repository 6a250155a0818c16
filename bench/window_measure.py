#!/usr/bin/env python3
"""msgshow's costs in a real X window, measured from outside the program.

Starts the program in a scratch folder on an X display, drives it with XTest
key events and reads the window's pixels back (through ctypes, with shared
memory where the X server offers it). Measures, as a share of one core (all
the program's threads, from /proc):

- every waiting state, drawing at speeds 2 to 4, drawing at 100% without an
  interval (the same picture again and again) and every effect 2 to 7;
- the main menu over a minute or more, split into its logo passes by the
  logo's pixels (two one-row strips): each pass's share and length, their
  median and range, the idle share between passes and the menu's average;
- key to picture: an XTest key press until the watched area first changes,
  and until it is finished (its last change before it stays still for a
  while), p50 and p90: Step 1 with 2 and with 300 messages, the browser's
  list, the main menu and the editor;
- start to title, timed by the native probe (build/title_probe), median and
  range over several starts;
- peak memory (VmHWM) of each run.

With --loaded the same states are measured again with every core kept busy by
other processes (one busy loop per core, each pinned to its core, at the
default nice level), and the report shows quiet and loaded side by side with
their ratio. A full run with --loaded takes about 15 minutes. The measurer
raises its own priority where it may (nice -5), so that its samples and keys
stay on time beside the busy loops; the program keeps the default.

    Xvfb :81 -screen 0 1920x1080x24 +extension GLX -nolisten tcp &
    DISPLAY=:81 LIBGL_ALWAYS_SOFTWARE=1 bench/window_measure.py --build build --loaded
    DISPLAY=:81 LIBGL_ALWAYS_SOFTWARE=1 bench/window_measure.py --only menu start
    DISPLAY=:81 LIBGL_ALWAYS_SOFTWARE=1 bench/window_measure.py -- --fullscreen --rotate 90

Arguments after "--" go to the program; the picture is looked for where they
place it on the X screen (a window of --scale, or full screen).

Each state is a short function in SCENARIOS below: it takes a Session, walks
the program there with keys and measures.
"""

import argparse
import contextlib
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

# --- X11 through ctypes -------------------------------------------------------

xlib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
try:
    xext = ctypes.CDLL(ctypes.util.find_library("Xext") or "libXext.so.6")
except OSError:
    xext = None
libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)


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


class XShmSegmentInfo(ctypes.Structure):
    _fields_ = [("shmseg", ctypes.c_ulong), ("shmid", ctypes.c_int),
                ("shmaddr", ctypes.c_void_p), ("readOnly", ctypes.c_int)]


xlib.XOpenDisplay.restype = ctypes.c_void_p
xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
xlib.XDefaultRootWindow.restype = ctypes.c_ulong
xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
xlib.XDefaultScreen.argtypes = [ctypes.c_void_p]
xlib.XDefaultVisual.restype = ctypes.c_void_p
xlib.XDefaultVisual.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XDefaultDepth.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XDisplayWidth.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XDisplayHeight.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XServerVendor.restype = ctypes.c_char_p
xlib.XServerVendor.argtypes = [ctypes.c_void_p]
xlib.XVendorRelease.argtypes = [ctypes.c_void_p]
xlib.XGetImage.restype = ctypes.POINTER(XImage)
xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                           ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
xlib.XFree.argtypes = [ctypes.c_void_p]
xlib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
xlib.XStringToKeysym.restype = ctypes.c_ulong
xlib.XStringToKeysym.argtypes = [ctypes.c_char_p]
xlib.XKeysymToKeycode.restype = ctypes.c_ubyte
xlib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                      ctypes.c_ulong]
if xext:
    xext.XShmQueryExtension.argtypes = [ctypes.c_void_p]
    xext.XShmCreateImage.restype = ctypes.POINTER(XImage)
    xext.XShmCreateImage.argtypes = [ctypes.c_void_p, ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                     ctypes.c_void_p, ctypes.POINTER(XShmSegmentInfo),
                                     ctypes.c_uint, ctypes.c_uint]
    xext.XShmAttach.argtypes = [ctypes.c_void_p, ctypes.POINTER(XShmSegmentInfo)]
    xext.XShmGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(XImage),
                                  ctypes.c_int, ctypes.c_int, ctypes.c_ulong]
libc.shmget.argtypes = [ctypes.c_int, ctypes.c_size_t, ctypes.c_int]
libc.shmat.restype = ctypes.c_void_p
libc.shmat.argtypes = [ctypes.c_int, ctypes.c_void_p, ctypes.c_int]
libc.shmctl.argtypes = [ctypes.c_int, ctypes.c_int, ctypes.c_void_p]

ALL_PLANES = 0xFFFFFFFF
Z_PIXMAP = 2
IPC_PRIVATE, IPC_CREAT, IPC_RMID = 0, 0o1000, 0


class X:
    def __init__(self):
        self.display = xlib.XOpenDisplay(None)
        if not self.display:
            sys.exit("window_measure: cannot open the X display (is DISPLAY set?)")
        self.root = xlib.XDefaultRootWindow(self.display)
        self.number = xlib.XDefaultScreen(self.display)
        self.size = (xlib.XDisplayWidth(self.display, self.number),
                     xlib.XDisplayHeight(self.display, self.number))
        self.shared = xext is not None and xext.XShmQueryExtension(self.display)
        self.shm_images = {}  # (width, height) -> (image, segment)

    def vendor(self):
        return (xlib.XServerVendor(self.display).decode(errors="replace"),
                xlib.XVendorRelease(self.display))

    def shm_image(self, width, height):
        """An image in memory shared with the X server, made once per size."""
        key = (width, height)
        if key not in self.shm_images:
            segment = XShmSegmentInfo()
            image = xext.XShmCreateImage(self.display, xlib.XDefaultVisual(self.display, self.number),
                                         xlib.XDefaultDepth(self.display, self.number), Z_PIXMAP,
                                         None, ctypes.byref(segment), width, height)
            size = image.contents.bytes_per_line * height
            segment.shmid = libc.shmget(IPC_PRIVATE, size, IPC_CREAT | 0o600)
            segment.shmaddr = libc.shmat(segment.shmid, None, 0)
            segment.readOnly = 0
            image.contents.data = segment.shmaddr
            xext.XShmAttach(self.display, ctypes.byref(segment))
            xlib.XSync(self.display, 0)
            libc.shmctl(segment.shmid, IPC_RMID, None)  # freed once both sides let go
            self.shm_images[key] = (image, segment)
        return self.shm_images[key][0]

    def grab(self, x, y, width, height):
        """The root window's pixels in the rectangle, as bytes (B, G, R, X)."""
        if self.shared:
            image = self.shm_image(width, height)
            if xext.XShmGetImage(self.display, self.root, image, x, y, ALL_PLANES):
                im = image.contents
                return ctypes.string_at(im.data, im.bytes_per_line * height)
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

    has_keys = True
    server_label = "X server"

    def server_pid(self):
        return x_server_pid()

    def launch(self, argv, cwd):
        """Starts the program; returns the process and a function giving its pid."""
        process = subprocess.Popen(argv, cwd=cwd, stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, preexec_fn=default_priority)
        return process, lambda: process.pid

    def describe(self):
        vendor, release = self.vendor()
        pid = x_server_pid()
        name = ""
        if pid:
            with contextlib.suppress(OSError), open(f"/proc/{pid}/comm") as f:
                name = f.read().strip()
        server = f"{name or 'X server'} ({vendor} {release}), {self.size[0]}x{self.size[1]}"
        if name == "Xvfb":
            server += ", a virtual framebuffer"
        return [("display", server),
                ("window grabs", "shared memory" if self.shared else "XGetImage through the socket")]

    def close(self):
        pass


# --- Wayland: weston and cage, headless ----------------------------------------

# evdev key codes (linux/input-event-codes.h) of the keysym names the states press.
EVDEV_KEYS = {
    "Escape": 1, "BackSpace": 14, "Tab": 15, "Return": 28, "space": 57, "Shift_L": 42,
    "Up": 103, "Down": 108, "Left": 105, "Right": 106, "Home": 102, "End": 107,
    "Prior": 104, "Next": 109, "Insert": 110, "Delete": 111,
    **{f"F{n}": 58 + n for n in range(1, 11)},
    **{str(d): 1 + d for d in range(1, 10)}, "0": 11,
    **{c: code for row, first in (("qwertyuiop", 16), ("asdfghjkl", 30), ("zxcvbnm", 44))
       for code, c in enumerate(row, first)},
}


class Weston:
    """weston's headless backend (pixman, kiosk shell) with the tests' module
    (tests/weston/test_seat.c): its seat takes the keys, its grabs read the
    output as weston shows it."""

    has_keys = True
    server_label = "compositor"

    def __init__(self, args):
        self.folder = tempfile.mkdtemp(prefix="msgshow-wl-measure-")
        os.chmod(self.folder, 0o700)
        self.control = os.path.join(self.folder, "control")
        os.mkfifo(self.control)
        self.size = args.output_size
        self.socket = f"msgshow-wl-{os.getpid()}-measure"
        module = os.path.abspath(os.path.join(args.build, "msgshow_weston_test_seat.so"))
        if not os.path.exists(module):
            sys.exit(f"window_measure: {module} is missing (libweston-10-dev not installed?)")
        env = dict(os.environ, XDG_RUNTIME_DIR=self.folder, MSGSHOW_WESTON_CONTROL=self.control)
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        self.process = subprocess.Popen(
            ["weston", "--backend=headless-backend.so", "--use-pixman", "--socket=" + self.socket,
             "--shell=kiosk-shell.so", f"--width={self.size[0]}", f"--height={self.size[1]}",
             "--idle-time=0", "--modules=" + module],
            env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(200):
            if os.path.exists(os.path.join(self.folder, self.socket)):
                break
            time.sleep(0.05)
        self.writer = open(self.control, "w")
        self.grab_count = 0

    def command(self, line):
        self.writer.write(line + "\n")
        self.writer.flush()

    def key(self, name, shift=False):
        code = EVDEV_KEYS[name.lower() if len(name) == 1 else name]
        if shift:
            self.command(f"press {EVDEV_KEYS['Shift_L']}")
        self.command(f"press {code}")
        pressed = time.perf_counter()
        self.command(f"release {code}")
        if shift:
            self.command(f"release {EVDEV_KEYS['Shift_L']}")
        return pressed

    def grab(self, x, y, width, height):
        self.grab_count += 1
        path = os.path.join(self.folder, f"grab{self.grab_count % 2}")
        with contextlib.suppress(FileNotFoundError):
            os.remove(path)
        self.command(f"grab {x} {y} {width} {height} {path}")
        for _ in range(20000):
            if os.path.exists(path):
                with open(path, "rb") as f:
                    return f.read()
            time.sleep(0.0001)
        return b""

    def point_at(self, x, y):
        pass

    def moments(self):
        """What the module noted since the last call: (what, seconds on the
        monotonic clock, as time.perf_counter)."""
        path = os.path.join(self.folder, "moments")
        with contextlib.suppress(FileNotFoundError):
            os.remove(path)
        self.grab(0, 0, 1, 1)  # the log is written before the grab is answered
        self.command(f"log {path}")
        self.grab(0, 0, 1, 1)
        noted = []
        with contextlib.suppress(FileNotFoundError), open(path) as f:
            for line in f:
                what, ns = line.split()
                noted.append((what, int(ns) / 1e9))
        return noted

    def server_pid(self):
        return self.process.pid

    def environment(self):
        env = dict(os.environ, XDG_RUNTIME_DIR=self.folder, WAYLAND_DISPLAY=self.socket)
        env.pop("DISPLAY", None)
        return env

    def launch(self, argv, cwd):
        process = subprocess.Popen(argv, cwd=cwd, env=self.environment(),
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   preexec_fn=default_priority)
        return process, lambda: process.pid

    def describe(self):
        version = subprocess.run(["weston", "--version"], capture_output=True, text=True).stdout
        return [("display", f"{version.strip()}, headless backend, pixman renderer, kiosk shell, "
                            f"{self.size[0]}x{self.size[1]}"),
                ("window grabs", "weston's renderer, read by the tests' module")]

    def close(self):
        self.writer.close()
        self.process.terminate()
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)


def descendants(pid):
    """The processes below `pid`, from /proc."""
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            with contextlib.suppress(OSError, IndexError, ValueError):
                with open(f"/proc/{entry}/stat") as f:
                    parent = int(f.read().rsplit(")", 1)[1].split()[1])
                children.setdefault(parent, []).append(int(entry))
    found, todo = [], [pid]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def process_named(root, name):
    """`root` or the first process below it with that name."""
    for pid in [root] + descendants(root):
        with contextlib.suppress(OSError):
            with open(f"/proc/{pid}/comm") as f:
                if f.read().strip() == name:
                    return pid
    return None


class Cage:
    """cage's headless backend (pixman) through tests/cage_session: a new cage
    for each run of the program, which starts straight into its show, since
    the headless cage has no keyboard; its screen is read by grim."""

    has_keys = False
    server_label = "compositor"

    def __init__(self, args):
        self.size = (1280, 720)  # wlroots' headless output
        self.session = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                    "cage_session")
        self.cage_pid = None
        self.folders = []

    def key(self, name, shift=False):
        raise RuntimeError("cage's headless backend has no keyboard")

    def grab(self, x, y, width, height):
        return b""

    def point_at(self, x, y):
        pass

    def server_pid(self):
        return self.cage_pid

    def launch(self, argv, cwd):
        folder = tempfile.mkdtemp(prefix="msgshow-wl-cage-", dir="/var/tmp")
        self.folders.append(folder)
        work = os.path.join(folder, "work")
        shutil.copytree(cwd, work)
        process = subprocess.Popen([self.session, folder, "env", "SDL_AUDIODRIVER=dummy"] + argv,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def pid():
            for _ in range(200):
                found = process_named(process.pid, os.path.basename(argv[0])[:15])
                if found:
                    self.cage_pid = process_named(process.pid, "cage")
                    return found
                time.sleep(0.05)
            return None
        return process, pid

    def describe(self):
        return [("display", "cage 0.1.4 (wlroots 0.15), headless backend, pixman renderer, "
                            f"{self.size[0]}x{self.size[1]}, as nobody"),
                ("window grabs", "none (no keyboard: only states a show starts into)")]

    def close(self):
        for folder in self.folders:
            shutil.rmtree(folder, ignore_errors=True)


def x_server_pid():
    """The local X server's process, from the display's lock file, or None."""
    display = os.environ.get("DISPLAY", "")
    if not display.startswith(":"):
        return None
    try:
        with open(f"/tmp/.X{display[1:].split('.')[0]}-lock") as f:
            return int(f.read().split()[0])
    except (OSError, ValueError, IndexError):
        return None


def describe_machine(x, args):
    """What the figures were measured on, as (name, value) lines."""
    renderer = "glxinfo not installed"
    if shutil.which("glxinfo"):
        out = subprocess.run(["glxinfo", "-B"], capture_output=True, text=True).stdout
        renderer = next((line.split(":", 1)[1].strip() for line in out.splitlines()
                         if "OpenGL renderer string" in line), "not reported")
    options = window_options(args.program_args)
    present = options.get("--present") or "the program's choice (no --present given)"
    return x.describe()[:1] + [
        ("OpenGL renderer", renderer),
        ("LIBGL_ALWAYS_SOFTWARE", os.environ.get("LIBGL_ALWAYS_SOFTWARE", "unset")),
        ("present path", present),
        ("program", f"{os.path.abspath(args.program)} {' '.join(args.program_args)}".strip()),
        ("cores", str(os.cpu_count())),
        ("load average at start", " ".join(f"{v:.2f}" for v in os.getloadavg())),
    ] + x.describe()[1:]


# --- the program under measurement -------------------------------------------

TITLE_PAUSE = 6.0  # the title, its pause of 5,000 delay units, then the gate
GATE_KEYS = ["at"] + [chr(c) for c in range(ord("a"), ord("y") + 1)]

# Rectangles in the program's 640 by 480 coordinates.
MENU_BUTTONS = (195, 239, 436, 346)
# One row through the middle of the big title letters, yellow once the title shows.
TITLE_STRIP = (0, 100, 639, 100)
# Rows of the logo: a pass's first strokes cross the first and its last
# recolouring crosses both, so together they mark where each pass starts and ends.
LOGO_STRIPS = ((0, 116, 639, 116), (0, 51, 639, 51))
# The name list and the preview of Step 1, of the browser; the editor's Entry
# Window and its preview of the line being entered.
STEP1_AREA = (16, 110, 639, 462)
BROWSER_AREA = (16, 96, 639, 351)
EDITOR_AREA = (0, 120, 639, 479)

PASS_GAP = 0.5  # stillness that separates two logo passes (the idle period is 3 s)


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


def strip_rect(area):
    """One screen row of the window that shows a row of the picture."""
    x, y, width, _ = window_rect(area)
    return (x, y, width, 1)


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


def default_priority():
    """Run in a child before it starts: the default nice level, whatever the measurer's."""
    os.setpriority(os.PRIO_PROCESS, 0, 0)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[int(fraction * (len(ordered) - 1))]


def spread(values, digits=1):
    """The median and the range of the values, as a short text."""
    return (f"{statistics.median(values):.{digits}f} "
            f"({min(values):.{digits}f}-{max(values):.{digits}f})")


class Session:
    """One run of the program in a scratch folder; the figures go to `results`."""

    def __init__(self, args, x, results, files, messages):
        self.args, self.x, self.results = args, x, results
        self.folder = tempfile.mkdtemp(prefix="msgshow-measure-")
        for name in messages:
            source, _, copy = name.partition(" as ")
            shutil.copy(os.path.join(args.messages, source + ".M32"),
                        os.path.join(self.folder, (copy or source) + ".M32"))
        for name, content in files.items():
            with open(os.path.join(self.folder, name), "w", newline="") as f:
                f.write(content)
        self.started = time.perf_counter()
        start = [] if x.has_keys else ["--quickshow"]
        self.process, self.program_pid = x.launch(
            [os.path.abspath(args.program)] + start + args.program_args, self.folder)
        self.pid = self.program_pid()
        self.x.point_at(LAYOUT.screen[0] // 2, LAYOUT.screen[1] // 2)

    def close(self):
        self.results.setdefault("peak memory (MB)", []).append(peak_memory_mb(self.pid))
        if self.x.has_keys:
            self.process.kill()
        elif self.pid:
            os.kill(self.pid, 9)  # cage then ends with its client
        self.process.wait()
        shutil.rmtree(self.folder, ignore_errors=True)

    def alive(self):
        return self.process.poll() is None and self.pid is not None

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
        if not self.args.shots or not isinstance(self.x, X):
            return
        os.makedirs(self.args.shots, exist_ok=True)
        name = "".join(c if c.isalnum() else "_" for c in label) + ".png"
        x, y, width, height = LAYOUT.output
        geometry = f"{width}x{height}+{x}+{y}"
        subprocess.run(["import", "-window", "root", "-crop", geometry, "+repage",
                        os.path.join(self.args.shots, name)], check=False)

    def cpu(self, label, seconds, settle=0.5):
        """The CPU share of one core over the next `seconds`, the program's and
        the X server's."""
        time.sleep(settle)
        self.shot(label)
        server = self.x.server_pid()
        start_cpu, start = cpu_seconds(self.pid), time.perf_counter()
        start_server = cpu_seconds(server) if server else 0
        time.sleep(seconds)
        took = time.perf_counter() - start
        share = (cpu_seconds(self.pid) - start_cpu) / took
        if not self.alive():
            share = float("nan")
        self.results[label + " (%)"] = round(share * 100, 2)
        if server:
            self.results[f"{label}, {self.x.server_label} (%)"] = round(
                (cpu_seconds(server) - start_server) / took * 100, 2)

    def menu_passes(self, seconds, step=0.01):
        """The main menu split into its logo passes by the logo's pixels: each
        complete pass runs from the last sample before its first change to the
        sample of its last change; the idle periods lie between passes."""
        strips = [strip_rect(area) for area in LOGO_STRIPS]
        server = self.x.server_pid()
        samples = []  # (time, program CPU, pixels)
        own_start, server_start = time.process_time(), cpu_seconds(server) if server else 0
        start = time.perf_counter()
        while time.perf_counter() - start < seconds:
            samples.append((time.perf_counter(), cpu_seconds(self.pid),
                            b"".join(self.x.grab(*s) for s in strips)))
            time.sleep(step)
        took = time.perf_counter() - start
        own = (time.process_time() - own_start) / took
        server_share = (cpu_seconds(server) - server_start) / took if server else None
        changed = [i for i in range(1, len(samples)) if samples[i][2] != samples[i - 1][2]]
        runs = []  # [first changed sample, last changed sample]
        for i in changed:
            if runs and samples[i][0] - samples[runs[-1][1]][0] < PASS_GAP:
                runs[-1][1] = i
            else:
                runs.append([i, i])
        # Complete passes only: still for PASS_GAP before and after within the samples.
        passes = [(a - 1, b) for a, b in runs
                  if samples[a - 1][0] - samples[0][0] >= PASS_GAP and
                  samples[-1][0] - samples[b][0] >= PASS_GAP]

        def share(i, j):
            return (samples[j][1] - samples[i][1]) / (samples[j][0] - samples[i][0]) * 100

        pass_shares = [share(a, b) for a, b in passes]
        lengths = [samples[b][0] - samples[a][0] for a, b in passes]
        idle_shares = [share(passes[k][1], passes[k + 1][0]) for k in range(len(passes) - 1)]
        r = self.results
        r["menu, logo passes measured"] = len(passes)
        if passes:
            r["menu, logo pass, median (%)"] = round(statistics.median(pass_shares), 2)
            r["menu, logo pass, median and range (%)"] = spread(pass_shares)
            r["menu, logo pass length, median (ms)"] = round(statistics.median(lengths) * 1e3)
            r["menu, logo pass length, median and range (ms)"] = spread(
                [v * 1e3 for v in lengths], 0)
        if idle_shares:
            r["menu, idle between passes, median (%)"] = round(statistics.median(idle_shares), 2)
        r["menu, on average (%)"] = round(share(0, len(samples) - 1), 2)
        r["menu, the measurer's own sampling (%)"] = round(own * 100, 2)
        if server_share is not None:
            r[f"menu, {self.x.server_label} while sampled (%)"] = round(server_share * 100, 2)

    def key_to_picture(self, label, keys, area, count, quiet=0.15, limit=1.0):
        """From a key press to the first change of the area's pixels, and to its
        finished picture: the last change before the area stays still for
        `quiet` seconds. Keys are pressed in turn from `keys`."""
        rect = window_rect(area)
        if hasattr(self.x, "moments"):
            self.key_to_frames(label, keys, count, quiet, limit)
            return
        first, finished, steps = [], [], []
        for n in range(count):
            time.sleep(random.uniform(0.2, 0.4))
            before = self.x.grab(*rect)
            pressed = self.x.key(keys[n % len(keys)])
            shown, changed_at, last_grab = before, None, pressed
            while True:
                pixels = self.x.grab(*rect)
                now = time.perf_counter()
                steps.append(now - last_grab)
                last_grab = now
                if pixels != shown:
                    shown = pixels
                    if changed_at is None:
                        first.append((now - pressed) * 1000)
                    changed_at = now
                if changed_at is not None and now - changed_at >= quiet:
                    finished.append((changed_at - pressed) * 1000)
                    break
                if now - pressed > limit:
                    if changed_at is not None:
                        finished.append((changed_at - pressed) * 1000)
                    break
                time.sleep(0.0005)
        r = self.results
        for name, values in (("first change", first), ("finished", finished)):
            if values:
                r[f"{label}, {name} p50 (ms)"] = round(statistics.median(values), 1)
                r[f"{label}, {name} p90 (ms)"] = round(percentile(values, 0.9), 1)
        r[f"{label}, keys without a change"] = count - len(first)
        r[f"{label}, sampling step p50 (ms)"] = round(statistics.median(steps) * 1000, 2)


    def key_to_frames(self, label, keys, count, quiet, limit):
        """The same from what the compositor noted (moments()), without reading
        its output meanwhile: from the key to the first surface commit after it
        and to the last before `quiet` seconds without one (the program's
        answer), and to the output's first repaint after that (on screen)."""
        first, finished, shown = [], [], []
        for n in range(count):
            time.sleep(random.uniform(0.2, 0.4))
            self.x.moments()
            self.x.key(keys[n % len(keys)])
            time.sleep(limit)
            log = self.x.moments()
            press = next((t for what, t in log if what == "press"), None)
            commits = [t for what, t in log if what == "commit" and press and t >= press]
            if not commits:
                continue
            last = commits[0]
            for t in commits[1:]:
                if t - last >= quiet:
                    break
                last = t
            first.append((commits[0] - press) * 1000)
            finished.append((last - press) * 1000)
            repaint = next((t for what, t in log if what == "frame" and t >= last), None)
            if repaint is not None:
                shown.append((repaint - press) * 1000)
        r = self.results
        for name, values in (("first frame committed", first),
                             ("finished, committed", finished),
                             ("finished, on the compositor's screen", shown)):
            if values:
                r[f"{label}, {name} p50 (ms)"] = round(statistics.median(values), 1)
                r[f"{label}, {name} p90 (ms)"] = round(percentile(values, 0.9), 1)
        r[f"{label}, keys without a frame"] = count - len(first)


# --- the states ----------------------------------------------------------------

LONG_LINES = "".join(f"line | Line {i:02} of the drawing test\n" for i in range(20))
MESSAGES = {
    "PAUSE": "master white on blue\nline | A pause\npause 60\n",
    "BLINK": "master white on blue\nline blink | A blinking pause\npause 60\n",
    "QUICK": "master white on blue\nline | Quick\n",
    "SPEED2": "master white on blue speed 75%\n" + LONG_LINES,
    "SPEED3": "master white on blue speed 50%\n" + LONG_LINES,
    "SPEED4": "master white on blue speed 25%\n" + LONG_LINES,
    "EVERY2S": "master white on blue\nline | Drawn again every two seconds\npause 2\n",
}
MANY_MESSAGES = [f"QUICK as M{n:03}" for n in range(1, 301)]
EFFECTS = ((2, "Random"), (3, "Lines"), (4, "Circles"), (5, "Boxes"), (6, "Filled Boxes"),
           (7, "Combination"))


def quick_show(s):
    """Main menu, show messages, Step 1, F10: the QuickShow starts (at once,
    from --quickshow, without a keyboard)."""
    if not s.x.has_keys:
        time.sleep(1.0)
        return
    s.pass_gate()
    s.keys("Return", gap=1.0)
    s.keys("F10", gap=0.5)


def title_gate(s):
    time.sleep(TITLE_PAUSE)
    s.cpu("title gate", s.args.state_seconds)


def menu(s):
    s.pass_gate()
    s.menu_passes(s.args.logo_seconds)
    s.key_to_picture("key to picture, menu Down", ["Down"], MENU_BUTTONS, s.args.keys)


def setup_steps(s):
    seconds = s.args.state_seconds
    s.pass_gate()
    s.keys("Return", gap=1.0)
    s.cpu("step 1, message selection", seconds)
    s.key_to_picture("key to picture, step 1 Down/Up, 2 messages", ["Down", "Up"], STEP1_AREA,
                     s.args.keys)
    s.keys("space", "Return", gap=0.5)
    s.cpu("step 2, order", seconds)
    s.keys("F1", gap=0.5)
    s.cpu("step 3, length", seconds)
    s.keys("F1", gap=0.5)
    s.cpu("step 4, pause", seconds)
    s.keys("F1", "Return", gap=0.5)  # a pause of one second, so Step 5 comes next
    s.cpu("step 5, effect (demonstration)", seconds)
    s.keys("F1", gap=0.5)
    s.cpu("step 6, summary", seconds)


def step1_many(s):
    s.pass_gate()
    s.keys("Return", gap=2.0)
    s.key_to_picture("key to picture, step 1 Down, 300 messages", ["Down"], STEP1_AREA,
                     s.args.keys)


def pause(s):
    quick_show(s)
    s.cpu("show, PAUSE", s.args.state_seconds, settle=1.0)


def blinking_pause(s):
    quick_show(s)
    s.cpu("show, blinking pause", s.args.state_seconds, settle=1.0)


def password_gate(s):
    quick_show(s)
    time.sleep(1.0)
    s.keys("x", gap=0.3)
    s.cpu("show, open password gate", min(s.args.state_seconds, 3.5), settle=0.2)


def redrawn_every_two_seconds(s):
    quick_show(s)
    s.cpu("show, one line drawn again every 2 s", max(10.0, s.args.state_seconds * 2.5),
          settle=1.0)


def blank_screen(s):
    quick_show(s)
    s.cpu("show, Blank Screen", s.args.state_seconds, settle=1.5)


def effect(number, name):
    # Random draws a different effect now and then, so it is watched for longer.
    times = 2 if number == 2 else 1

    def run(s):
        quick_show(s)
        s.cpu(f"show, effect {number} {name}", s.args.draw_seconds * times, settle=1.5)
    return run


def drawing(speed):
    def run(s):
        quick_show(s)
        s.cpu(f"show, drawing at speed {speed}", s.args.draw_seconds, settle=1.0)
    return run


def drawing_without_interval(s):
    """A one-line message at 100% and no interval: the same picture drawn
    again and again, the message read at every turn."""
    quick_show(s)
    s.cpu("show, drawing at 100% without an interval", s.args.draw_seconds, settle=1.0)


def start_to_title(args, results):
    """Start to title by the native probe, `args.starts` times."""
    probe = os.path.join(args.build, "title_probe")
    strip = [str(v) for v in strip_rect(TITLE_STRIP)]
    times = []
    for _ in range(args.starts):
        folder = tempfile.mkdtemp(prefix="msgshow-measure-")
        with open(os.path.join(folder, "config32.dat"), "w", newline="") as f:
            f.write(config())
        done = subprocess.run([probe] + strip + [folder, os.path.abspath(args.program)] +
                              args.program_args, capture_output=True, text=True,
                              preexec_fn=default_priority)
        if done.returncode == 0:
            times.append(float(done.stdout))
        shutil.rmtree(folder, ignore_errors=True)
        time.sleep(0.3)
    if times:
        results["start to title, median (ms)"] = round(statistics.median(times), 1)
        results["start to title, median and range (ms)"] = spread(times)
    results["start to title, starts without a title"] = args.starts - len(times)


def editor(s):
    """Create a message: the master format screen, the text entry editor, a
    typed letter, the PAUSE entry, the save dialog and the save-first question."""
    seconds = s.args.state_seconds
    s.pass_gate()
    s.keys("Down", "Down", "Return", gap=0.5)  # the third button
    s.cpu("editor, master format screen", seconds, settle=2.0)
    s.keys("Escape", gap=1.0)
    s.cpu("editor, text entry waiting for a key", seconds)
    s.key_to_picture("key to picture, editor letter", ["H", "BackSpace"], EDITOR_AREA,
                     s.args.keys)
    s.keys("H", "E", "L", "L", "O", "Return", gap=0.2)
    s.keys("F7", gap=0.5)
    s.cpu("editor, PAUSE entry", seconds)
    s.keys("5", "Return", gap=0.3)
    s.x.key("F9", shift=True)
    s.cpu("editor, save dialog", seconds, settle=1.0)
    s.keys("D", "E", "M", "O", "Return", gap=0.2)
    s.keys("Escape", gap=0.5)
    s.cpu("editor, save-first question", seconds)


def browser(s):
    """Change a message: the listing with its preview, Down in its list, then
    the delete question."""
    s.pass_gate()
    s.keys("Down", "Return", gap=0.5)  # the second button
    s.cpu("browser, listing", s.args.state_seconds, settle=1.5)
    s.key_to_picture("key to picture, browser Down, 62 messages", ["Down"], BROWSER_AREA,
                     s.args.keys)
    s.keys("Delete", gap=0.5)
    s.cpu("browser, delete question", s.args.state_seconds)


# (name, state function, files in the folder, messages in the folder)
SCENARIOS = [
    ("title", title_gate, {"config32.dat": config()}, []),
    ("editor", editor, {"config32.dat": config()}, []),
    ("browser", browser, {"config32.dat": config()}, ["PAUSE", "QUICK"] + MANY_MESSAGES[:60]),
    ("menu", menu, {"config32.dat": config()}, []),
    ("setup", setup_steps, {"config32.dat": config()}, ["PAUSE", "QUICK"]),
    ("step1many", step1_many, {"config32.dat": config()}, MANY_MESSAGES),
    ("pause", pause, {"config32.dat": config(), "fileco32.dat": show_file("PAUSE")}, ["PAUSE"]),
    ("blink", blinking_pause, {"config32.dat": config(), "fileco32.dat": show_file("BLINK")},
     ["BLINK"]),
    ("gate", password_gate,
     {"config32.dat": config("SECRET"), "fileco32.dat": show_file("PAUSE")}, ["PAUSE"]),
    ("redraw2s", redrawn_every_two_seconds,
     {"config32.dat": config(), "fileco32.dat": show_file("EVERY2S")}, ["EVERY2S"]),
    ("blank", blank_screen,
     {"config32.dat": config(), "fileco32.dat": show_file("QUICK", 1, 1, 0)}, ["QUICK"]),
    ("speed1", drawing_without_interval,
     {"config32.dat": config(), "fileco32.dat": show_file("QUICK")}, ["QUICK"]),
] + [
    (f"speed{n}", drawing(n), {"config32.dat": config(), "fileco32.dat": show_file(f"SPEED{n}")},
     [f"SPEED{n}"]) for n in (2, 3, 4)
] + [
    (f"effect{n}", effect(n, name),
     {"config32.dat": config(), "fileco32.dat": show_file("QUICK", n, 1, 0)}, ["QUICK"])
    for n, name in EFFECTS
]


@contextlib.contextmanager
def busy_cores():
    """Every core kept busy by a shell loop pinned to it, at the default nice
    level; the loops are ended on the way out."""
    loops = []
    try:
        for core in sorted(os.sched_getaffinity(0)):
            def pinned(c=core):
                default_priority()
                os.sched_setaffinity(0, {c})
            loops.append(subprocess.Popen(["sh", "-c", "while :; do :; done"], preexec_fn=pinned))
        time.sleep(1.0)
        yield len(loops)
    finally:
        for loop in loops:
            loop.kill()
        for loop in loops:
            loop.wait()


# The states a show starts into, the only ones without a keyboard.
SHOW_STATES = {"pause", "blink", "redraw2s", "blank", "speed2", "speed3", "speed4"} | {
    f"effect{n}" for n, _ in EFFECTS}


def measure(args, x):
    """Every chosen state once: the figures by label."""
    results = {}
    for name, run, files, messages in SCENARIOS:
        if args.only and name not in args.only:
            continue
        if not x.has_keys and name not in SHOW_STATES:
            continue
        s = Session(args, x, results, files, messages)
        try:
            run(s)
        finally:
            s.close()
        time.sleep(0.3)
    if (not args.only or "start" in args.only) and isinstance(x, X):
        start_to_title(args, results)
    memory = [m for m in results.pop("peak memory (MB)", []) if m]
    if memory:
        results["peak memory, largest (MB)"] = round(max(memory), 1)
    return results


def report(context, runs):
    """The context lines, then a table of every figure: quiet, loaded, ratio."""
    lines = [f"{name}: {value}" for name, value in context]
    labels = list(dict.fromkeys(label for figures in runs.values() for label in figures))
    columns = list(runs)
    if "quiet" in runs and "loaded" in runs:
        columns.append("loaded/quiet")
    rows = []
    for label in labels:
        cells = [str(runs[run].get(label, "")) for run in runs]
        if "loaded/quiet" in columns:
            quiet, loaded = runs["quiet"].get(label), runs["loaded"].get(label)
            ratio = ""
            if isinstance(quiet, (int, float)) and isinstance(loaded, (int, float)) and quiet:
                ratio = f"{loaded / quiet:.2f}"
            cells.append(ratio)
        rows.append([label] + cells)
    header = ["state"] + columns
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]
    lines.append("")
    lines.append("| " + " | ".join(h.ljust(w) for h, w in zip(header, widths)) + " |")
    lines.append("|" + "|".join("-" * (w + 2) for w in widths) + "|")
    for row in rows:
        lines.append("| " + row[0].ljust(widths[0]) + " | " +
                     " | ".join(c.rjust(w) for c, w in zip(row[1:], widths[1:])) + " |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--build", default="build", help="build folder (make_samples, title_probe)")
    parser.add_argument("--program", help="the msgshow to measure (default: BUILD/msgshow)")
    parser.add_argument("--only", nargs="*", help="run only these scenarios (and 'start')")
    parser.add_argument("--loaded", action="store_true",
                        help="measure again with every core busy, and report both")
    parser.add_argument("--loaded-only", action="store_true", help="measure only with every core busy")
    parser.add_argument("--logo-seconds", type=float, default=60, help="time the menu is sampled")
    parser.add_argument("--state-seconds", type=float, default=4, help="window of a waiting state")
    parser.add_argument("--draw-seconds", type=float, default=6,
                        help="window of drawing at a speed and of an effect")
    parser.add_argument("--keys", type=int, default=30, help="key presses per key-to-picture")
    parser.add_argument("--starts", type=int, default=10, help="runs of start to title")
    parser.add_argument("--json", help="also write the figures to this file")
    parser.add_argument("--shots", help="save a picture of each measured state in this folder")
    parser.add_argument("--wayland", choices=["weston", "cage"],
                        help="measure under a headless Wayland compositor instead of X: weston "
                        "(keys and grabs through the tests' module) or cage (as nobody, no "
                        "keyboard: the states a show starts into)")
    parser.add_argument("--output-size", default="1920x1080",
                        help="weston's output, WIDTHxHEIGHT (cage's is 1280x720)")
    parser.add_argument("program_args", nargs="*",
                        help="arguments for the program, after --; the measuring looks for "
                        "the picture where they place it (--fullscreen, --scale, --rotate ...)")
    args = parser.parse_args()
    args.program = args.program or os.path.join(args.build, "msgshow")
    args.messages = messages_dir(args.build)
    args.output_size = tuple(int(v) for v in args.output_size.split("x"))
    # Kiosk compositors show every window full screen.
    if args.wayland and "--fullscreen" not in args.program_args:
        args.program_args.append("--fullscreen")
    x = {"weston": Weston, "cage": Cage}[args.wayland](args) if args.wayland else X()
    global LAYOUT
    LAYOUT = Layout(x.size, args.program_args)
    context = describe_machine(x, args)
    # The measurer's samples and keys stay on time beside the busy loops; the
    # program keeps the default priority.
    try:
        os.setpriority(os.PRIO_PROCESS, 0, -5)
        context.append(("measurer's nice level", "-5"))
    except PermissionError:
        context.append(("measurer's nice level", "0 (no right to raise it)"))
    runs = {}
    try:
        if not args.loaded_only:
            runs["quiet"] = measure(args, x)
        if args.loaded or args.loaded_only:
            with busy_cores() as count:
                context.append(("loaded run", f"{count} busy loops, one pinned to each core"))
                runs["loaded"] = measure(args, x)
    finally:
        shutil.rmtree(args.messages, ignore_errors=True)
        x.close()
    context.append(("load average at end", " ".join(f"{v:.2f}" for v in os.getloadavg())))
    print(report(context, runs))
    if args.json:
        with open(args.json, "w") as f:
            json.dump({"context": dict(context), **runs}, f, indent=1)


if __name__ == "__main__":
    main()
