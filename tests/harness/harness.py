"""Wine sessions for the end-to-end tests, ./run and the benchmarks.

A Session is a private world for one test: a Wine world of its own (wine_world.py: a fresh copy
of the prefix template and its own wineserver), an Xvfb of its own on a free display, and a
desktop `wine explorer /desktop=NAME,1024x768` (where Wine's Program Manager answers DDE) whose
one program is the spy (spy_client.py). The world is ready only when the spy has reported from
inside the desktop and Program Manager has answered; only then does a test start its program.
This module is what a test holds: the session's life cycle, looking at the desktop, acting on it
with X input, and the evidence.

Everything waits for a state with a time-out, never for a fixed time (waiting.py), and every
time-out says what it last saw. close() ends exactly what the session started: the spy, its
Wine world (the wineserver and any Wine process of the prefix, by id) and its Xvfb, by its id.
After a failure the work directory keeps the evidence.

Paths come from the environment that ctest sets (see tests/e2e/CMakeLists.txt):
STARDRIFT_PREFIX_TEMPLATE, STARDRIFT_WIN32_DIR and E2E_WORK_DIR.
"""

import json
import ntpath
import os
import re
import select
import shutil
import subprocess
import time

from spy_client import Program, Spy  # noqa: F401 (Program: what Session.start returns)
from waiting import WaitTimeout, wait_until  # noqa: F401 (WaitTimeout: for the tests)
from wine_world import (DEFAULT_TIMEOUT, HERE, Closing, HarnessError, WineWorld,  # noqa: F401
                        env_path, make_template, prefix_pids, windows_path)

SCREEN = (1024, 768)
# Points of a top-level window's frame, in from its top-right corner, for Wine's frames at
# 96 dpi: a spot on the caption bar clear of its buttons, and the middle of the close box.
CAPTION_FROM_TOP_RIGHT = (40, 10)
CLOSE_BOX_FROM_TOP_RIGHT = (13, 11)


class Session(Closing):
    """One test's Wine world. Use as a context manager so that close() always runs."""

    def __init__(self, name, work_dir=None, desktop="stardrift", win32_dir=None, prefix=None,
                 template=None, display=None, screen=SCREEN, registry=(), dll_overrides="",
                 debug="-all"):
        """A test names only itself, and what its world needs besides the usual: a screen of
        another size, registry values (key, name, REG_ type, data) set in its prefix before
        anything runs there (Wine's LogPixels, say), more WINEDLLOVERRIDES entries
        ("name=n,b;...") or Wine debug channels (WINEDEBUG, "+loaddll" say) for every process
        of the world; a program's channels go to its log. ./run also gives a prefix to keep
        (made when missing, never copied over) and, when the user has one, the display to use
        instead of Xvfb; a bench gives the template of its own to copy (make_template)."""
        self.name = name
        self.screen = tuple(screen)
        self.work_dir = os.path.abspath(work_dir or os.path.join(env_path("E2E_WORK_DIR"), name))
        self.win32_dir = win32_dir or env_path("STARDRIFT_WIN32_DIR")
        self.desktop = desktop
        self.world = WineWorld(prefix or os.path.join(self.work_dir, "prefix"), template=template,
                               keep=prefix is not None, registry=registry,
                               dll_overrides=dll_overrides, debug=debug)
        self.spy_exe = os.path.join(self.win32_dir, "harness", "spy.exe")
        self.world.display = display
        self.spy = None
        self._own_display = display is None
        self._xvfb = None
        self._logs = []
        self._programs = 0
        self._last_report = None

    @property
    def prefix(self):
        return self.world.prefix

    @property
    def debug(self):
        return self.world.debug

    @property
    def display(self):
        return self.world.display

    def env(self):
        return self.world.env()

    # -- life cycle --------------------------------------------------------------------------

    def on_failure(self):
        self.keep_evidence()

    def open(self):
        if not os.path.exists(self.spy_exe):
            raise HarnessError(f"{self.spy_exe} is missing: build the win32 preset first")
        shutil.rmtree(self.work_dir, ignore_errors=True)
        os.makedirs(self.work_dir)
        if not self.world.keep_prefix and self.world.template is None:
            self.world.template = env_path("STARDRIFT_PREFIX_TEMPLATE")
        # Registry values are set outside any desktop; the desktop starts a server of its own.
        self.world.open()
        if self._own_display:
            self._start_xvfb()
        self._open_desktop()

    def _open_desktop(self):
        """The desktop with the spy inside, ready once Program Manager answers there."""
        self.spy = Spy(self)
        self.spy.hello(DEFAULT_TIMEOUT)
        # Wine draws the session's windows inside the desktop's own X window. Were the desktop
        # managed from the X root instead, they would have no frames, lose keys and stall 2 s
        # on every hide, waiting for a window manager that never comes.
        self.wait_mapped(f"{self.desktop} - Wine desktop")
        last = {}

        def answered():
            last.update(self.spy.request("progman"))
            return last.get("answered")
        wait_until(answered, DEFAULT_TIMEOUT,
                   f"Program Manager to answer DDE on the desktop {self.desktop!r}",
                   lambda: last.get("error", "no answer yet"))

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        log = self.log_file("xvfb.log")
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0",
             f"{self.screen[0]}x{self.screen[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            stdout=log, stderr=log, pass_fds=(write_end,), start_new_session=True)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(left, 0))
                if not ready:
                    raise HarnessError("Xvfb did not report its display within 30 s")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise HarnessError(f"Xvfb ended at start; see {self.work_dir}/xvfb.log")
                number += chunk
        finally:
            os.close(read_end)
        self.world.display = ":" + number.decode().strip()

    def log_file(self, name):
        """A log of the work directory, open for appending until the session closes."""
        f = open(os.path.join(self.work_dir, name), "ab")
        self._logs.append(f)
        return f

    def close(self):
        if self.spy is not None:
            self.spy.close()
        if os.path.isdir(self.prefix):
            self.world.end_server()
        if self.spy is not None:
            self._end(self.spy.process)
            self.spy = None
        if self._xvfb is not None:
            self._end(self._xvfb)
            self._xvfb = None
            if self._own_display:
                self.world.display = None
        for f in self._logs:
            f.close()
        self._logs = []
        self.world.failed = self.failed
        self.world.discard()

    @staticmethod
    def _end(proc):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()

    # -- programs ----------------------------------------------------------------------------

    def start(self, program, *args):
        """Starts a Windows program (a host path, or a Windows path with its drive such as
        C:\\DRIFT3D\\UNINSTAL.EXE, which the program then sees as its own name) on the session's
        desktop; its output goes to a log of its own in the work directory."""
        self._programs += 1
        windows = re.match(r"[A-Za-z]:\\", program) is not None
        base = os.path.splitext(ntpath.basename(program) if windows else os.path.basename(program))[0]
        log = os.path.join(self.work_dir, f"{base}-{self._programs}.log")
        answer = self.spy.request("start", windows_path(log),
                                  program if windows else windows_path(program), *args)
        if not answer.get("ok"):
            raise HarnessError(f"{base} could not be started: {answer.get('error')} "
                               f"(Windows error {answer.get('code')})")
        return Program(self, base, answer["id"], answer["pid"], log)

    def debug_messages(self, program):
        """Wine's debug messages so far of one program of this world, as lines; the world's
        debug channels must include +pid, which starts each line with the process id."""
        if "+pid" not in self.debug.split(","):
            raise HarnessError("debug_messages needs a session with debug='+pid,...'")
        prefix = f"{program.pid:04x}:"
        with open(os.path.join(self.work_dir, "desktop.log"), encoding="utf-8",
                  errors="replace") as f:
            return [line.rstrip("\n") for line in f if line.startswith(prefix)]

    # -- looking -----------------------------------------------------------------------------

    def windows(self, hidden=False, accessibility=True):
        """The spy's report of the desktop: {"foreground", "active", "focus", "windows"}."""
        args = (["all"] if hidden else []) + ([] if accessibility else ["noacc"])
        answer = self.spy.request("windows", *args)
        if not answer.get("ok"):
            raise HarnessError(f"the spy could not report the windows: {answer.get('error')}")
        self._last_report = answer["report"]
        return self._last_report

    def describe_windows(self):
        report = self._last_report
        if report is None:
            return "no report yet"
        parts = []
        for w in report["windows"]:
            flags = [k for k in ("active", "topmost", "enabled", "busy") if w.get(k)]
            parts.append(f"{w['caption']!r} ({w['class']}, {', '.join(flags) or 'plain'})")
        return "; ".join(parts) or "no windows"

    def wait_window(self, caption=None, cls=None, timeout=DEFAULT_TIMEOUT, active=False,
                    accessibility=True, focus=None):
        """Waits for a visible top-level window with this caption and/or window class (and
        active, if asked; active with the keyboard focus on the child of text `focus`, if that
        is given) and returns its entry of the report. Keys go where the focus is: wait for
        it before pressing any."""
        active = active or focus is not None

        def wanted(w):
            if not matches(w, caption, cls) or (active and not w["active"]):
                return False
            focused = focused_child(w)
            return focus is None or (focused is not None and focused["text"] == focus)

        def probe():
            # Polls skip the screen-reader tree, which costs a round trip per element; the
            # window found is then read once with it.
            for w in self.windows(accessibility=False)["windows"]:
                if wanted(w):
                    # The system's dialogs and message boxes are read from their child windows:
                    # their trees are the system's proxies, which wait on the window's thread
                    # without a time-out.
                    if not accessibility or w["class"] == "#32770":
                        return w
                    for full in self.windows()["windows"]:
                        # A tree the spy gave up on is read again on the next poll.
                        if (full["hwnd"] == w["hwnd"] and wanted(full)
                                and not full.get("accessible", {}).get("timed_out")):
                            return full
            return None
        what = f"{'an active' if active else 'a'} window {describe(caption, cls)}"
        if focus is not None:
            what += f" with the focus on {focus!r}"
        return wait_until(probe, timeout, what, self.describe_windows)

    def wait_gone(self, caption=None, cls=None, timeout=DEFAULT_TIMEOUT):
        """Waits until no visible top-level window has this caption and/or class."""
        def probe():
            report = self.windows(accessibility=False)
            return all(not matches(w, caption, cls) for w in report["windows"])
        wait_until(probe, timeout, f"window {describe(caption, cls)} to close",
                   self.describe_windows)

    def wait_shell_idle(self, timeout=DEFAULT_TIMEOUT):
        """Waits until Program Manager's group windows have come: every process of the shell
        but the desktop's own has its window up and waits for input, or is gone. They come a
        moment after the group commands, one or two per installation, and each takes the
        activation when it shows."""
        last = {}

        def settled():
            last.update(self.spy.request("shell"))
            return all(p["idle"] and p["windows"] for p in last["processes"])

        def state(p):
            return (f"process {p['pid']} {'waits for input' if p['idle'] else 'starting'} with "
                    f"{p['windows']} window(s)")
        wait_until(settled, timeout, "Program Manager's group windows to come",
                   lambda: ", ".join(state(p) for p in last.get("processes", [])) or "none")

    def shell_processes(self):
        """The shell's processes other than the desktop's own (Program Manager's group windows),
        as the spy reports them: [{"pid", "idle", "windows"}]."""
        return self.spy.request("shell")["processes"]

    def read_link(self, path):
        """A link file (host path) read through the shell's link interface inside the session:
        {"target", "item_target", "arguments", "directory", "description"}. Wine keeps the
        target's path in the code page and its item list in UTF-16: "item_target" is the path
        of the item list, which holds a name outside the code page."""
        answer = self.spy.request("link", windows_path(path))
        if not answer.get("ok"):
            raise HarnessError(f"{path} cannot be read as a link: {answer.get('error')}")
        return {k: answer[k]
                for k in ("target", "item_target", "arguments", "directory", "description")}

    def wait_mapped(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits for the X window of a Wine window with this title to be mapped: for states that
        last only a moment, such as the backdrop alone before the first page."""
        def probe():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name",
                                  f"^{ere_literal(title)}$"],
                                 env=self.env(), capture_output=True, text=True, check=False)
            return out.stdout.strip() != ""

        def mapped_titles():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                 env=self.env(), capture_output=True, text=True, check=False)
            names = [subprocess.run(["xdotool", "getwindowname", w], env=self.env(),
                                    capture_output=True, text=True, check=False).stdout.strip()
                     for w in out.stdout.split()]
            return "mapped X windows " + (", ".join(repr(n) for n in names) or "none")
        wait_until(probe, timeout, f"a mapped X window {title!r}", mapped_titles)

    # -- acting ------------------------------------------------------------------------------

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env(), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

    def key(self, *keys):
        """Presses keys in xdotool's names ("alt+n", "Escape", "Tab") on the desktop."""
        # Without a window manager the keyboard follows the pointer: keep it on the desktop.
        self._xdotool("mousemove", str(self.screen[0] - 1), str(self.screen[1] - 1),
                      "key", "--delay", "50", *keys)

    def key_down(self, *keys):
        """Presses keys and keeps them down (the X server repeats them as a held key would be)
        until key_up."""
        self._xdotool("mousemove", str(self.screen[0] - 1), str(self.screen[1] - 1),
                      "keydown", *keys)

    def key_up(self, *keys):
        self._xdotool("mousemove", str(self.screen[0] - 1), str(self.screen[1] - 1),
                      "keyup", *keys)

    def type_text(self, text):
        """Types text on the desktop, as a user would."""
        self._xdotool("mousemove", str(self.screen[0] - 1), str(self.screen[1] - 1),
                      "type", "--delay", "40", text)

    def click(self, x, y):
        """Clicks at screen coordinates (the desktop fills the screen, so they match Wine's)."""
        self._xdotool("mousemove", str(x), str(y), "click", "1")

    def click_caption(self, window):
        """Clicks a window's caption bar, as a person brings a window back to the front."""
        self._click_from_top_right(window, CAPTION_FROM_TOP_RIGHT)

    def click_close_box(self, window):
        """Clicks the close box in the window's caption."""
        self._click_from_top_right(window, CLOSE_BOX_FROM_TOP_RIGHT)

    def _click_from_top_right(self, window, offset):
        _, top, right, _ = window["rect"]
        self.click(right - offset[0], top + offset[1])

    def click_child(self, window, text):
        """Clicks the middle of the child window of `window` that has this text."""
        left, top, right, bottom = child(window, text)["rect"]
        self.click((left + right) // 2, (top + bottom) // 2)

    def screenshot(self, path):
        """Saves the whole screen as a PNG and returns its path."""
        os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
        subprocess.run(["import", "-display", self.display, "-window", "root", path],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=60)
        return path

    def screenshot_painted(self, path, box, more_than, timeout=DEFAULT_TIMEOUT):
        """Screenshots until the box (left, top, width, height) shows more than that many
        colours: a window is shown a moment before it is painted."""
        box = tuple(box)
        seen = []

        def painted():
            seen.append(colours_in(self.screenshot(path), box))
            return seen[-1] > more_than
        wait_until(painted, timeout, f"the screen painted in {box}",
                   lambda: f"{seen[-1] if seen else 'no'} colours there")
        return path

    # -- evidence ----------------------------------------------------------------------------

    def record_state(self, name):
        """Writes the session's processes and the X window tree into the work directory."""
        with open(os.path.join(self.work_dir, name), "w", encoding="utf-8") as f:
            ps = subprocess.run(["ps", "-eo", "pid,ppid,stat,etime,args"], capture_output=True,
                                text=True, check=False).stdout.splitlines()
            pids = prefix_pids(self.prefix)
            f.write("processes of this session's prefix:\n")
            f.writelines(line + "\n" for line in ps[1:] if int(line.split()[0]) in pids)
            if self.display is not None:
                tree = subprocess.run(["xwininfo", "-root", "-tree"], env=self.env(),
                                      capture_output=True, text=True, check=False, timeout=30)
                f.write("\nX windows:\n" + tree.stdout)
            if self._last_report is not None:
                f.write("\nlast spy report:\n" + json.dumps(self._last_report, indent=1))

    def keep_evidence(self):
        """After a failure: a screenshot, the processes, the X windows and the last report stay
        in the work directory."""
        try:
            self.record_state("failure.txt")
            if self.display is not None:
                self.screenshot(os.path.join(self.work_dir, "failure.png"))
        except (subprocess.SubprocessError, OSError):
            pass
        print(f"e2e evidence kept in {self.work_dir}", flush=True)



# -- reading reports ---------------------------------------------------------------------------

def matches(window, caption=None, cls=None):
    return ((caption is None or window["caption"] == caption)
            and (cls is None or window["class"] == cls))


def describe(caption=None, cls=None):
    parts = ([repr(caption)] if caption is not None else []) + ([f"of class {cls}"] if cls else [])
    return " ".join(parts) or "of any kind"


def child(window, text, cls=None):
    """The child window with this text (and class, if given), or an AssertionError."""
    for c in window["children"]:
        if c["text"] == text and (cls is None or c["class"].lower() == cls.lower()):
            return c
    texts = [c["text"] for c in window["children"]]
    raise AssertionError(f"window {window['caption']!r} has no child {text!r}; it has {texts}")


def ere_literal(text):
    """A POSIX extended regular expression (as xdotool's --name takes) matching text as it is."""
    return "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in text)


def focused_child(window):
    """The child of `window` that has the keyboard focus, or None."""
    for c in window["children"]:
        if c["focus"]:
            return c
    return None


def accessible_names(window):
    """Every name a screen reader finds under the window's client object, depth first."""
    names = []

    def walk(node):
        for c in node.get("children", []):
            if c.get("name"):
                names.append(c["name"])
            walk(c)

    walk(window.get("accessible", {}))
    return names


def colours_in(path, box):
    """The number of distinct colours in a box (left, top, width, height) of a screenshot."""
    left, top, width, height = box
    out = subprocess.run(["convert", path, "-crop", f"{width}x{height}+{left}+{top}", "+repage",
                          "-format", "%k", "info:"], check=True, capture_output=True, text=True,
                         timeout=60)
    return int(out.stdout.strip())
