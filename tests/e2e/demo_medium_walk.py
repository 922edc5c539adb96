"""The demo medium under Wine: made into a folder of the caller's own, the demo game's original
files to compare against, and the steps of driving setup.exe from it. Shared by the demo medium
tests and bench/install_run/run."""

import os
import subprocess

import harness
import install_medium
from install_wine import (EXIT, INSTALL, WELCOME, leave_exit_page, programs_dir,  # noqa: F401
                          wait_page)

ROOT = os.path.abspath(os.path.join(harness.HERE, "..", ".."))
NATIVE_DEMO = os.path.join(ROOT, "build", "native", "demo")
MAKE_DEMO_MEDIUM = os.path.join(ROOT, "tools", "make-demo-medium")

NEXT, EXIT_BUTTON = "&Next >", "E&xit"
TARGET = "DRIFT3D"  # C:\DRIFT3D, the installer's default directory
GROUP = "DirectX Games"
GAME_TITLE = "Stardrift 3D"
INSTALL_TIMEOUT = 90.0

# Installed names, in the order of each install, from the medium's one list.
FULL = [installed for _, installed in install_medium.FULL]
MINIMUM = [installed for _, installed in install_medium.MINIMUM]
# What a completed installation from a medium with a checksum list adds beside the game.
UNINSTALL_FILES = ["UNINSTAL.EXE", "UNINSTAL.LST"]


def make_medium(out_dir, log_path, setup_exe=None, options=()):
    """Runs tools/make-demo-medium into out_dir (a folder of the caller's own, so that runs side
    by side never share build/medium), with setup_exe as its SETUP.EXE when given and mkmedium's
    options (["--iso", PATH]); its output goes to log_path."""
    args = [out_dir] + ([setup_exe] if setup_exe else []) + (["--", *options] if options else [])
    with open(log_path, "wb") as log:
        rc = subprocess.run([MAKE_DEMO_MEDIUM, *args],
                            stdin=subprocess.DEVNULL, stdout=log,
                            stderr=subprocess.STDOUT, timeout=120, check=False).returncode
    if rc != 0:
        raise harness.HarnessError(f"make-demo-medium failed with {rc}; see {log_path}")
    setup = os.path.join(out_dir, "SETUP.EXE")
    if not os.path.exists(setup):
        raise harness.HarnessError(f"the medium has no SETUP.EXE (build the win32 preset); "
                                   f"see {log_path}")
    return setup


def original(win32_dir, name):
    """The demo game's file as the build made it: the program from the Windows build, the rest
    from the native one."""
    if name == "Drift3d.exe":
        return os.path.join(win32_dir, "demo", name)
    return os.path.join(NATIVE_DEMO, name)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def target_dir(session):
    return os.path.join(session.prefix, "drive_c", TARGET)


def group_items(session, group=GROUP):
    """The file names in a Start Menu group, sorted; None when the group does not exist."""
    path = os.path.join(programs_dir(session), group)
    return sorted(os.listdir(path)) if os.path.isdir(path) else None


def wait_text(session, cls, text, timeout=harness.DEFAULT_TIMEOUT):
    """The page of class cls once one of its children shows text."""
    def probe():
        for w in session.windows(accessibility=False)["windows"]:
            if w["class"] == cls and any(c["text"] == text for c in w["children"]):
                return w
        return None
    return harness.wait_until(probe, timeout, f"{text!r} on page {cls}", session.describe_windows)


def to_install_page(session, setup_exe):
    """Starts setup.exe and goes past the welcome page; returns the program and the install
    page, up with the focus on Next."""
    program = session.start(setup_exe)
    wait_page(session, WELCOME, NEXT, timeout=60)
    session.key("alt+n")
    return program, wait_page(session, INSTALL, NEXT)
