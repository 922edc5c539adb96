"""setup.exe loads no library from its own folder. It runs from a medium, where anyone may have
left a DLL named like a system library; under Wine a planted stand-in for each library it loads
that Windows does not keep among its known DLLs, and for COM's libraries, which Wine's own
libraries load late by name (WINEDLLOVERRIDES makes Wine prefer a native file to its own), must
stay unloaded, and setup.exe must still come up. The same holds for its copy UNINSTAL.EXE in
the game's folder, through a whole uninstall.

Wine's loader reports every module it maps (+loaddll): each must come from the system
directory, and each must be a known DLL or one that is planted here, so that a library that
setup.exe starts to use cannot go unchecked."""

import glob
import ntpath
import os
import re
import shutil
import unittest

import demo_medium_walk as walk
import harness
from install_wine import setup_exe

WELCOME = "TWelcomeForm"
SYSTEM_DIR = "c:\\windows\\system32\\"

# Windows maps these from the system directory whatever the search order (its KnownDLLs, with
# ntdll and kernelbase, which every process has before its first instruction).
KNOWN_DLLS = {
    "ntdll.dll", "kernelbase.dll", "kernel32.dll", "advapi32.dll", "clbcatq.dll",
    "comdlg32.dll", "coml2.dll", "gdi32.dll", "gdiplus.dll", "imagehlp.dll",
    "imm32.dll", "msctf.dll", "msvcrt.dll", "normaliz.dll", "nsi.dll",
    "oleaut32.dll", "psapi.dll", "sechost.dll", "setupapi.dll", "shcore.dll",
    "shell32.dll", "shlwapi.dll", "user32.dll", "wldap32.dll", "ws2_32.dll",
}

# Stand-ins planted beside SETUP.EXE: what setup.exe or the system libraries it uses load that
# is no known DLL, Wine's own helpers and display driver included, and COM's libraries, which
# are known DLLs on Windows but which Wine's libraries delay-load by name.
PLANTED = (
    "ole32.dll", "combase.dll", "rpcrt4.dll",
    "msimg32.dll", "oleacc.dll", "version.dll", "uxtheme.dll", "comctl32.dll", "dwmapi.dll",
    "ucrtbase.dll", "win32u.dll", "winmm.dll", "zlib1.dll", "winex11.drv",
)

LOADED = re.compile(r':trace:loaddll:\w+ Loaded L"(?P<path>[^"]+)" at [0-9A-Fa-f]+: (?P<kind>\w+)')


def marker_dll(session):
    path = os.path.join(session.win32_dir, "e2e", "marker.dll")
    if not os.path.exists(path):
        raise harness.HarnessError(f"{path} is missing: build the win32 preset first")
    return path


def loaded_modules(session, program):
    """The paths of the modules Wine mapped into program, in order, as Wine spelled them."""
    paths = []
    for line in session.debug_messages(program):
        match = LOADED.search(line)
        if match:
            paths.append(match["path"].replace("\\\\", "\\"))
    return paths


OVERRIDES = ",".join(os.path.splitext(n)[0] if n.endswith(".dll") else n for n in PLANTED) + "=n,b"


def plant(session, folder):
    for name in PLANTED:
        shutil.copy(marker_dll(session), os.path.join(folder, name))


class SafeLoading(unittest.TestCase):
    def assert_loaded_from_the_system(self, session, program, folder, image):
        self.assertEqual(sorted(glob.glob(os.path.join(folder, "*.loaded"))), [],
                         "no planted library was loaded")
        modules = loaded_modules(session, program)
        self.assertTrue(modules and modules[0].lower().endswith("\\" + image),
                        f"Wine reported {image}'s modules: {modules}")
        libraries = modules[1:]
        print(f"{image} loaded:", " ".join(ntpath.basename(m) for m in libraries))
        elsewhere = [m for m in libraries if not m.lower().startswith(SYSTEM_DIR)]
        self.assertEqual(elsewhere, [], "every library comes from the system directory")
        unchecked = sorted({ntpath.basename(m).lower() for m in libraries}
                           - KNOWN_DLLS - set(PLANTED))
        self.assertEqual(unchecked, [], "each loaded library is a known DLL or planted here")

    def test_no_library_from_the_programs_folder(self):
        with harness.Session("safe_loading", debug="+pid,+loaddll", dll_overrides=OVERRIDES) as s:
            folder = os.path.join(s.work_dir, "medium")
            os.makedirs(folder)
            program = os.path.join(folder, "SETUP.EXE")
            shutil.copy(setup_exe(s), program)
            plant(s, folder)

            setup = s.start(program)
            # The screen-reader tree is asked for too: the accessible objects load their own
            # libraries at the first request. A planted library that was loaded explains a
            # welcome page that never came, so that is told first.
            try:
                s.wait_window(cls=WELCOME, active=True, timeout=60)
                not_up = None
            except harness.WaitTimeout as e:
                not_up = e
            self.assert_loaded_from_the_system(s, setup, folder, "setup.exe")
            if not_up:
                raise not_up

    def test_no_library_from_the_uninstallers_folder(self):
        with harness.Session("safe_loading_uninstall", debug="+pid,+loaddll",
                             dll_overrides=OVERRIDES) as s:
            setup = walk.make_medium(os.path.join(s.work_dir, "medium"),
                                     os.path.join(s.work_dir, "make-demo-medium.log"))
            install = s.start(setup, "/S")
            self.assertEqual(install.wait_exit(timeout=walk.INSTALL_TIMEOUT), 0, "installed")
            folder = walk.target_dir(s)
            plant(s, folder)
            s.wait_shell_idle()
            # The whole uninstall: the record, Program Manager, the links read through COM, the
            # entry and the temporary copy.
            uninstall = s.start("C:\\DRIFT3D\\UNINSTAL.EXE", "/uninstall", "/S")
            self.assertEqual(uninstall.wait_exit(timeout=120), 0, "uninstalled")
            self.assert_loaded_from_the_system(s, uninstall, folder, "uninstal.exe")
            self.assertIsNone(walk.group_items(s), "the links were read and removed")

if __name__ == "__main__":
    unittest.main()
