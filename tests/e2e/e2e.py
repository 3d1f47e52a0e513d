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

    def start(self, program=None, cwd=None):
        app = Vokabo(self.session, program or self.tool("vokabo"), cwd or self.folder)
        self.programs.append(app)
        return app

    def stop_all(self):
        for app in self.programs:
            app.kill()


class Vokabo:
    """One running window program."""

    def __init__(self, session, program, cwd):
        self.session = session
        self.cwd = cwd
        self.process = session.launch([program], cwd)
        self.window = None

    def log(self):
        try:
            with open(os.path.join(self.cwd, "program.log"), errors="replace") as f:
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

    def wait_for_main(self):
        """The main window, shown with no error box."""
        def ready():
            self.alive()
            if self.boxes():
                raise E2EFailure("an unexpected Data File Error box showed")
            return self.main_windows()
        windows = wait_for(ready, "the main window", START_TIMEOUT)
        check_equal(len(windows), 1, "main windows showing")
        self.window = windows[0]
        check_equal(self.session.geometry(self.window)[2:], (453, 361), "window size")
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
    data_dir = installed(fields["Path"])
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
    # The default data has "good morning" too, shown above its words.
    if not english.startswith("good morning\n") or "\n\ngood\n" not in english \
            or "\n\nmorning\n" not in english:
        raise E2EFailure("installed vokabo-lookup good morning:\n" + english)
    indonesian = subprocess.run([lookup, "--id", "--dir", data_dir, "pagi"], capture_output=True,
                                timeout=STEP_TIMEOUT, check=True).stdout.decode()
    if not indonesian.startswith("pagi\n") or "morning" not in indonesian:
        raise E2EFailure("installed vokabo-lookup --id pagi:\n" + indonesian)

    # The installed window, started as the menu starts it: in the entry's Path.
    app = ctx.start(program, data_dir)
    app.wait_for_main()
    app.search("good morning")
    check_equal(app.copy_all(), english, "the installed window against the installed lookup")
    app.close()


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
