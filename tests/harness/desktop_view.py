"""Looking at a session's desktop: the spy's report of its windows, waits for a window to come
or go, Program Manager's group windows, link files read through the shell, and X's own view of
which windows are mapped. The last report stays for time-outs and evidence."""

import subprocess

from reports import describe, focused_child, matches
from waiting import wait_until
from wine_world import DEFAULT_TIMEOUT, HarnessError, windows_path


def ere_literal(text):
    """A POSIX extended regular expression (as xdotool's --name takes) matching text as it is."""
    return "".join("\\" + c if c in ".[]()*+?{}|^$\\" else c for c in text)


def shell_settled(processes):
    """Whether every group window's process of the shell's (as shell_processes gives them) has
    its window up and waits for input. An explorer that another process started than the
    desktop's own is no group's, and may never have a window on this desktop."""
    return all(p["idle"] and p["windows"] for p in processes if p["group"])


def describe_shell(processes):
    return ", ".join(f"{'group window' if p['group'] else 'explorer'} process {p['pid']} "
                     f"{'waits for input' if p['idle'] else 'starting'} with {p['windows']} "
                     f"window(s)" for p in processes) or "none"


class DesktopView:
    """What a desktop shows, through its spy (desktop.request) and xdotool (env: the world's)."""

    def __init__(self, desktop, env):
        self._desktop = desktop
        self._env = env
        self.last_report = None

    def windows(self, hidden=False, accessibility=True):
        """The spy's report of the desktop: {"foreground", "active", "focus", "windows"}."""
        args = (["all"] if hidden else []) + ([] if accessibility else ["noacc"])
        answer = self._desktop.request("windows", *args)
        if not answer.get("ok"):
            raise HarnessError(f"the spy could not report the windows: {answer.get('error')}")
        self.last_report = answer["report"]
        return self.last_report

    def describe_windows(self):
        report = self.last_report
        if report is None:
            return "no report yet"
        parts = []
        x_focus = self.x_input_focus()
        for w in report["windows"]:
            flags = [k for k in ("active", "topmost", "enabled", "busy") if w.get(k)]
            if w.get("x_window") and w["x_window"] == x_focus:
                flags.append("X input focus")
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

    def wait_keys_reach(self, timeout=DEFAULT_TIMEOUT, x_focus=True):
        """Waits until keys sent through X reach the window that is active in Win32, and returns
        the spy's entry for it: Program Manager's group windows have come (each takes the
        activation as it comes), the active window is a program's and not the shell's, its
        thread answers, and the X input focus is on an X window of its process. Wine hands a key
        to the program whose X window holds the X focus, which passes it to its own active
        window; another program drops it. Without a window manager nothing moves the X focus
        after the Win32 activation: a program that takes the activation back from a group window
        can leave the X focus on that window for good (the group window's request for it reaches
        the X server last). The harness then gives the focus to the active window's X window, as
        a window manager would. On a display with a window manager of its own (./run on the
        user's), the manager keeps the X focus: x_focus=False leaves it to it."""
        last = {}

        def probe():
            shell = self.shell_processes()
            answer = self._desktop.request("keys")
            active, focus = answer.get("active"), self.x_input_focus()
            last.update(shell=shell, active=active, focus=focus)
            if (not shell_settled(shell) or active is None or active["busy"]
                    or not active["visible"] or active["pid"] in {p["pid"] for p in shell}):
                return None
            if not x_focus or focus in answer["x_windows"]:
                return active
            if active["x_window"]:
                subprocess.run(["xdotool", "windowfocus", str(active["x_window"])],
                               env=self._env(), capture_output=True, check=False, timeout=30)
            return None

        def seen():
            if not last:
                return "nothing yet"
            if not shell_settled(last["shell"]):
                return describe_shell(last["shell"])
            active = last["active"]
            if active is None:
                return "no active window"
            state = ("the shell's" if active["pid"] in {p["pid"] for p in last["shell"]} else
                     "busy" if active["busy"] else "hidden" if not active["visible"] else
                     f"the X input focus on X window {last['focus']}, none of its process's")
            return f"{active['caption']!r} ({active['class']}) active, {state}"
        return wait_until(probe, timeout, "keys to reach the active window", seen)

    def x_input_focus(self):
        """The X window that has the X input focus, or None: the window whose program's X
        connection xdotool's keys reach. Wine routes a key to the window that is active in
        Win32 whichever of the program's own windows holds it, and a Win32 activation need not
        move it (a dialog active over its page leaves it on the page)."""
        out = subprocess.run(["xdotool", "getwindowfocus", "-f"], env=self._env(),
                             capture_output=True, text=True, check=False)
        return int(out.stdout) if out.returncode == 0 and out.stdout.strip() else None

    def wait_gone(self, caption=None, cls=None, timeout=DEFAULT_TIMEOUT):
        """Waits until no visible top-level window has this caption and/or class."""
        def probe():
            report = self.windows(accessibility=False)
            return all(not matches(w, caption, cls) for w in report["windows"])
        wait_until(probe, timeout, f"window {describe(caption, cls)} to close",
                   self.describe_windows)

    def wait_shell_idle(self, timeout=DEFAULT_TIMEOUT):
        """Waits until Program Manager's group windows have come: every explorer process that
        the desktop's own started has its window up and waits for input, or is gone. They come
        a moment after the group commands, one or two per installation, and each takes the
        activation when it shows. An explorer that another process started is none of them."""
        last = []

        def settled():
            last[:] = self.shell_processes()
            return shell_settled(last)
        wait_until(settled, timeout, "Program Manager's group windows to come",
                   lambda: describe_shell(last))

    def shell_processes(self):
        """The shell's processes other than the desktop's own, as the spy reports them:
        [{"pid", "idle", "windows", "group"}], group when the desktop's own started it
        (Program Manager's group windows)."""
        return self._desktop.request("shell")["processes"]

    def read_link(self, path):
        """A link file (host path) read through the shell's link interface inside the session:
        {"target", "item_target", "arguments", "directory", "description"}. Wine keeps the
        target's path in the code page and its item list in UTF-16: "item_target" is the path
        of the item list, which holds a name outside the code page."""
        answer = self._desktop.request("link", windows_path(path))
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
                                 env=self._env(), capture_output=True, text=True, check=False)
            return out.stdout.strip() != ""

        def mapped_titles():
            out = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "."],
                                 env=self._env(), capture_output=True, text=True, check=False)
            names = [subprocess.run(["xdotool", "getwindowname", w], env=self._env(),
                                    capture_output=True, text=True, check=False).stdout.strip()
                     for w in out.stdout.split()]
            return "mapped X windows " + (", ".join(repr(n) for n in names) or "none")
        wait_until(probe, timeout, f"a mapped X window {title!r}", mapped_titles)
