"""Wine sessions for the end-to-end tests.

A Session is a private world for one test: a fresh copy of the prefix template, an Xvfb of its
own on a free display, and the programs it starts inside `wine explorer /desktop=NAME,1024x768`,
so that Wine's Program Manager DDE server answers. The spy (tools/harness/spy) reports the desktop's
windows as JSON; xdotool gives keys and clicks; ImageMagick takes screenshots. Everything waits
for a state with a time-out, never for a fixed time, and close() ends exactly what the session
started: its wineserver (`wineserver -k` on its own prefix) and its Xvfb, by PID.

Paths come from the environment that ctest sets (see tests/e2e/CMakeLists.txt):
STARDRIFT_PREFIX_TEMPLATE, STARDRIFT_WIN32_DIR and E2E_WORK_DIR.
"""

import json
import os
import select
import shutil
import signal
import subprocess
import time

HERE = os.path.dirname(os.path.abspath(__file__))
SCREEN = (1024, 768)
DEFAULT_TIMEOUT = 60.0  # generous for a loaded two-core machine; waits end as soon as the state comes
POLL_INTERVAL = 0.1


class HarnessError(Exception):
    """The session could not be set up or the spy could not answer."""


class WaitTimeout(AssertionError):
    """A state did not come within its time-out; the message says what was awaited and seen."""


def env_path(name):
    value = os.environ.get(name)
    if not value:
        raise HarnessError(f"{name} is not set; run the end-to-end tests through ctest")
    return value


def windows_path(path):
    """The path Wine's programs see for a host path (drive Z: is the host's root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def wait_until(probe, timeout=DEFAULT_TIMEOUT, what="the expected state", describe=None):
    """Calls probe() until it returns something truthy and returns that.

    On time-out the error names what was awaited and, through describe(), what was seen last.
    """
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() >= deadline:
            seen = f"; last seen: {describe()}" if describe else ""
            raise WaitTimeout(f"timed out after {timeout:.0f} s waiting for {what}{seen}")
        time.sleep(POLL_INTERVAL)


class Program:
    """A program started in a session; its exit code arrives in a file the spy writes."""

    def __init__(self, session, name, exit_file, process):
        self.session = session
        self.name = name
        self.exit_file = exit_file
        self.process = process  # the host's `wine` process that runs the spy for it

    def exit_code(self):
        """The exit code once the program has ended, else None."""
        try:
            with open(self.exit_file, encoding="ascii") as f:
                text = f.read().split()
        except FileNotFoundError:
            return None
        if len(text) > 1 and text[1] == "start-failed":
            raise HarnessError(f"{self.name} could not be started (Windows error {text[0]})")
        return int(text[0])

    def running(self):
        return self.exit_code() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        # The spy writes the code before it ends; a spy gone without it (its desktop was closed,
        # Wine was killed) would otherwise be waited for in vain.
        wait_until(lambda: not self.running() or self.process.poll() is not None, timeout,
                   f"{self.name} to end", self.session.describe_windows)
        code = self.exit_code()
        if code is None:
            raise HarnessError(f"{self.name} ended without an exit code: Wine's session went away")
        return code


class Session:
    """One test's Wine world. Use as a context manager so that close() always runs."""

    def __init__(self, name, work_dir=None, desktop="stardrift", win32_dir=None, prefix=None,
                 display=None):
        """A test names only itself. ./run also gives a prefix to keep (made when missing,
        never copied over) and, when the user has one, the display to use instead of Xvfb."""
        self.name = name
        self.work_dir = os.path.abspath(work_dir or os.path.join(env_path("E2E_WORK_DIR"), name))
        self.win32_dir = win32_dir or env_path("STARDRIFT_WIN32_DIR")
        self.desktop = desktop
        self.keep_prefix = prefix is not None
        self.prefix = os.path.abspath(prefix) if prefix else os.path.join(self.work_dir, "prefix")
        self.spy_exe = os.path.join(self.win32_dir, "harness", "spy.exe")
        self.display = display
        self._own_display = display is None
        self._xvfb = None
        self._started = []
        self._logs = []
        self._programs = 0
        self._last_report = None
        self._failed = False

    # -- life cycle --------------------------------------------------------------------------

    def __enter__(self):
        try:
            self.open()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None:
            self._failed = True
            self.keep_evidence()
        self.close()
        return False

    def open(self):
        if not os.path.exists(self.spy_exe):
            raise HarnessError(f"{self.spy_exe} is missing: build the win32 preset first")
        shutil.rmtree(self.work_dir, ignore_errors=True)
        os.makedirs(self.work_dir)
        if not self.keep_prefix:
            template = env_path("STARDRIFT_PREFIX_TEMPLATE")
            subprocess.run([os.path.join(HERE, "fresh-prefix"), template, self.prefix], check=True)
        elif not os.path.isdir(self.prefix):
            subprocess.run([os.path.join(HERE, "make-prefix"), self.prefix], check=True)
        if self._own_display:
            self._start_xvfb()

    def _start_xvfb(self):
        read_end, write_end = os.pipe()
        log = self._log("xvfb.log")
        self._xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{SCREEN[0]}x{SCREEN[1]}x24",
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
        self.display = ":" + number.decode().strip()

    def env(self):
        env = dict(os.environ)
        env.update({
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win32",
            "WINEDEBUG": "-all",
            "WINEDLLOVERRIDES": "winemenubuilder.exe=d;mscoree=;mshtml=",
        })
        if self.display is not None:
            env["DISPLAY"] = self.display
        return env

    def _log(self, name):
        f = open(os.path.join(self.work_dir, name), "ab")
        self._logs.append(f)
        return f

    def close(self):
        if os.path.isdir(self.prefix):
            subprocess.run(["wineserver", "-k"], env=self.env(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False)
        for proc in self._started:
            self._end(proc)
        self._started = []
        if self._xvfb is not None:
            self._end(self._xvfb)
            self._xvfb = None
            self.display = None
        for f in self._logs:
            f.close()
        self._logs = []
        # A prefix copy is some 600 MB: keep it only as evidence of a failure.
        if not self.keep_prefix and not self._failed:
            shutil.rmtree(self.prefix, ignore_errors=True)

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
        """Starts a Windows program (host path) on the session's desktop.

        The first program opens the desktop: `wine explorer /desktop=NAME,1024x768` runs the spy,
        which starts the program and records its exit code. Later ones join that desktop.
        """
        self._programs += 1
        base = os.path.splitext(os.path.basename(program))[0]
        tag = f"{base}-{self._programs}"
        exit_file = os.path.join(self.work_dir, f"{tag}.exit")
        spy_args = [windows_path(self.spy_exe), "--desktop", self.desktop, "run",
                    windows_path(exit_file), windows_path(program), *args]
        if self._programs == 1:
            command = ["wine", "explorer", f"/desktop={self.desktop},{SCREEN[0]}x{SCREEN[1]}",
                       *spy_args]
        else:
            command = ["wine", *spy_args]
        # Wine's output goes to files: explorer windows inherit it and would keep a pipe open.
        log = self._log(f"{tag}.log")
        proc = subprocess.Popen(command, env=self.env(), stdin=subprocess.DEVNULL, stdout=log,
                                stderr=log, cwd=self.work_dir, start_new_session=True)
        self._started.append(proc)
        return Program(self, base, exit_file, proc)

    # -- looking -----------------------------------------------------------------------------

    def windows(self, hidden=False, accessibility=True):
        """The spy's report of the desktop: {"foreground", "active", "focus", "windows"}.

        Before the desktop exists or after it has gone, the report has no windows.
        """
        command = ["wine", self.spy_exe, "--desktop", self.desktop, "windows"]
        if hidden:
            command.append("--all")
        if not accessibility:
            command.append("--no-accessibility")
        out_path = os.path.join(self.work_dir, "spy.json")
        with open(out_path, "wb") as out, open(os.path.join(self.work_dir, "spy.err"), "ab") as err:
            try:
                rc = subprocess.run(command, env=self.env(), stdin=subprocess.DEVNULL, stdout=out,
                                    stderr=err, timeout=60, check=False).returncode
            except subprocess.TimeoutExpired as e:
                raise HarnessError("the spy did not answer within 60 s") from e
        if rc == 3:  # the desktop does not exist (yet, or any more)
            report = {"foreground": None, "active": None, "focus": None, "windows": []}
        elif rc != 0:
            raise HarnessError(f"the spy failed with exit code {rc}; see {self.work_dir}/spy.err")
        else:
            with open(out_path, "rb") as f:
                report = json.loads(f.read().decode("utf-8"))
        self._last_report = report
        return report

    def describe_windows(self):
        report = self._last_report
        if report is None:
            return "no report yet"
        parts = []
        for w in report["windows"]:
            flags = [k for k in ("active", "topmost", "enabled") if w.get(k)]
            parts.append(f"{w['caption']!r} ({w['class']}, {', '.join(flags) or 'plain'})")
        return "; ".join(parts) or "no windows"

    def wait_window(self, caption=None, cls=None, timeout=DEFAULT_TIMEOUT, active=False,
                    accessibility=True):
        """Waits for a visible top-level window with this caption and/or window class (and
        active, if asked) and returns its entry of the report."""
        def probe():
            for w in self.windows(accessibility=accessibility)["windows"]:
                if matches(w, caption, cls) and (w["active"] or not active):
                    return w
            return None
        what = f"{'an active' if active else 'a'} window {describe(caption, cls)}"
        return wait_until(probe, timeout, what, self.describe_windows)

    def wait_gone(self, caption=None, cls=None, timeout=DEFAULT_TIMEOUT):
        """Waits until no visible top-level window has this caption and/or class."""
        def probe():
            report = self.windows(accessibility=False)
            return all(not matches(w, caption, cls) for w in report["windows"])
        wait_until(probe, timeout, f"window {describe(caption, cls)} to close",
                   self.describe_windows)

    def wait_mapped(self, title, timeout=DEFAULT_TIMEOUT):
        """Waits for the X window of a Wine window with this title to be mapped.

        Much quicker than the spy (no Wine process per look), for states that last only a
        moment, such as the backdrop alone before the first page."""
        def probe():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                                 env=self.env(), capture_output=True, text=True, check=False)
            return out.stdout.strip() != ""
        wait_until(probe, timeout, f"a mapped X window {title!r}")

    # -- acting ------------------------------------------------------------------------------

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env(), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

    def key(self, *keys):
        """Presses keys in xdotool's names ("alt+n", "Escape", "Tab") on the desktop."""
        # Without a window manager the keyboard follows the pointer: keep it on the desktop.
        self._xdotool("mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))
        self._xdotool("key", "--delay", "50", *keys)

    def click(self, x, y):
        """Clicks at screen coordinates (the desktop fills the screen, so they match Wine's)."""
        self._xdotool("mousemove", str(x), str(y), "click", "1")

    def click_child(self, window, text):
        """Clicks the middle of the child window of `window` that has this text."""
        for child in window["children"]:
            if child["text"] == text:
                left, top, right, bottom = child["rect"]
                self.click((left + right) // 2, (top + bottom) // 2)
                return
        raise AssertionError(f"window {window['caption']!r} has no child {text!r}")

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
        wait_until(lambda: colours_in(self.screenshot(path), box) > more_than, timeout,
                   f"the screen painted in {box}")
        return path

    def keep_evidence(self):
        """After a failure: a screenshot and the last report stay in the work directory."""
        try:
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


def focused_child(report, window):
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

