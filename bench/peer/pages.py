"""The pages' path, as a person sees it: from the key that starts the install on the page that
holds it to the page that ends it, timed inside the Wine desktop by pages_timer.exe (the key as
it reaches Wine's input, the page as the system shows it, the files at their sizes), for
setup.exe's install page (Enter on Next) to its exit page and for an NSIS modern-UI installer's
directory page (Enter, whose default button is Install) to its Finish page. Each run starts its
installer, goes by keys to that page, waits for it to be active with the focus where the key
goes, presses Enter, then leaves the final page by keys, and checks the files and the links."""

import os

import demo_medium_walk as walk
import harness
import nsis
from install_wine import EXIT, INSTALL, WELCOME
from sides import Side

KEY_TO_PAGE = "the key to the final page shown"
KEY_TO_FILES = "the key to the last file in place"
FILES_TO_PAGE = "the last file in place to the final page"
TIMEOUT = 300


class PagesSide(Side):
    """An installer whose pages a person goes through. INSTALL: its command line; FINAL_CLASS
    (and FINAL_TEXT, a text only that page shows): its final page, for pages_timer."""

    def __init__(self, name, install, target, links, expect, final_class, final_text=None,
                 ours=False):
        super().__init__(name, install, target, links, expect, ours=ours)
        self.final_class, self.final_text = final_class, final_text
        self.times = {KEY_TO_PAGE: [], KEY_TO_FILES: [], FILES_TO_PAGE: []}

    def to_button(self, first):
        """Waits until the page with the install button is active with the focus on it, going
        there by keys from the installer's start when FIRST."""
        raise NotImplementedError

    def leave(self):
        """Leaves the final page by keys, so that the installer ends by itself."""
        raise NotImplementedError

    def run(self, harness, context):
        s = self.session
        program = s.start(*self.install)
        self.to_button(first=True)
        listing = os.path.join(s.work_dir, "files.txt")
        with open(listing, "w", encoding="ascii") as f:
            for name, (size, _) in sorted(self.expect.items()):
                f.write(f"{size} C:\\{self.target}\\{name}\n")
        result = os.path.join(s.work_dir, "pages.txt")
        ready = os.path.join(s.work_dir, "pages-ready.txt")
        timer = s.start(context.pages_timer, harness.windows_path(result),
                        harness.windows_path(ready), harness.windows_path(listing), str(TIMEOUT),
                        self.final_class, *([self.final_text] if self.final_text else []))
        harness.wait_until(lambda: os.path.exists(ready) or not timer.running(), 60,
                           "pages_timer's keyboard hook", s.describe_windows)
        if not os.path.exists(ready):
            raise harness.HarnessError(f"pages_timer ended before its hook; see {timer.log}")
        # Starting the timer must not have moved the activation: keys go where it is.
        self.to_button(first=False)
        s.key("Return")
        if timer.wait_exit(timeout=TIMEOUT + 30) != 0:
            raise harness.HarnessError(f"{self.name}: pages_timer failed; see {timer.log}")
        with open(result, encoding="ascii") as f:
            values = dict(line.split() for line in f)
        if values["key"] != "13":
            raise harness.HarnessError(f"{self.name}: the run began with key {values['key']}, "
                                       "not Enter")
        self.leave()
        code = program.wait_exit(timeout=120)
        if code != 0:
            raise harness.HarnessError(f"{self.name} ended with {code}; see {s.work_dir}")
        self.check_installed(harness)
        files, page = float(values["files"]), float(values["page"])
        # No peak working set: the timer watches the desktop, not the installer's process.
        return {KEY_TO_PAGE: page, KEY_TO_FILES: files, FILES_TO_PAGE: page - files}, None


class SetupPages(PagesSide):
    """setup.exe from a medium: Enter on the welcome page's Next, then on the install page's,
    the full install into the default directory and group; Exit on the exit page."""

    def __init__(self, name, setup_exe, target, links, expect):
        super().__init__(name, [setup_exe], target, links, expect, EXIT, ours=True)

    def to_button(self, first):
        s = self.session
        if first:
            s.wait_window(cls=WELCOME, focus=walk.NEXT, timeout=60, accessibility=False)
            s.key("Return")
        s.wait_window(cls=INSTALL, focus=walk.NEXT, accessibility=False)

    def leave(self):
        # Program Manager's group windows take the activation as they come; the page takes it
        # back after them.
        self.session.wait_shell_idle()
        self.session.wait_window(cls=EXIT, focus=walk.EXIT_BUTTON, accessibility=False)
        self.session.key("Return")


class NsisPages(PagesSide):
    """An NSIS modern-UI installer (nsis.build with pages): its directory page, which /D= filled,
    comes with the focus in the directory's field, where Enter is the page's default button,
    Install; the files' page goes on to the Finish page, left by Enter on Finish."""

    def __init__(self, name, exe, target, links, expect):
        super().__init__(name, [exe, f"/D=C:\\{target}"], target, links, expect, "#32770",
                         nsis.FINISH_TITLE)

    def to_button(self, first):
        page = self.session.wait_window(cls="#32770", focus=f"C:\\{self.target}",
                                        timeout=60 if first else harness.DEFAULT_TIMEOUT,
                                        accessibility=False)
        harness.child(page, nsis.INSTALL_BUTTON)

    def leave(self):
        self.session.wait_window(cls="#32770", focus=nsis.FINISH_BUTTON, accessibility=False)
        self.session.key("Return")
