"""The list of installed programs in a session's prefix, through Wine's own tools: what
`wine uninstaller --list` shows and what the registry holds for an entry, each tool run on the
session's desktop with its output in its own log."""

import os
import re

# How wine uninstaller --list names the game's entry.
ENTRY = "Stardrift3D|||Stardrift 3D"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Stardrift3D"


def run_tool(session, *command):
    # On the session's desktop: a Wine program started from outside it would bring up an
    # explorer of the default desktop, one more shell process for waits on the shell to meet.
    program = session.start(host_path(session, f"C:\\windows\\system32\\{command[0]}.exe"),
                            *command[1:])
    code = program.wait_exit(timeout=120)
    with open(program.log, encoding="utf-8", errors="replace") as f:
        return code, f.read()


def installed_programs(session):
    """The lines of `wine uninstaller --list`: "{key}|||DisplayName"."""
    _, text = run_tool(session, "uninstaller", "--list")
    return [line.strip() for line in text.splitlines() if line.strip()]


def registry_string(session, name, key=UNINSTALL_KEY):
    """A REG_SZ value of a key, or None."""
    code, text = run_tool(session, "reg", "query", key, "/v", name)
    if code != 0:
        return None
    for line in text.splitlines():
        m = re.match(r"\s*(\S+)\s+REG_SZ\s+(.*)$", line)
        if m and m.group(1).lower() == name.lower():
            return m.group(2).rstrip("\r")
    return None


def split_command(command):
    """A command line's program (given in quotes) and its arguments."""
    m = re.match(r'\s*"([^"]+)"\s*(.*)$', command)
    if not m:
        raise AssertionError(f"not a command with a quoted program: {command!r}")
    return m.group(1), m.group(2).split()


def host_path(session, windows_path):
    """The host path of a C:\\ path in the session's prefix."""
    if not windows_path.upper().startswith("C:\\"):
        raise AssertionError(f"not on drive C: {windows_path!r}")
    return os.path.join(session.prefix, "drive_c", *windows_path[3:].split("\\"))
