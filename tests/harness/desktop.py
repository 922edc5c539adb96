"""A session's desktop: `wine explorer /desktop=NAME,WxH` whose one program is the spy, ready
once the spy has reported from inside it and Program Manager answers there; the programs a test
runs start on it."""

import ntpath
import os
import re

from spy_client import Program, Spy
from waiting import wait_until
from wine_world import DEFAULT_TIMEOUT, HarnessError, end_process, windows_path


class Desktop:
    """The desktop of a session (the spy takes its name, screen, logs and evidence from it)."""

    def __init__(self, session):
        self._session = session
        self.spy = None
        self._programs = 0

    def open(self, view):
        """Starts the desktop with the spy inside; view waits for its X window."""
        self.spy = Spy(self._session)
        self.spy.hello(DEFAULT_TIMEOUT)
        name = self._session.desktop
        # Wine draws the session's windows inside the desktop's own X window. Were the desktop
        # managed from the X root instead, they would have no frames, lose keys and stall 2 s
        # on every hide, waiting for a window manager that never comes.
        view.wait_mapped(f"{name} - Wine desktop")
        last = {}

        def answered():
            last.update(self.spy.request("progman"))
            return last.get("answered")
        wait_until(answered, DEFAULT_TIMEOUT,
                   f"Program Manager to answer DDE on the desktop {name!r}",
                   lambda: last.get("error", "no answer yet"))

    def request(self, op, *args):
        return self.spy.request(op, *args)

    def start(self, program, *args):
        """Starts a Windows program (a host path, or a Windows path with its drive such as
        C:\\DRIFT3D\\UNINSTAL.EXE, which the program then sees as its own name) on the desktop;
        its output goes to a log of its own in the work directory."""
        self._programs += 1
        windows = re.match(r"[A-Za-z]:\\", program) is not None
        base = os.path.splitext(ntpath.basename(program) if windows else os.path.basename(program))[0]
        log = os.path.join(self._session.work_dir, f"{base}-{self._programs}.log")
        answer = self.spy.request("start", windows_path(log),
                                  program if windows else windows_path(program), *args)
        if not answer.get("ok"):
            raise HarnessError(f"{base} could not be started: {answer.get('error')} "
                               f"(Windows error {answer.get('code')})")
        return Program(self._session, base, answer["id"], answer["pid"], log)

    def debug_messages(self, program):
        """Wine's debug messages so far of one program of this world, as lines; the world's
        debug channels must include +pid, which starts each line with the process id."""
        if "+pid" not in self._session.debug.split(","):
            raise HarnessError("debug_messages needs a session with debug='+pid,...'")
        prefix = f"{program.pid:04x}:"
        with open(os.path.join(self._session.work_dir, "desktop.log"), encoding="utf-8",
                  errors="replace") as f:
            return [line.rstrip("\n") for line in f if line.startswith(prefix)]

    def quit(self):
        """Asks the spy to end, which ends the desktop with it."""
        if self.spy is not None:
            self.spy.close()

    def end(self):
        """Ends the desktop's process, by its id, if it outlived its Wine world."""
        if self.spy is not None:
            end_process(self.spy.process)
            self.spy = None
