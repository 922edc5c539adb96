"""NSIS installers of the bench's files, with the same two Start Menu links as the game's medium
and an uninstaller that removes the files, the links and the folders; silent ones, and modern-UI
ones whose pages a person goes through: the directory page, whose Install button starts the
files' page, which goes on by itself to the Finish page."""

import subprocess
import time

SHORTCUTS = [("Stardrift 3D.lnk", "Drift3d.exe"), ("Stardrift Help.lnk", "Drift3d.hlp")]
GROUP = "DirectX Games"
UNINSTALLER = "uninst.exe"
# The modern UI's directory page's default button, what only its Finish page shows, and that
# page's button.
INSTALL_BUTTON = "&Install"
FINISH_TITLE = "Completing Stardrift 3D Setup"
FINISH_BUTTON = "&Finish"
PAGES = ["!include MUI2.nsh", "!insertmacro MUI_PAGE_DIRECTORY", "!insertmacro MUI_PAGE_INSTFILES",
         "!insertmacro MUI_PAGE_FINISH", "!insertmacro MUI_UNPAGE_INSTFILES",
         '!insertmacro MUI_LANGUAGE "English"']


def script(files, out_exe, compressor, install_dir, pages=False):
    """The script for these files (host paths); with PAGES, the modern UI's."""
    names = [f.rsplit("/", 1)[-1] for f in files]
    lines = ["Unicode true", 'Name "Stardrift 3D"', f'OutFile "{out_exe}"',
             f'InstallDir "{install_dir}"', "RequestExecutionLevel user",
             f"SetCompressor {compressor}", *(PAGES if pages else []), "Section",
             "  SetOutPath $INSTDIR"]
    lines += [f'  File "{f}"' for f in files]
    lines += [f'  CreateDirectory "$SMPROGRAMS\\{GROUP}"']
    lines += [f'  CreateShortcut "$SMPROGRAMS\\{GROUP}\\{link}" "$INSTDIR\\{target}"'
              for link, target in SHORTCUTS]
    lines += [f'  WriteUninstaller "$INSTDIR\\{UNINSTALLER}"', "SectionEnd", "",
              'Section "Uninstall"']
    lines += [f'  Delete "$INSTDIR\\{n}"' for n in names]
    lines += [f'  Delete "$SMPROGRAMS\\{GROUP}\\{link}"' for link, _ in SHORTCUTS]
    lines += [f'  RMDir "$SMPROGRAMS\\{GROUP}"', f'  Delete "$INSTDIR\\{UNINSTALLER}"',
              '  RMDir "$INSTDIR"', "SectionEnd", ""]
    return "\n".join(lines)


def build(files, out_exe, compressor, install_dir, pages=False):
    """Builds with makensis the installer of these files; returns makensis's seconds."""
    path = out_exe + ".nsi"
    with open(path, "w", encoding="utf-8") as f:
        f.write(script(files, out_exe, compressor, install_dir, pages))
    start = time.perf_counter()
    subprocess.run(["makensis", "-V1", path], check=True, stdout=subprocess.DEVNULL)
    return time.perf_counter() - start
