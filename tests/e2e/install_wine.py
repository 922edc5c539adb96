"""Helpers for driving setup.exe's installation under Wine and reading what it left."""

import glob
import os

import harness

WELCOME, INSTALL, EXIT = "TWelcomeForm", "TInstallForm", "TExitForm"


def wait_page(session, cls, focus=None, timeout=harness.DEFAULT_TIMEOUT, active=True):
    """The page, once it is up and active (with the focus on the button `focus`, if given).

    Each group that Program Manager creates opens an explorer window, which takes the
    activation: after a registration the exit page is up but need not be active."""
    return session.wait_window(cls=cls, focus=focus, active=active, timeout=timeout)


def leave_exit_page(session):
    """Presses Exit on the exit page after a run that made groups.

    Program Manager opens an explorer window on each new group a moment after its CreateGroup,
    and each takes the activation. Once they are up, the page takes it back with the focus on
    Exit, by itself: the keys need no click first."""
    session.wait_shell_idle()
    session.wait_window(cls=EXIT, focus="E&xit", accessibility=False)
    session.key("alt+x")


def setup_exe(session):
    """setup.exe of the win32 build."""
    path = os.path.join(session.win32_dir, "setup", "setup.exe")
    if not os.path.exists(path):
        raise harness.HarnessError(f"{path} is missing: build the win32 preset first")
    return path


def drive_c(session):
    return os.path.join(session.prefix, "drive_c")


def programs_dir(session):
    """The user's Start Menu\\Programs folder in the session's prefix."""
    found = glob.glob(os.path.join(drive_c(session), "users", "*", "AppData", "Roaming",
                                   "Microsoft", "Windows", "Start Menu", "Programs"))
    found = [f for f in found if os.sep + "Public" + os.sep not in f]
    if not found:
        raise AssertionError("no Start Menu\\Programs folder in the prefix")
    return found[0]


def start_menu_groups(session):
    """{group folder name: sorted file names} of the user's Programs folder."""
    root = programs_dir(session)
    groups = {}
    for name in sorted(os.listdir(root)):
        path = os.path.join(root, name)
        if os.path.isdir(path):
            groups[name] = sorted(os.listdir(path))
    return groups


def texts_of(window):
    return [c["text"] for c in window["children"]]


def message_box(session, text, timeout=harness.DEFAULT_TIMEOUT):
    """Waits for a dialog box (#32770) that shows `text`."""
    def probe():
        for w in session.windows(accessibility=False)["windows"]:
            if w["class"] == "#32770" and any(text in t for t in texts_of(w)):
                return w
        return None
    return harness.wait_until(probe, timeout, f"a message box {text!r}",
                              session.describe_windows)
