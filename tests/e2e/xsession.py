"""A private X server and the tools that drive programs in it.

Xvfb runs on a display it picks itself, without TCP, and is killed by its pid
when the session ends, also when the test fails or is killed (the child gets
SIGTERM when this process dies). There is no window manager: windows are
focused with `xdotool windowfocus --sync` and closed with the WM_DELETE_WINDOW
message a window manager would send. Every wait polls with a deadline.
"""

import ctypes
import ctypes.util
import os
import signal
import struct
import subprocess
import tempfile
import time

# Upper bounds for single steps; a healthy run takes a fraction of them.
START_TIMEOUT = 15.0
STEP_TIMEOUT = 5.0
POLL_INTERVAL = 0.03


class E2EFailure(AssertionError):
    pass


def _die_with_parent():
    """Run in the child before exec: SIGTERM it when this process dies."""
    libc = ctypes.CDLL(ctypes.util.find_library("c") or "libc.so.6", use_errno=True)
    PR_SET_PDEATHSIG = 1
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM, 0, 0, 0)


def wait_for(predicate, what, timeout=STEP_TIMEOUT):
    """Polls predicate until it returns a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


class XSession:
    """Xvfb with helpers around xdotool, xclip and xwd. Use with `with`."""

    def __init__(self, screen="1024x768x24"):
        self.screen = screen
        self.server = None
        self.display = None
        self.runtime_dir = None
        self.home_dir = None
        self.env = None

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *exc):
        self.stop()
        return False

    def start(self):
        read_end, write_end = os.pipe()
        try:
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-nolisten", "tcp",
                 "-screen", "0", self.screen, "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL,
                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                preexec_fn=_die_with_parent)
        except FileNotFoundError:
            os.close(read_end)
            os.close(write_end)
            raise E2EFailure("Xvfb is not installed; run script/bootstrap")
        os.close(write_end)
        # Xvfb writes the display number and a newline once it accepts clients.
        number = b""
        deadline = time.monotonic() + START_TIMEOUT
        os.set_blocking(read_end, False)
        try:
            while not number.endswith(b"\n"):
                if self.server.poll() is not None:
                    raise E2EFailure("Xvfb exited: " + self.server.stderr.read().decode(errors="replace"))
                if time.monotonic() > deadline:
                    raise E2EFailure("Xvfb did not report its display")
                try:
                    chunk = os.read(read_end, 16)
                except BlockingIOError:
                    time.sleep(POLL_INTERVAL)
                    continue
                if not chunk:
                    time.sleep(POLL_INTERVAL)
                number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        self.runtime_dir = tempfile.TemporaryDirectory(prefix="vokabo-xdg-")
        os.chmod(self.runtime_dir.name, 0o700)
        # A home of its own: no settings or dictionaries of the user's reach
        # the programs, and nothing they keep reaches the user.
        self.home_dir = tempfile.TemporaryDirectory(prefix="vokabo-home-")
        env = {k: v for k, v in os.environ.items()
               if k not in ("WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "QT_QPA_FONTDIR",
                            "DBUS_SESSION_BUS_ADDRESS", "XAUTHORITY")}
        env = {k: v for k, v in env.items() if k not in ("XDG_CONFIG_HOME", "XDG_DATA_HOME")}
        env.update(DISPLAY=self.display, QT_QPA_PLATFORM="xcb",
                   XDG_RUNTIME_DIR=self.runtime_dir.name, HOME=self.home_dir.name,
                   LC_ALL="C.UTF-8")
        self.env = env

    def stop(self):
        if self.server is not None and self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(timeout=STEP_TIMEOUT)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()
        if self.server is not None and self.server.stderr:
            self.server.stderr.close()
        self.server = None
        for folder in ("runtime_dir", "home_dir"):
            if getattr(self, folder, None) is not None:
                getattr(self, folder).cleanup()
                setattr(self, folder, None)

    # --- programs -----------------------------------------------------------

    def run(self, *args, check=True, input=None, timeout=STEP_TIMEOUT):
        """Runs a tool on this display; returns its stdout as text."""
        result = subprocess.run(list(args), env=self.env, input=input, capture_output=True,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise E2EFailure(f"{' '.join(args)} failed ({result.returncode}): "
                             f"{result.stderr.decode(errors='replace').strip()}")
        return result.stdout.decode(errors="replace")

    def launch(self, argv, cwd, env=None, log_name="program.log"):
        """Starts a program on this display; its output goes to a log file in cwd."""
        log = open(os.path.join(cwd, log_name), "wb")
        try:
            return subprocess.Popen(argv, cwd=cwd, env=env or self.env, stdin=subprocess.DEVNULL,
                                    stdout=log, stderr=subprocess.STDOUT,
                                    preexec_fn=_die_with_parent)
        finally:
            log.close()

    # --- windows ------------------------------------------------------------

    def visible_windows(self, title):
        """Ids of the mapped windows whose title is exactly title."""
        result = subprocess.run(
            ["xdotool", "search", "--onlyvisible", "--name", "^" + title + "$"],
            env=self.env, capture_output=True, timeout=STEP_TIMEOUT)
        return [int(line) for line in result.stdout.split()]

    def focus(self, window):
        self.run("xdotool", "windowfocus", "--sync", str(window))

    def focused_window(self):
        return int(self.run("xdotool", "getwindowfocus").strip())

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        out = self.run("xdotool", "getwindowgeometry", "--shell", str(window))
        values = dict(line.split("=", 1) for line in out.split())
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def key(self, window, *keys):
        """Focuses window, then presses the keys one after another."""
        self.focus(window)
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, window, text):
        # `xdotool type --window` sends synthetic events, which Qt ignores:
        # focus, then type through the XTEST extension.
        self.focus(window)
        self.run("xdotool", "type", "--delay", "15", text)

    def click(self, window, x, y, button=1, repeat=1):
        """Clicks at (x, y) inside the window."""
        self.focus(window)
        self.run("xdotool", "mousemove", "--window", str(window), str(x), str(y),
                 "click", "--repeat", str(repeat), str(button))

    def close(self, window):
        """Asks the window to close, as a window manager's close button does."""
        xlib = _Xlib()
        xlib.send_delete_window(self.display, window)

    # --- clipboard ----------------------------------------------------------

    def clipboard(self):
        """The clipboard's text, or None while nobody offers text."""
        result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], env=self.env,
                                capture_output=True, timeout=STEP_TIMEOUT)
        return result.stdout.decode("utf-8") if result.returncode == 0 else None

    def set_primary(self, text):
        """Makes text the primary selection, as selecting it in a program does."""
        subprocess.run(["xclip", "-i", "-selection", "primary"], env=self.env,
                       input=text.encode(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=STEP_TIMEOUT, check=True)

        def owned():
            result = subprocess.run(["xclip", "-o", "-selection", "primary"], env=self.env,
                                    capture_output=True, timeout=STEP_TIMEOUT)
            return result.returncode == 0 and result.stdout.decode("utf-8") == text
        wait_for(owned, "xclip to own the primary selection")

    def set_clipboard(self, text):
        # xclip stays in the background as the owner until another program
        # takes the clipboard or the server goes away.
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], env=self.env,
                       input=text.encode(), stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=STEP_TIMEOUT, check=True)
        wait_for(lambda: self.clipboard() == text, "xclip to own the clipboard")

    def copied_by(self, action, what):
        """Runs action, which should copy, and returns the text copied.

        A marker is put on the clipboard first, so that an old copy of the
        same text cannot pass for the new one."""
        marker = f"<clipboard before {what}, {time.monotonic_ns()}>"
        self.set_clipboard(marker)
        action()

        def changed():
            text = self.clipboard()
            return (text,) if text is not None and text != marker else None
        return wait_for(changed, f"the clipboard to change after {what}")[0]

    # --- pixels -------------------------------------------------------------

    def capture(self, window):
        """The window's pixels as an XwdImage."""
        data = subprocess.run(["xwd", "-silent", "-id", str(window)], env=self.env,
                              capture_output=True, timeout=STEP_TIMEOUT, check=True).stdout
        return XwdImage(data)


class XwdImage:
    """A TrueColor window dump in X's xwd format, read as RGB pixels."""

    def __init__(self, data):
        header = struct.unpack(">25I", data[:100])
        (header_size, _version, _format, _depth, width, height, _xoffset, byte_order,
         _unit, _bit_order, _pad, bits_per_pixel, bytes_per_line, _visual_class,
         red_mask, green_mask, blue_mask, _bits_per_rgb, _entries, ncolors) = header[:20]
        if bits_per_pixel not in (24, 32):
            raise E2EFailure(f"unexpected xwd pixel size {bits_per_pixel}")
        self.width, self.height = width, height
        self._pixels = data[header_size + 12 * ncolors:]
        self._stride = bytes_per_line
        self._bytes = bits_per_pixel // 8
        self._order = "little" if byte_order == 0 else "big"
        self._masks = (red_mask, green_mask, blue_mask)

    def pixel(self, x, y):
        at = y * self._stride + x * self._bytes
        value = int.from_bytes(self._pixels[at:at + self._bytes], self._order)
        rgb = []
        for mask in self._masks:
            shift = (mask & -mask).bit_length() - 1
            rgb.append((value & mask) >> shift)
        return tuple(rgb)


class _Xlib:
    """Just enough of libX11 to send WM_DELETE_WINDOW."""

    class _ClientMessage(ctypes.Structure):
        _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong),
                    ("send_event", ctypes.c_int), ("display", ctypes.c_void_p),
                    ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                    ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]

    def __init__(self):
        name = ctypes.util.find_library("X11") or "libX11.so.6"
        self.lib = ctypes.CDLL(name)
        self.lib.XOpenDisplay.restype = ctypes.c_void_p
        self.lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.lib.XInternAtom.restype = ctypes.c_ulong
        self.lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                        ctypes.c_long, ctypes.c_void_p]
        self.lib.XFlush.argtypes = [ctypes.c_void_p]
        self.lib.XCloseDisplay.argtypes = [ctypes.c_void_p]

    def send_delete_window(self, display_name, window):
        display = self.lib.XOpenDisplay(display_name.encode())
        if not display:
            raise E2EFailure(f"cannot open display {display_name}")
        try:
            event = (ctypes.c_long * 24)()
            message = self._ClientMessage.from_buffer(event)
            message.type = 33  # ClientMessage
            message.window = window
            message.message_type = self.lib.XInternAtom(display, b"WM_PROTOCOLS", 0)
            message.format = 32
            message.data[0] = self.lib.XInternAtom(display, b"WM_DELETE_WINDOW", 0)
            message.data[1] = 0  # CurrentTime
            if not self.lib.XSendEvent(display, window, 0, 0, ctypes.byref(event)):
                raise E2EFailure("XSendEvent failed")
            self.lib.XFlush(display)
        finally:
            self.lib.XCloseDisplay(display)
