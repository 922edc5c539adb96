"""A Wine world without a display: a prefix of its own and the wineserver that serves it.

Every Wine user of the project starts from one: the end-to-end sessions (harness.Session adds a
display, a desktop and the spy), the display-less checks and the benches. A world is either a
fresh copy of a prefix template (fresh-prefix: Wine's own libraries linked, the rest copied),
removed again unless it is kept as evidence of a failure, or a prefix of the caller's that is
kept (made with make-prefix when missing). Ending it ends exactly what ran in it: its wineserver
(`wineserver -k` on its own prefix) and any Wine process of that prefix still left, by its id.
Nothing is ended by name.
"""

import os
import shutil
import signal
import subprocess

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_TIMEOUT = 60.0  # generous for a loaded two-core machine; waits end as soon as the state comes
DLL_OVERRIDES = "winemenubuilder.exe=d;mscoree=;mshtml="


class HarnessError(Exception):
    """A world or session could not be set up, or the spy could not answer."""


def env_path(name):
    value = os.environ.get(name)
    if not value:
        raise HarnessError(f"{name} is not set; run the end-to-end tests through ctest")
    return value


def windows_path(path):
    """The path Wine's programs see for a host path (drive Z: is the host's root)."""
    return "Z:" + os.path.abspath(path).replace("/", "\\")


def make_template(template, who):
    """Makes a caller's own prefix template once, then keeps it, so that a ctest run remaking
    the tests' template at the same moment cannot disturb the caller."""
    if not os.path.isdir(template):
        print(f"{who}: making a Wine prefix template (once)", flush=True)
        subprocess.run([os.path.join(HERE, "make-prefix"), template], check=True)


def prefix_pids(prefix):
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


def end_process(proc):
    """Ends a process the harness started (a subprocess.Popen), by its id, if it still runs."""
    if proc.poll() is None:
        proc.terminate()
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            proc.kill()
            proc.wait()


class Closing:
    """A context manager whose close() always runs. A failure while opening or inside is noted
    (failed) and handed to on_failure() before close()."""

    failed = False

    def __enter__(self):
        try:
            self.open()
        except BaseException:
            self._fail()
            self.close()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        if exc_type is not None:
            self._fail()
        self.close()
        return False

    def _fail(self):
        self.failed = True
        self.on_failure()

    def on_failure(self):
        pass


class WineWorld(Closing):
    """A prefix and its wineserver. Use as a context manager so that close() always runs; a
    failure inside keeps the prefix copy as evidence."""

    def __init__(self, prefix, template=None, keep=False, registry=(), dll_overrides="",
                 debug="-all"):
        """prefix becomes a fresh copy of the template, or, when kept, is the caller's own
        (made when missing, never copied over). registry holds values (key, name, REG_ type,
        data) set before anything runs, dll_overrides more WINEDLLOVERRIDES entries, debug the
        WINEDEBUG channels."""
        self.prefix = os.path.abspath(prefix)
        self.template = template
        self.keep_prefix = keep
        self.registry = list(registry)
        self.dll_overrides = dll_overrides
        self.debug = debug
        self.display = None  # a session sets the X display its programs use

    def open(self):
        if not self.keep_prefix:
            subprocess.run([os.path.join(HERE, "fresh-prefix"), self.template, self.prefix],
                           check=True)
        elif not os.path.isdir(self.prefix):
            subprocess.run([os.path.join(HERE, "make-prefix"), self.prefix], check=True)
        elif not os.path.exists(os.path.join(self.prefix, "drive_c", "windows", "Fonts",
                                             "marlett.ttf")):
            # ./run keeps its prefix from build to build; one that lacks the font gets it here.
            subprocess.run([os.path.join(HERE, "prefix-fonts"), self.prefix], check=True)
        for key, name, kind, data in self.registry:
            subprocess.run(["wine", "reg", "add", key, "/v", name, "/t", kind, "/d", str(data),
                            "/f"], env=self.env(), check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, timeout=DEFAULT_TIMEOUT)
        if self.registry:
            # What runs next starts a server of its own, not the one `wine reg` started.
            self.end_server()

    def env(self):
        env = dict(os.environ)
        env.update({
            "WINEPREFIX": self.prefix,
            "WINEARCH": "win32",
            "WINEDEBUG": self.debug,
            "WINEDLLOVERRIDES": ";".join(filter(None, (DLL_OVERRIDES, self.dll_overrides))),
        })
        if self.display is None:
            env.pop("DISPLAY", None)
        else:
            env["DISPLAY"] = self.display
        return env

    def run(self, args, timeout, **kwargs):
        """Runs a Windows program (or a Wine tool) to its end; returns the CompletedProcess."""
        return subprocess.run(["wine", *args], env=self.env(), timeout=timeout, check=False,
                              **kwargs)

    def end_server(self):
        """Ends the prefix's wineserver and every Wine process of the prefix, by its id."""
        for flag in ("-k", "-w"):
            subprocess.run(["wineserver", flag], env=self.env(), stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=False, timeout=DEFAULT_TIMEOUT)
        # A process that was starting as its server ended can live on without it.
        for pid in prefix_pids(self.prefix):
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

    def close(self):
        if os.path.isdir(self.prefix):
            self.end_server()
        self.discard()

    def discard(self):
        """Removes a prefix copy, some 600 MB, unless it is kept as evidence of a failure."""
        if not self.keep_prefix and not self.failed:
            shutil.rmtree(self.prefix, ignore_errors=True)
