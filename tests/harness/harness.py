"""Wine sessions for the end-to-end tests, ./run and the benchmarks.

A Session is a private world for one test, made of parts with one job each:
- the Wine world (wine_world.py: a fresh copy of the prefix template and its own wineserver);
- the X server (x_server.py: an Xvfb of its own on a free display);
- the desktop (desktop.py: `wine explorer /desktop=NAME,1024x768`, where Wine's Program Manager
  answers DDE, whose one program is the spy of spy_client.py; it starts the test's programs);
- looking (desktop_view.py: the spy's reports and the waits for windows);
- input (x_input.py: keys and clicks through X; each key waits until it reaches the active
  window, view.wait_keys_reach);
- evidence (evidence.py: screenshots, and what a failure leaves in the work directory).
The world is ready only when the spy has reported from inside the desktop and Program Manager
has answered; only then does a test start its program. The session opens and closes the parts
in order, and its methods are theirs, so a test holds the session alone.

Everything waits for a state with a time-out, never for a fixed time (waiting.py), and every
time-out says what it last saw. close() ends exactly what the session started: the spy, its
Wine world (the wineserver and any Wine process of the prefix, by id) and its Xvfb, by its id.
After a failure the work directory keeps the evidence.

Paths come from the environment that ctest sets (see tests/e2e/CMakeLists.txt):
STARDRIFT_PREFIX_TEMPLATE, STARDRIFT_WIN32_DIR and E2E_WORK_DIR.
"""

import functools
import os
import shutil

from desktop import Desktop
from desktop_view import DesktopView, ere_literal  # noqa: F401
from evidence import Evidence, colours_in  # noqa: F401
from reports import accessible_names, child, describe, focused_child, matches  # noqa: F401
from spy_client import Program, Spy  # noqa: F401 (Program: what Session.start returns)
from waiting import WaitTimeout, wait_until  # noqa: F401 (WaitTimeout: for the tests)
from wine_world import (DEFAULT_TIMEOUT, HERE, Closing, HarnessError, WineWorld,  # noqa: F401
                        env_path, make_template, prefix_pids, windows_path)
from x_input import CAPTION_FROM_TOP_RIGHT, CLOSE_BOX_FROM_TOP_RIGHT, XInput  # noqa: F401
from x_server import XServer

SCREEN = (1024, 768)


def _to(part, method):
    """A Session method that is the method of one of its parts."""
    @functools.wraps(method)
    def forward(self, *args, **kwargs):
        return method(getattr(self, part), *args, **kwargs)
    return forward


class Session(Closing):
    """One test's Wine world. Use as a context manager so that close() always runs."""

    def __init__(self, name, work_dir=None, desktop="stardrift", win32_dir=None, prefix=None,
                 template=None, display=None, screen=SCREEN, registry=(), dll_overrides="",
                 debug="-all", xvfb_display=None):
        """A test names only itself, and what its world needs besides the usual: a screen of
        another size, registry values (key, name, REG_ type, data) set in its prefix before
        anything runs there (Wine's LogPixels, say), more WINEDLLOVERRIDES entries
        ("name=n,b;...") or Wine debug channels (WINEDEBUG, "+loaddll" say) for every process
        of the world; a program's channels go to its log. ./run also gives a prefix to keep
        (made when missing, never copied over) and, when the user has one, the display to use
        instead of Xvfb; a bench gives the template of its own to copy (make_template) and, when
        its caller asks, the number of the display its Xvfb takes (a free one otherwise)."""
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
        self._own_display = display is None
        self._xvfb_display = xvfb_display
        self.x_server = None
        self.wine_desktop = Desktop(self)
        self.view = DesktopView(self.wine_desktop, self.world.env)
        self.input = XInput(self.world.env, self.screen,
                            before_keys=lambda: self.view.wait_keys_reach(x_focus=display is None))
        self.evidence = Evidence(self.work_dir, self.world, self.view)
        self._logs = []

    @property
    def prefix(self):
        return self.world.prefix

    @property
    def debug(self):
        return self.world.debug

    @property
    def display(self):
        return self.world.display

    @property
    def spy(self):
        return self.wine_desktop.spy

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
            self.x_server = XServer(self.screen, self.log_file("xvfb.log"), self.work_dir,
                                    self._xvfb_display)
            self.world.display = self.x_server.start()
        self.wine_desktop.open(self.view)

    def log_file(self, name):
        """A log of the work directory, open for appending until the session closes."""
        f = open(os.path.join(self.work_dir, name), "ab")
        self._logs.append(f)
        return f

    def close(self):
        self.wine_desktop.quit()
        if os.path.isdir(self.prefix):
            self.world.end_server()
        self.wine_desktop.end()
        if self.x_server is not None:
            self.x_server.close()
            self.x_server = None
            self.world.display = None
        for f in self._logs:
            f.close()
        self._logs = []
        self.world.failed = self.failed
        self.world.discard()

    # -- the parts' methods ------------------------------------------------------------------

    start = _to("wine_desktop", Desktop.start)
    debug_messages = _to("wine_desktop", Desktop.debug_messages)

    windows = _to("view", DesktopView.windows)
    describe_windows = _to("view", DesktopView.describe_windows)
    wait_window = _to("view", DesktopView.wait_window)
    wait_gone = _to("view", DesktopView.wait_gone)
    wait_shell_idle = _to("view", DesktopView.wait_shell_idle)
    shell_processes = _to("view", DesktopView.shell_processes)
    read_link = _to("view", DesktopView.read_link)
    wait_mapped = _to("view", DesktopView.wait_mapped)
    wait_keys_reach = _to("view", DesktopView.wait_keys_reach)

    key = _to("input", XInput.key)
    key_down = _to("input", XInput.key_down)
    key_up = _to("input", XInput.key_up)
    type_text = _to("input", XInput.type_text)
    click = _to("input", XInput.click)
    click_caption = _to("input", XInput.click_caption)
    click_close_box = _to("input", XInput.click_close_box)
    click_child = _to("input", XInput.click_child)

    screenshot = _to("evidence", Evidence.screenshot)
    screenshot_painted = _to("evidence", Evidence.screenshot_painted)
    record_state = _to("evidence", Evidence.record_state)
    keep_evidence = _to("evidence", Evidence.keep_evidence)
