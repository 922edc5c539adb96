"""Wine sessions for the end-to-end tests, ./run and the benchmarks.

A Session is a private world for one test: a fresh copy of the prefix template, an Xvfb of its
own on a free display, its own wineserver, and a desktop `wine explorer /desktop=NAME,1024x768`
(where Wine's Program Manager answers DDE) whose one program is the spy (tools/harness/spy). The
spy lives as long as the desktop and answers the harness's requests over its standard streams:
the desktop's windows as JSON, whether Program Manager answers, and the programs it starts there
with their exit codes. The world is ready only when the spy has reported from inside the desktop
and Program Manager has answered; only then does a test start its program.

Everything waits for a state with a time-out, never for a fixed time, and every time-out says
what it last saw. A spy that stops answering is ended by its process id; close() ends exactly
what the session started: its wineserver (`wineserver -k` on its own prefix), any Wine process
of that prefix still left, and its Xvfb, each by its id. After a failure the work directory
keeps the evidence.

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
POLL_INTERVAL = 0.05
SPY_ANSWER_TIMEOUT = 30.0  # one request; the spy itself never waits long on a busy window


class HarnessError(Exception):
    """The session could not be set up or the spy could not answer."""


class WaitTimeout(AssertionError):
    """A state did not come within its time-out; the message says what was awaited and seen."""


def env_path(name):
    value = os.environ.get(name)
    if not value:
        raise HarnessError(f"{name} is not set; run the end-to-end tests through ctest")
    return value


def prefix_from_template(template, dest, who):
    """A new prefix at dest, copied from a template of the caller's own (made once, then kept),
    so that a ctest run remaking the tests' template at the same moment cannot disturb it."""
    if not os.path.isdir(template):
        print(f"{who}: making a Wine prefix template (once)", flush=True)
        subprocess.run([os.path.join(HERE, "make-prefix"), template], check=True)
    subprocess.run([os.path.join(HERE, "fresh-prefix"), template, dest], check=True)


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


class Spy:
    """The spy inside a desktop, started as the desktop's program, and the line to it."""

    MARK = b"@spy "

    def __init__(self, session):
        self.session = session
        self.host_pid = None
        self._next_id = 1
        self._buffer = b""
        self._answers = {}
        self._noise = session._log("spy-noise.log")
        width, height = session.screen
        desktop = f"/desktop={session.desktop},{width}x{height}"
        # Wine's own messages go to a file; the spy's answers come on its standard output.
        log = session._log("desktop.log")
        self.process = subprocess.Popen(
            ["wine", "explorer", desktop, windows_path(session.spy_exe), "serve"],
            env=session.env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log,
            cwd=session.work_dir, start_new_session=True)

    def hello(self, timeout):
        """Waits for the spy's first line, written once it runs inside the desktop."""
        try:
            answer = self._wait_answer(0, timeout)
        except HarnessError as e:
            raise HarnessError(f"the desktop {self.session.desktop!r} did not start its spy: {e}; "
                               f"see {self.session.work_dir}/desktop.log") from None
        self.host_pid = answer.get("pid") or None
        return answer

    def request(self, op, *args, timeout=SPY_ANSWER_TIMEOUT):
        """Sends one request and returns its answer (a dict with "ok")."""
        rid = self._next_id
        self._next_id += 1
        words = [str(rid), op] + [str(a).encode("utf-8").hex() for a in args]
        try:
            self.process.stdin.write((" ".join(words) + "\n").encode("ascii"))
            self.process.stdin.flush()
        except (BrokenPipeError, ValueError) as e:
            raise HarnessError(f"the spy is gone ({e}); see {self.session.work_dir}") from None
        try:
            return self._wait_answer(rid, timeout)
        except HarnessError as e:
            self.session.record_state(f"spy-{op}-hang.txt")
            self.end()
            raise HarnessError(f"the spy did not answer {op!r} within {timeout:.0f} s ({e}); it "
                               f"was ended and the evidence kept in {self.session.work_dir}") from None

    def _wait_answer(self, rid, timeout):
        deadline = time.monotonic() + timeout
        fd = self.process.stdout.fileno()
        while rid not in self._answers:
            left = deadline - time.monotonic()
            if left <= 0:
                raise HarnessError("no answer")
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                continue
            chunk = os.read(fd, 65536)
            if not chunk:
                code = self.process.poll()
                raise HarnessError("its output ended" + (f" (exit code {code})" if code else ""))
            self._buffer += chunk
            while b"\n" in self._buffer:
                line, self._buffer = self._buffer.split(b"\n", 1)
                self._take(line.rstrip(b"\r"))
        return self._answers.pop(rid)

    def _take(self, line):
        if not line.startswith(self.MARK):
            # Something else of Wine's on the same stream: kept, never taken for an answer.
            self._noise.write(line + b"\n")
            return
        head, _, body = line[len(self.MARK):].partition(b" ")
        self._answers[int(head)] = json.loads(body.decode("utf-8", errors="replace"))

    def end(self):
        """Ends the spy by its process id, if it still runs."""
        if self.host_pid:
            try:
                os.kill(self.host_pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.host_pid = None

    def close(self):
        if self.host_pid and self.process.stdin and not self.process.stdin.closed:
            try:
                self.request("quit", timeout=5)
            except HarnessError:
                pass
        for stream in (self.process.stdin, self.process.stdout):
            try:
                stream.close()
            except OSError:
                pass


class Program:
    """A program the spy started in a session."""

    def __init__(self, session, name, spy_id, pid, log):
        self.session = session
        self.name = name
        self.spy_id = spy_id
        self.pid = pid  # Wine's process id
        self.log = log  # host path of the file its standard output and error go to

    def exit_code(self):
        """The exit code once the program has ended, else None."""
        answer = self.session.spy.request("status", self.spy_id)
        if not answer.get("ok"):
            raise HarnessError(f"the spy has no program {self.name}: {answer.get('error')}")
        return None if answer["running"] else answer["exit_code"]

    def running(self):
        return self.exit_code() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """The exit code; a program that does not end in time is ended by its id."""
        try:
            wait_until(lambda: not self.running(), timeout, f"{self.name} to end",
                       self.session.describe_windows)
        except WaitTimeout:
            # What the program was showing while it did not end, before it is ended.
            self.session.windows(accessibility=False)
            self.session.record_state(f"{self.name}-not-ended.txt")
            self.session.screenshot(os.path.join(self.session.work_dir, f"{self.name}-not-ended.png"))
            self.session.spy.request("stop", self.spy_id)
            raise
        return self.exit_code()


class Session:
    """One test's Wine world. Use as a context manager so that close() always runs."""

    def __init__(self, name, work_dir=None, desktop="stardrift", win32_dir=None, prefix=None,
                 display=None, screen=SCREEN, registry=(), dll_overrides="", debug="-all"):
        """A test names only itself, and what its world needs besides the usual: a screen of
        another size, registry values (key, name, REG_ type, data) set in its prefix before
        anything runs there (Wine's LogPixels, say), more WINEDLLOVERRIDES entries
        ("name=n,b;...") or Wine debug channels (WINEDEBUG, "+loaddll" say) for every process
        of the world; a program's channels go to its log. ./run also gives a prefix to keep
        (made when missing, never copied over) and, when the user has one, the display to use
        instead of Xvfb."""
        self.name = name
        self.dll_overrides = dll_overrides
        self.debug = debug
        self.screen = tuple(screen)
        self.registry = list(registry)
        self.work_dir = os.path.abspath(work_dir or os.path.join(env_path("E2E_WORK_DIR"), name))
        self.win32_dir = win32_dir or env_path("STARDRIFT_WIN32_DIR")
        self.desktop = desktop
        self.keep_prefix = prefix is not None
        self.prefix = os.path.abspath(prefix) if prefix else os.path.join(self.work_dir, "prefix")
        self.spy_exe = os.path.join(self.win32_dir, "harness", "spy.exe")
        self.display = display
        self.spy = None
        self._own_display = display is None
        self._xvfb = None
        self._logs = []
        self._programs = 0
        self._last_report = None
        self._failed = False

    # -- life cycle --------------------------------------------------------------------------

    def __enter__(self):
        try:
            self.open()
        except BaseException:
            self._failed = True
            self.keep_evidence()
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
        for key, name, kind, data in self.registry:
            subprocess.run(["wine", "reg", "add", key, "/v", name, "/t", kind, "/d", str(data),
                            "/f"], env=self.env(), check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=DEFAULT_TIMEOUT)
        if self.registry:
            # The world starts with a server of its own, not one that `wine reg` started
            # outside any desktop.
            self._end_server()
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
        log = self._log("xvfb.log")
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
        self.display = ":" + number.decode().strip()

    def env(self):
        env = dict(os.environ)
        env.update({
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win32",
            "WINEDEBUG": self.debug,
            "WINEDLLOVERRIDES": ";".join(filter(None, ("winemenubuilder.exe=d;mscoree=;mshtml=",
                                                       self.dll_overrides))),
        })
        if self.display is not None:
            env["DISPLAY"] = self.display
        return env

    def _log(self, name):
        f = open(os.path.join(self.work_dir, name), "ab")
        self._logs.append(f)
        return f

    def close(self):
        if self.spy is not None:
            self.spy.close()
        if os.path.isdir(self.prefix):
            self._end_server()
        if self.spy is not None:
            self._end(self.spy.process)
            self.spy = None
        if self._xvfb is not None:
            self._end(self._xvfb)
            self._xvfb = None
            if self._own_display:
                self.display = None
        for f in self._logs:
            f.close()
        self._logs = []
        # A prefix copy is some 600 MB: keep it only as evidence of a failure.
        if not self.keep_prefix and not self._failed:
            shutil.rmtree(self.prefix, ignore_errors=True)

    def _end_server(self):
        """Ends the prefix's wineserver and every Wine process of the prefix, by its id."""
        for flag in ("-k", "-w"):
            subprocess.run(["wineserver", flag], env=self.env(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False, timeout=DEFAULT_TIMEOUT)
        # A process that was starting as its server ended can live on without it.
        for pid in session_pids(self.prefix):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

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
        """Starts a Windows program (host path) on the session's desktop; its output goes to a
        log of its own in the work directory."""
        self._programs += 1
        base = os.path.splitext(os.path.basename(program))[0]
        log = os.path.join(self.work_dir, f"{base}-{self._programs}.log")
        answer = self.spy.request("start", windows_path(log), windows_path(program), *args)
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

    def type_text(self, text):
        """Types text on the desktop, as a user would."""
        self._xdotool("mousemove", str(self.screen[0] - 1), str(self.screen[1] - 1),
                      "type", "--delay", "40", text)

    def click(self, x, y):
        """Clicks at screen coordinates (the desktop fills the screen, so they match Wine's)."""
        self._xdotool("mousemove", str(x), str(y), "click", "1")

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
            prefix_pids = session_pids(self.prefix)
            f.write("processes of this session's prefix:\n")
            f.writelines(line + "\n" for line in ps[1:] if int(line.split()[0]) in prefix_pids)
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


def session_pids(prefix):
    """The host's ids of the processes that run with this WINEPREFIX."""
    wanted = b"WINEPREFIX=" + os.fsencode(prefix) + b"\0"
    pids = set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as f:
                if wanted in f.read() + b"\0":
                    pids.add(int(entry))
        except OSError:
            continue
    return pids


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
