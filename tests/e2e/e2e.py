#!/usr/bin/env python3
"""End-to-end tests: the real vokabo in a real X server.

Each scenario gets its own Xvfb (and so its own clipboard) and a temporary
folder with fixture dictionaries written by vokabo-mkdic, drives the window
with xdotool as a user would, and reads what it copies with xclip.

usage: e2e.py --build DIR SCENARIO...      run scenarios
       e2e.py --list                       list them
"""

import argparse
import configparser
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import E2EFailure, START_TIMEOUT, STEP_TIMEOUT, XSession, wait_for  # noqa: E402

MAIN_TITLE = "Vokabo"
BOX_TITLE = "Data File Error"

# Fixture dictionaries, as the TSV input of vokabo-mkdic. Sorted, the English
# headwords are apple, book, café, cat, good, morning, the.
ENGLISH = [("good", "baik"), ("morning", "  pagi   hari "), ("the", "itu"),
           ("apple", "apel"), ("book", "buku"), ("café", "kafe"), ("cat", "kucing")]
INDONESIAN = [("baik", "good"), ("pagi", "morning"), ("apel", "apple"), ("buku", "book")]

# Where the headword list sits in the window's client area (left, top); the
# row height and the exact first row are measured from the screen.
LIST_ORIGIN = (8, 72)


def entry(headword, meaning):
    """What Copy All copies for one entry."""
    return f"{headword}\n{meaning}\n"


def pane(*entries):
    """What Copy All copies for entries shown top to bottom."""
    return "\n".join(entry(*e) for e in entries)


def check_equal(actual, expected, what):
    if actual != expected:
        raise E2EFailure(f"{what}:\n  expected {expected!r}\n  actual   {actual!r}")


class Context:
    def __init__(self, args, session, folder):
        self.args = args
        self.session = session
        self.folder = folder
        self.programs = []

    def tool(self, name):
        return os.path.join(self.args.build, name)

    def write_dictionary(self, name, entries, folder=None):
        folder = folder or self.folder
        source = os.path.join(folder, name + ".tsv")
        with open(source, "w", encoding="utf-8") as f:
            f.writelines(f"{h}\t{m}\n" for h, m in entries)
        subprocess.run([self.tool("vokabo-mkdic"), "--tsv", source, "-o",
                        os.path.join(folder, name)], check=True, capture_output=True,
                       timeout=STEP_TIMEOUT)
        os.remove(source)

    def write_both(self):
        self.write_dictionary("en_to_id.dic", ENGLISH)
        self.write_dictionary("id_to_en.dic", INDONESIAN)

    def start(self, program=None, cwd=None, args=(), env=None, log_name="program.log"):
        app = Vokabo(self.session, program or self.tool("vokabo"), cwd or self.folder, args, env,
                     log_name)
        self.programs.append(app)
        return app

    def vokabo(self, *args, env=None, cwd=None):
        """Runs vokabo to its end, as a second start does; returns the result."""
        return subprocess.run([self.tool("vokabo"), *args], cwd=cwd or self.folder,
                              env=env or self.session.env, capture_output=True,
                              stdin=subprocess.DEVNULL, timeout=START_TIMEOUT)

    def socket_path(self):
        """The socket the first window listens on for later starts."""
        number = self.session.display.lstrip(":").split(".")[0]
        return os.path.join(self.session.env["XDG_RUNTIME_DIR"], f"vokabo-_{number}.socket")

    def stop_all(self):
        for app in self.programs:
            app.kill()


class Vokabo:
    """One running window program."""

    def __init__(self, session, program, cwd, args=(), env=None, log_name="program.log"):
        self.session = session
        self.cwd = cwd
        self.log_name = log_name
        self.process = session.launch([program, *args], cwd, env, log_name)
        self.window = None

    def log(self):
        try:
            with open(os.path.join(self.cwd, self.log_name), errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    def alive(self):
        if self.process.poll() is not None:
            raise E2EFailure(f"vokabo exited with {self.process.returncode}:\n{self.log()}")
        return True

    def boxes(self):
        return self.session.visible_windows(BOX_TITLE)

    def main_windows(self):
        return self.session.visible_windows(MAIN_TITLE)

    def wait_for_box(self, not_this=None):
        """The next error box; the main window must not be showing yet."""
        def ready():
            self.alive()
            boxes = [b for b in self.boxes() if b != not_this]
            if boxes and self.main_windows():
                raise E2EFailure("the main window showed together with an error box")
            return boxes
        boxes = wait_for(ready, "a Data File Error box", START_TIMEOUT)
        check_equal(len(boxes), 1, "error boxes showing at once")
        return boxes[0]

    def dismiss_box(self, box):
        """Return on the box: its OK button. The box then goes away."""
        self.session.key(box, "Return")
        wait_for(lambda: self.alive() and box not in self.boxes(), "the error box to close")

    def wait_for_main(self, size=(453, 361)):
        """The main window, shown with no error box."""
        def ready():
            self.alive()
            if self.boxes():
                raise E2EFailure("an unexpected Data File Error box showed")
            return self.main_windows()
        windows = wait_for(ready, "the main window", START_TIMEOUT)
        check_equal(len(windows), 1, "main windows showing")
        self.window = windows[0]
        check_equal(self.session.geometry(self.window)[2:], size, "window size")
        return self.window

    # --- driving the window -------------------------------------------------

    def keys(self, *keys):
        self.alive()
        self.session.key(self.window, *keys)

    def type(self, text):
        self.alive()
        self.session.type(self.window, text)

    def search(self, text):
        """Alt+F (the search box), Ctrl+A, the text, Enter for Go.

        Alt+F selects the box's text only when the focus comes from another
        control, so Ctrl+A makes sure the text typed replaces it."""
        self.keys("alt+f", "ctrl+a")
        self.type(text)
        self.keys("Return")

    def copy_all(self, before=lambda: None, what="Copy All"):
        """Runs before, then Alt+A; returns what reached the clipboard."""
        def act():
            before()
            self.keys("alt+a")
        return self.session.copied_by(act, what)

    def highlighted_band(self):
        """(top, height) of the list's current row on screen, or None.

        The current row is drawn in the highlight colour, a saturated one,
        while everything else in the list is black, white or grey; its band
        in a column right of the headwords gives the row's top and height."""
        image = self.session.capture(self.window)
        x = LIST_ORIGIN[0] + 110
        band = []
        for y in range(LIST_ORIGIN[1] - 4, image.height):
            r, g, b = image.pixel(x, y)
            if max(r, g, b) - min(r, g, b) > 60:
                band.append(y)
            elif band:
                break
        return (band[0], len(band)) if band else None

    def list_rows(self):
        """(top, height) of the list's rows in client coordinates, measured on
        the current row (polled: the first paint may still be on its way)."""
        return wait_for(self.highlighted_band, "a highlighted row in the headword list")

    def wait_for_highlighted_row(self, row, rows):
        """Waits until the current row drawn is row. Once the list has the
        focus a focus rectangle is drawn inside the band, so only its middle
        is compared."""
        top, height = rows

        def drawn():
            band = self.highlighted_band()
            return band and (band[0] + band[1] // 2 - top) // height == row
        wait_for(drawn, f"row {row} to be drawn as the current row")

    def click_row(self, row, rows):
        top, height = rows
        self.alive()
        self.session.click(self.window, LIST_ORIGIN[0] + 110, top + row * height + height // 2)

    def close(self):
        """Closes the window as a window manager would; the program must end with 0."""
        self.alive()
        self.session.close(self.window)
        try:
            status = self.process.wait(timeout=STEP_TIMEOUT)
        except subprocess.TimeoutExpired:
            raise E2EFailure("vokabo still runs after its window was closed")
        check_equal(status, 0, "exit status after closing the window\n" + self.log())

    def focused_window_is_main(self):
        self.alive()
        return self.session.focused_window() in self.main_windows()

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()


# --- scenarios ---------------------------------------------------------------

SCENARIOS = {}


def scenario(function):
    SCENARIOS[function.__name__] = function
    return function


@scenario
def startup_with_both_files(ctx):
    ctx.write_both()
    app = ctx.start()
    app.wait_for_main()
    # The search box has the focus at start: typing goes there at once.
    text = app.copy_all(lambda: (app.type("good"), app.keys("Return")))
    check_equal(text, entry("good", "baik"), "typed at start, then Enter and Copy All")
    app.close()


@scenario
def startup_with_a_missing_file(ctx):
    ctx.write_dictionary("en_to_id.dic", ENGLISH)
    app = ctx.start()
    box = app.wait_for_box()
    app.dismiss_box(box)
    app.wait_for_main()
    # The file that is there works normally.
    app.search("good")
    check_equal(app.copy_all(), entry("good", "baik"), "English after the box")
    app.close()


@scenario
def startup_with_a_malformed_and_a_missing_file(ctx):
    ctx.write_dictionary("en_to_id.dic", ENGLISH)
    with open(os.path.join(ctx.folder, "en_to_id.dic"), "ab") as f:
        f.write(b"\0")  # one byte more than its offset table accounts for
    app = ctx.start()
    # One box per file, in order; each box's text is read through its own
    # Ctrl+C, which copies the caption, the text and the buttons.
    first = None
    for name in ("en_to_id.dic", "id_to_en.dic"):
        box = app.wait_for_box(not_this=first)
        copied = app.session.copied_by(lambda: app.session.key(box, "ctrl+c"), "Ctrl+C on a box")
        parts = [part.strip() for part in copied.split("---------------------------") if part.strip()]
        check_equal(parts[:2], [BOX_TITLE, "Failed while opening: " + name], "the box's text")
        app.dismiss_box(box)
        first = box
    app.wait_for_main()
    # Both dictionaries are empty; the window still takes input, and a
    # lookup after a switch finds nothing rather than failing.
    app.search("good")
    app.keys("alt+2")
    app.search("pagi")
    app.click_row(0, app.list_rows())

    # Nothing was shown, so Copy All copies nothing: the first change of the
    # clipboard is the search box's text, copied with Ctrl+C.
    def copy_all_then_the_search_box():
        app.keys("alt+a")
        app.keys("alt+f", "ctrl+a", "ctrl+c")
    check_equal(app.session.copied_by(copy_all_then_the_search_box, "Copy All, then Ctrl+C"),
                "pagi", "the clipboard after Copy All on the empty pane")
    app.close()


@scenario
def phrase_go_and_copy_all(ctx):
    ctx.write_both()
    app = ctx.start()
    app.wait_for_main()
    app.search("good morning")
    text = app.copy_all()
    expected = pane(("good", "baik"), ("morning", "pagi hari"))
    check_equal(text, expected, "Copy All after Go on a phrase")
    # For meanings of one line vokabo-lookup prints what Copy All copies.
    lookup = subprocess.run([ctx.tool("vokabo-lookup"), "good", "morning"], cwd=ctx.folder,
                            capture_output=True, timeout=STEP_TIMEOUT, check=True)
    check_equal(lookup.stdout.decode(), text, "vokabo-lookup against the window")
    # The next lookup goes on top; Alt+G is Go as well.
    app.keys("alt+f", "ctrl+a")
    app.type("the")
    app.keys("alt+g")
    check_equal(app.copy_all(), pane(("the", "itu"), ("good", "baik"), ("morning", "pagi hari")),
                "Copy All after a second Go")
    app.close()


@scenario
def copy_all_and_lookup_agree_on_every_byte(ctx):
    """Code page 1252's no-break space (0xA0) and its 0x80-0x9F characters
    reach the clipboard and the terminal as the same characters."""
    special = [("nbsp", "satu\u00a0dua  \u00a0 tiga"), ("euro", "\u20ac 5 \u201ckutip\u201d\u2026")]
    ctx.write_dictionary("en_to_id.dic", ENGLISH + special)
    ctx.write_dictionary("id_to_en.dic", INDONESIAN)
    with open(os.path.join(ctx.folder, "en_to_id.dic"), "rb") as f:
        if b"satu\xa0dua" not in f.read():
            raise E2EFailure("vokabo-mkdic did not keep the no-break space as byte 0xA0")
    app = ctx.start()
    app.wait_for_main()
    app.search("nbsp euro")
    copied = app.copy_all()
    check_equal(copied, pane(("nbsp", "satu\u00a0dua \u00a0 tiga"), ("euro", special[1][1])),
                "Copy All of entries with 0xA0 and 0x80-0x9F")
    lookup = subprocess.run([ctx.tool("vokabo-lookup"), "nbsp", "euro"], cwd=ctx.folder,
                            capture_output=True, timeout=STEP_TIMEOUT, check=True)
    check_equal(lookup.stdout, copied.encode("utf-8"), "vokabo-lookup's bytes against Copy All's")
    app.close()


@scenario
def no_entry_note_and_f7(ctx):
    """A word without an entry of its own: the note above the entry it
    reaches, and F7 from the search box taking the first suggestion."""
    ctx.write_dictionary("en_to_id.dic", ENGLISH + [
        ("receive", "menerima"), ("relieve", "meringankan"), ("recidivist", "residivis")])
    ctx.write_dictionary("id_to_en.dic", INDONESIAN)
    app = ctx.start()
    app.wait_for_main()
    app.search("recieve")
    noted = 'No entry for "recieve". Did you mean: receive, relieve?\n' + entry("recidivist",
                                                                              "residivis")
    check_equal(app.copy_all(), noted, "Copy All after Go on a word without an entry")
    text = app.copy_all(lambda: app.keys("alt+f", "F7"), "F7 in the search box, then Copy All")
    check_equal(text, entry("receive", "menerima") + "\n" + noted, "the pane after F7")
    app.close()


@scenario
def speak_went_and_dimakan(ctx):
    """F8 from the search box right after Enter: the real espeak-ng writes the
    speech of an English and an Indonesian word to WAV files, through a
    stand-in first on PATH that adds -w FILE and keeps the arguments."""
    real = shutil.which("espeak-ng")
    if real is None:
        raise E2EFailure("espeak-ng is missing; run script/bootstrap --test")
    ctx.write_dictionary("en_to_id.dic", [("went", "pergi (bentuk lampau)")])
    ctx.write_dictionary("id_to_en.dic", [("dimakan", "eaten")])
    bin_folder = os.path.join(ctx.folder, "bin")
    speech = os.path.join(ctx.folder, "speech")
    os.makedirs(bin_folder)
    os.makedirs(speech)
    stand_in = os.path.join(bin_folder, "espeak-ng")
    with open(stand_in, "w") as f:
        f.write("#!/bin/bash\n"
                f"call={speech}/$(date +%s%N)\n"
                "printf '%s\\0' \"$@\" > \"$call.args\"\n"
                f"{real} -w \"$call.wav\" \"$@\"\n"
                "touch \"$call.done\"\n")
    os.chmod(stand_in, 0o755)
    env = dict(ctx.session.env, PATH=bin_folder + os.pathsep + ctx.session.env["PATH"])
    app = ctx.start(env=env)
    app.wait_for_main()

    def speak(word, voice, calls):
        app.search(word)
        app.keys("F8")
        done = wait_for(lambda: (lambda d: d if len(d) == calls else None)(
            sorted(n for n in os.listdir(speech) if n.endswith(".done"))),
            f"espeak-ng to finish saying {word}")
        call = os.path.join(speech, done[-1][:-len(".done")])
        with open(call + ".args", "rb") as f:
            check_equal(f.read().split(b"\0")[:-1],
                        [b"-v", voice.encode(), b"-b", b"1", b"--", word.encode()],
                        f"the arguments for {word}")
        with open(call + ".wav", "rb") as f:
            wav = f.read()
        if not wav.startswith(b"RIFF") or len(wav) <= 44:
            raise E2EFailure(f"no speech in the WAV file of {word}: {len(wav)} bytes")

    speak("went", "en-us", 1)
    app.keys("alt+2")
    speak("dimakan", "id", 2)
    app.close()


@scenario
def click_on_a_row(ctx):
    ctx.write_both()
    app = ctx.start()
    app.wait_for_main()
    rows = app.list_rows()
    top, height = rows
    if not (LIST_ORIGIN[1] <= top <= LIST_ORIGIN[1] + 4 and 10 <= height <= 30):
        raise E2EFailure(f"first row at y={top}, {height} px high: not where the list is")
    # Rows: apple, book, café, cat, good, morning, the.
    app.click_row(2, rows)
    check_equal(app.copy_all(), entry("café", "kafe"), "a click on the third row")
    app.click_row(4, rows)
    check_equal(app.copy_all(), pane(("good", "baik"), ("café", "kafe")),
                "a click on the fifth row")
    # The current row follows the clicks.
    app.wait_for_highlighted_row(4, rows)
    # The list has the focus now: Down shows the next entry on top, and a
    # click on the row shown last adds nothing.
    app.keys("Down")
    app.click_row(5, rows)
    check_equal(app.copy_all(), pane(("morning", "pagi hari"), ("good", "baik"), ("café", "kafe")),
                "Down, then a click on the same row")
    app.close()


@scenario
def clear(ctx):
    ctx.write_both()
    app = ctx.start()
    app.wait_for_main()
    app.search("good morning")
    check_equal(app.copy_all(), pane(("good", "baik"), ("morning", "pagi hari")), "before Clear")

    # Copy All on the cleared pane copies nothing, so the first change of the
    # clipboard is the Copy All after the next lookup. "good" was shown last
    # before Clear and is shown again after it.
    def clear_copy_and_look_up():
        app.keys("alt+e", "alt+a")
        app.search("good")
    text = app.copy_all(clear_copy_and_look_up, "Clear, Copy All, Go, Copy All")
    check_equal(text, entry("good", "baik"), "the pane after Clear and a lookup")
    app.close()


@scenario
def dictionary_switch(ctx):
    ctx.write_both()
    app = ctx.start()
    app.wait_for_main()
    rows = app.list_rows()
    app.search("good")
    # Alt+2: Indonesian to English. The pane keeps what it shows.
    app.keys("alt+2")
    app.search("pagi")
    check_equal(app.copy_all(), pane(("pagi", "morning"), ("good", "baik")),
                "a lookup after Alt+2")
    # The list now holds the Indonesian headwords: apel, baik, buku, pagi.
    app.click_row(0, rows)
    check_equal(app.copy_all(), pane(("apel", "apple"), ("pagi", "morning"), ("good", "baik")),
                "a click on the first row after the switch")
    # A click on the first radio button switches back; the entry shown last in
    # the other dictionary is no obstacle to showing the same index again.
    app.session.click(app.window, 20, 16)
    app.search("apple")
    check_equal(app.copy_all(),
                pane(("apple", "apel"), ("apel", "apple"), ("pagi", "morning"), ("good", "baik")),
                "a lookup after clicking the first radio button")
    # Switching there and back with the keys leaves the pane as it was.
    app.keys("alt+2", "alt+1")
    app.search("the")
    check_equal(app.copy_all(),
                pane(("the", "itu"), ("apple", "apel"), ("apel", "apple"), ("pagi", "morning"),
                     ("good", "baik")),
                "a lookup after Alt+2 and Alt+1")
    app.close()


@scenario
def closing_the_window(ctx):
    ctx.write_both()
    app = ctx.start()
    app.wait_for_main()
    # Escape is no way out: the lookup after it still reaches the window.
    def escape_then_look_up():
        app.keys("Escape")
        app.search("cat")
    check_equal(app.copy_all(escape_then_look_up), entry("cat", "kucing"), "a lookup after Escape")
    if app.process.poll() is not None:
        raise E2EFailure("Escape ended the program")
    app.close()


@scenario
def installed_package(ctx):
    """The .deb: built with CPack, unpacked with dpkg -x, run from there."""
    args = ctx.args
    if not (args.cpack and args.cpack_config):
        raise E2EFailure("installed_package needs --cpack and --cpack-config")
    work = ctx.folder
    result = subprocess.run([args.cpack, "-G", "DEB", "--config", args.cpack_config,
                             "-B", os.path.join(work, "package")],
                            capture_output=True, timeout=300)
    if result.returncode != 0:
        raise E2EFailure("cpack failed:\n" + result.stdout.decode(errors="replace")
                         + result.stderr.decode(errors="replace"))
    debs = [os.path.join(work, "package", n) for n in os.listdir(os.path.join(work, "package"))
            if n.endswith(".deb")]
    check_equal(len(debs), 1, "packages built")
    deb = debs[0]

    fields = subprocess.run(["dpkg-deb", "-f", deb, "Package", "Depends"], capture_output=True,
                            timeout=STEP_TIMEOUT, check=True).stdout.decode()
    if "Package: vokabo\n" not in fields or "libqt6widgets6" not in fields:
        raise E2EFailure("package fields:\n" + fields)

    root = os.path.join(work, "root")
    subprocess.run(["dpkg", "-x", deb, root], check=True, timeout=60)

    def installed(path):
        return os.path.join(root, path.lstrip("/"))

    desktop_files = []
    for folder, _dirs, files in os.walk(root):
        desktop_files += [os.path.join(folder, n) for n in files if n.endswith(".desktop")]
    check_equal([os.path.basename(f) for f in desktop_files], ["vokabo.desktop"], "desktop entries")
    desktop = desktop_files[0]
    if not desktop.endswith("/share/applications/vokabo.desktop"):
        raise E2EFailure(f"desktop entry in {desktop}")
    prefix = os.path.dirname(os.path.dirname(os.path.dirname(desktop)))
    validate = subprocess.run(["desktop-file-validate", desktop], capture_output=True,
                              timeout=STEP_TIMEOUT)
    report = (validate.stdout + validate.stderr).decode(errors="replace").strip()
    if validate.returncode != 0 or report:
        raise E2EFailure("desktop-file-validate:\n" + report)

    entry_file = configparser.ConfigParser(interpolation=None)
    entry_file.optionxform = str
    entry_file.read(desktop, encoding="utf-8")
    fields = entry_file["Desktop Entry"]
    check_equal(fields["Icon"], "vokabo", "the entry's icon")
    if "Dictionary;" not in fields["Categories"]:
        raise E2EFailure("Categories: " + fields["Categories"])
    if "Path" in fields:
        raise E2EFailure("the entry sets a working folder: " + fields["Path"])
    check_equal(entry_file["Desktop Action LookUpSelection"]["Exec"].split()[1:], ["--selection"],
                "the action Look up selection")
    data_dir = os.path.join(prefix, "share/vokabo")
    program = installed(fields["Exec"].split()[0])
    check_equal(os.path.dirname(program), os.path.join(prefix, "bin"), "the entry's program folder")
    icon = os.path.join(prefix, "share/icons/hicolor/scalable/apps/vokabo.svg")
    if not ElementTree.parse(icon).getroot().tag.endswith("svg"):
        raise E2EFailure("the icon is not an SVG image")
    copyright_note = os.path.join(prefix, "share/doc/vokabo/copyright")
    with open(copyright_note, encoding="utf-8") as f:
        if "CC BY-SA 3.0" not in f.read():
            raise E2EFailure("the copyright note does not name the data's licence")

    # The installed tools on the installed data.
    for name in ("en_to_id.dic", "id_to_en.dic"):
        subprocess.run([os.path.join(prefix, "bin/vokabo-mkdic"), "--check",
                        os.path.join(data_dir, name)], check=True, capture_output=True,
                       timeout=STEP_TIMEOUT)
    lookup = os.path.join(prefix, "bin/vokabo-lookup")
    english = subprocess.run([lookup, "good", "morning"], cwd=data_dir, capture_output=True,
                             timeout=STEP_TIMEOUT, check=True).stdout.decode()
    # The phrase's own entry first, then its words' entries.
    if not english.startswith("good morning\n") or "\n\ngood\n" not in english \
            or "\n\nmorning\n" not in english:
        raise E2EFailure("installed vokabo-lookup good morning:\n" + english)
    indonesian = subprocess.run([lookup, "--id", "--dir", data_dir, "pagi"], capture_output=True,
                                timeout=STEP_TIMEOUT, check=True).stdout.decode()
    if not indonesian.startswith("pagi\n") or "morning" not in indonesian:
        raise E2EFailure("installed vokabo-lookup --id pagi:\n" + indonesian)

    # The installed window: unpacked rather than installed, it cannot find the
    # installed folder it was built for, so it starts where the dictionaries are.
    app = ctx.start(program, data_dir)
    app.wait_for_main()
    app.search("good morning")
    check_equal(app.copy_all(), english, "the installed window against the installed lookup")
    app.close()


# --- on the desktop: one window, lookups from outside, remembered state --------

def one_main_window(app):
    windows = app.main_windows()
    check_equal(len(windows), 1, "main windows showing")
    return windows[0]


def check_handed_over(result, what):
    if result.returncode != 0:
        raise E2EFailure(f"{what} exited with {result.returncode}: "
                         f"{result.stderr.decode(errors='replace')}")


@scenario
def second_start_hands_over(ctx):
    ctx.write_both()
    app = ctx.start()
    app.wait_for_main()
    app.search("good")
    # Indonesian only has an entry for "pagi": the window switches over.
    check_handed_over(ctx.vokabo("pagi"), "vokabo pagi")
    wait_for(lambda: app.focused_window_is_main(), "the first window to be active")
    one_main_window(app)
    check_equal(app.copy_all(), pane(("pagi", "morning"), ("good", "baik")),
                "the first window after vokabo pagi")
    # The search box has the focus with its text selected: typing replaces it.
    app.type("apel")
    app.keys("Return")
    check_equal(app.copy_all(), pane(("apel", "apple"), ("pagi", "morning"), ("good", "baik")),
                "typed after the hand-over")
    # --en asks for English whatever the words; without words the window is
    # only brought to the front.
    check_handed_over(ctx.vokabo("--en", "the"), "vokabo --en the")
    check_equal(app.copy_all()[:len(entry("the", "itu"))], entry("the", "itu"), "vokabo --en the")
    check_handed_over(ctx.vokabo(), "vokabo without words")
    one_main_window(app)
    app.close()


@scenario
def selection_is_looked_up(ctx):
    ctx.write_both()
    # Line breaks and tabs in the selection count as spaces.
    ctx.session.set_primary("good\n\tmorning")
    app = ctx.start(args=["--selection"])
    app.wait_for_main()
    check_equal(app.copy_all(), pane(("good", "baik"), ("morning", "pagi hari")),
                "the first start's selection")
    ctx.session.set_primary("buku")
    check_handed_over(ctx.vokabo("--selection"), "vokabo --selection")
    wait_for(lambda: app.focused_window_is_main(), "the first window to be active")
    text = app.copy_all()
    if not text.startswith(entry("buku", "book")):
        raise E2EFailure("the second start's selection: " + repr(text))
    app.close()


@scenario
def help_and_usage_without_a_display(ctx):
    env = {k: v for k, v in ctx.session.env.items() if k not in ("DISPLAY", "WAYLAND_DISPLAY")}
    result = ctx.vokabo("--help", env=env)
    check_equal(result.returncode, 0, "vokabo --help's status")
    if not result.stdout.decode().startswith("Usage: vokabo "):
        raise E2EFailure("vokabo --help printed " + repr(result.stdout))
    result = ctx.vokabo("--version", env=env)
    check_equal((result.returncode, result.stdout.decode().split()[0]), (0, "vokabo"),
                "vokabo --version")
    for args in (["--bogus"], ["--en", "--id", "word"], ["--selection", "word"]):
        result = ctx.vokabo(*args, env=env)
        check_equal(result.returncode, 2, f"the status of vokabo {' '.join(args)}")
        if "Try 'vokabo --help'." not in result.stderr.decode() or result.stdout:
            raise E2EFailure(f"vokabo {' '.join(args)}: {result.stderr!r}")


@scenario
def dictionaries_from_the_user_folder(ctx):
    """Each file from the current folder, else the user's, else the installed one."""
    env = ctx.session.env
    user = os.path.join(env["HOME"], ".local/share/vokabo")
    source = os.path.join(ctx.folder, "words.tsv")
    with open(source, "w", encoding="utf-8") as f:
        f.write("pagi\tdawn\nbaik\tfine\n")
    subprocess.run([ctx.tool("vokabo-mkdic"), "--tsv", source, "--install-user", "id"], env=env,
                   check=True, capture_output=True, timeout=STEP_TIMEOUT)
    if not os.path.isfile(os.path.join(user, "id_to_en.dic")):
        raise E2EFailure("vokabo-mkdic --install-user id wrote no " + user + "/id_to_en.dic")
    # English from the current folder, Indonesian from the user's folder.
    ctx.write_dictionary("en_to_id.dic", ENGLISH)
    app = ctx.start()
    app.wait_for_main()
    check_handed_over(ctx.vokabo("pagi"), "vokabo pagi")
    check_equal(app.copy_all(), entry("pagi", "dawn"), "Indonesian from the user's folder")
    app.close()
    # XDG_DATA_HOME, where it is set, is the user's folder instead; a file in
    # the current folder comes first.
    data_home = os.path.join(ctx.folder, "data-home")
    moved = dict(env, XDG_DATA_HOME=data_home)
    os.makedirs(os.path.join(data_home, "vokabo"))
    ctx.write_dictionary("id_to_en.dic", [("pagi", "early")], folder=os.path.join(data_home, "vokabo"))
    app = ctx.start(env=moved, log_name="second.log")
    app.wait_for_main()
    check_handed_over(ctx.vokabo("pagi", env=moved), "vokabo pagi")
    check_equal(app.copy_all(), entry("pagi", "early"), "Indonesian from $XDG_DATA_HOME/vokabo")
    app.close()
    ctx.write_dictionary("id_to_en.dic", INDONESIAN)
    app = ctx.start(env=moved, args=["pagi"], log_name="third.log")
    app.wait_for_main()
    check_equal(app.copy_all(), entry("pagi", "morning"), "Indonesian from the current folder")
    app.close()


@scenario
def settings_are_kept(ctx):
    ctx.write_both()
    app = ctx.start()
    window = app.wait_for_main()
    ctx.session.run("xdotool", "windowsize", "--sync", str(window), "600", "450")
    wait_for(lambda: ctx.session.geometry(window)[2:] == (600, 450), "the window to grow")
    app.keys("alt+2")
    app.search("pagi")
    app.close()
    conf = os.path.join(ctx.session.env["HOME"], ".config/vokabo/vokabo.conf")
    if not os.path.isfile(conf):
        raise E2EFailure("no settings in " + conf)
    # Size and direction come back; the pane's entries do not.
    app = ctx.start(log_name="second.log")
    app.wait_for_main(size=(600, 450))
    app.type("baik")
    app.keys("Return")
    check_equal(app.copy_all(), entry("baik", "good"), "the second start's direction and pane")
    app.close()
    # A damaged file is passed over with a line on standard error.
    with open(conf, "w") as f:
        f.write("[window]\nwidth=wide\n")
    app = ctx.start(log_name="third.log")
    app.wait_for_main()
    app.close()
    if "settings" not in app.log() or "damaged" not in app.log():
        raise E2EFailure("no line about the damaged settings: " + repr(app.log()))


@scenario
def stale_socket_is_replaced(ctx):
    ctx.write_both()
    app = ctx.start()
    app.wait_for_main()
    app.process.kill()
    app.process.wait()
    if not os.path.exists(ctx.socket_path()):
        raise E2EFailure("no socket at " + ctx.socket_path())
    # The socket and the lock of the crashed window are left behind.
    second = ctx.start(args=["cat"], log_name="second.log")
    second.wait_for_main()
    check_equal(second.copy_all(), entry("cat", "kucing"), "the start after a crash")
    check_handed_over(ctx.vokabo("good"), "a start after that")
    check_equal(second.copy_all(), pane(("good", "baik"), ("cat", "kucing")),
                "the hand-over to the new window")
    second.close()


@scenario
def malformed_messages_are_dropped(ctx):
    import socket as sockets
    ctx.write_both()
    app = ctx.start()
    app.wait_for_main()
    for junk in (b"hello\n", b"vokabo-handover 1\nlookup\nxx\ngood\n",
                 b"vokabo-handover 1\nlookup\nany\n" + b"a" * 100000 + b"\n", b""):
        client = sockets.socket(sockets.AF_UNIX, sockets.SOCK_STREAM)
        client.connect(ctx.socket_path())
        try:
            client.sendall(junk)
        except OSError:
            pass  # dropped while it was still being sent
        client.close()
    wait_for(lambda: app.log().count("dropped a message") >= 4, "a line for each message")
    app.alive()
    check_handed_over(ctx.vokabo("good"), "a well-formed start after them")
    check_equal(app.copy_all(), entry("good", "baik"), "the window after the malformed messages")
    app.close()


@scenario
def simultaneous_starts_make_one_window(ctx):
    ctx.write_both()
    first = ctx.start(args=["good"], log_name="first.log")
    second = ctx.start(args=["cat"], log_name="second.log")

    def one_has_exited():
        done = [p for p in (first, second) if p.process.poll() is not None]
        return done
    done = wait_for(one_has_exited, "one of the two starts to hand over", START_TIMEOUT)
    check_equal(len(done), 1, "starts that exited")
    check_equal(done[0].process.returncode, 0, "the status of the start that handed over")
    running = second if done[0] is first else first
    running.wait_for_main()
    text = wait_for(lambda: (lambda t: t if "good" in t and "cat" in t else None)(
        running.copy_all()), "both lookups in the one window")
    either = (pane(("good", "baik"), ("cat", "kucing")), pane(("cat", "kucing"), ("good", "baik")))
    if text not in either:
        raise E2EFailure("the window after two starts: " + repr(text))
    running.close()


# --- running -----------------------------------------------------------------

def run(name, args):
    folder = tempfile.mkdtemp(prefix=f"vokabo-e2e-{name}-")
    started = time.monotonic()
    ctx = None
    try:
        with XSession() as session:
            ctx = Context(args, session, folder)
            try:
                SCENARIOS[name](ctx)
            finally:
                ctx.stop_all()
    except Exception as error:  # noqa: BLE001 - every failure is reported the same way
        print(f"FAIL {name}: {error}", file=sys.stderr)
        if not isinstance(error, E2EFailure):
            traceback.print_exc()
        if ctx:
            for app in ctx.programs:
                log = app.log().strip()
                if log:
                    print(f"--- program output\n{log}", file=sys.stderr)
        return False
    finally:
        shutil.rmtree(folder, ignore_errors=True)
    print(f"ok   {name} ({time.monotonic() - started:.1f} s)")
    return True


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", help="the build folder with vokabo, vokabo-mkdic and vokabo-lookup")
    parser.add_argument("--cpack", help="the cpack program, for installed_package")
    parser.add_argument("--cpack-config", help="the build's CPackConfig.cmake")
    parser.add_argument("--list", action="store_true", help="print the scenarios' names")
    parser.add_argument("scenarios", nargs="*")
    args = parser.parse_args()
    if args.list:
        print(";".join(SCENARIOS))
        return 0
    unknown = [s for s in args.scenarios if s not in SCENARIOS]
    if unknown or not args.scenarios or not args.build:
        parser.error("give --build and scenarios from: " + ", ".join(SCENARIOS))
    for tool in ("Xvfb", "xdotool", "xclip", "xwd"):
        if shutil.which(tool) is None:
            print(f"e2e: {tool} is missing; run script/bootstrap", file=sys.stderr)
            return 1
    args.build = os.path.abspath(args.build)
    # Stopped from outside (a ctest timeout): clean up as after a failure.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(143))
    results = [run(name, args) for name in args.scenarios]
    return 0 if all(results) else 1


if __name__ == "__main__":
    sys.exit(main())
