"""The demo medium installs under Wine as a user meets it: setup.exe from a medium made by
tools/make-demo-medium, in full and in minimum mode; every installed file is the game's own, the
Start Menu group holds the mode's links, and the game starts from its link and closes on Esc."""

import os
import unittest

import demo_medium_walk as walk
import harness


def start_exe(session):
    """Wine's start.exe in the session's prefix, as a host path the spy can launch."""
    return os.path.join(session.prefix, "drive_c", "windows", "system32", "start.exe")


class DemoMedium(unittest.TestCase):
    def install(self, session, minimum):
        setup = walk.make_medium(os.path.join(session.work_dir, "medium"),
                                 os.path.join(session.work_dir, "make-demo-medium.log"))
        program, page = walk.to_install_page(session, setup)
        texts = [c["text"] for c in page["children"]]
        self.assertIn("C:\\DRIFT3D", texts, "the default directory")
        self.assertIn(walk.GROUP, texts, "the default group")
        if minimum:
            session.click_child(page, "Minimum Install")
            page = walk.wait_text(session, walk.INSTALL, "1200 Kb")
            session.click_child(page, walk.NEXT)
        else:
            session.key("Return")  # the focus is on Next: the default path
        # Wine's Program Manager opens a window on the new group a moment after each CreateGroup,
        # which may take the activation before or after the exit page comes: wait for the page
        # whether it is active or not.
        exit_page = session.wait_window(cls=walk.EXIT, timeout=walk.INSTALL_TIMEOUT)
        self.assertIn("Installation Complete", harness.accessible_names(exit_page),
                      "the exit page reports the completed installation")
        walk.leave_exit_page(session)
        self.assertEqual(program.wait_exit(), 0, "Exit ends setup with exit code 0")

    def assertInstalled(self, session, names):
        directory = walk.target_dir(session)
        # mkmedium's checksum list makes the installation undoable: the record and the
        # uninstaller come beside the game's files.
        self.assertEqual(sorted(os.listdir(directory)), sorted(names + walk.UNINSTALL_FILES),
                         f"exactly the mode's files in {directory}")
        for name in names:
            same = walk.read(os.path.join(directory, name)) == walk.read(
                walk.original(session.win32_dir, name))
            self.assertTrue(same, f"{name} is identical to the game's original file")

    def assertGameStartsFromLink(self, session):
        # Program Manager's windows on the group come late and take the foreground: let them
        # all come first, so that the game's window keeps it for the Esc.
        session.wait_shell_idle()
        link = os.path.join(walk.programs_dir(session), walk.GROUP, "Stardrift 3D.lnk")
        game = session.start(start_exe(session), "/wait", "/unix", link)
        session.wait_window(caption=walk.GAME_TITLE, active=True, accessibility=False)
        session.key("Escape")
        session.wait_gone(caption=walk.GAME_TITLE)
        self.assertEqual(game.wait_exit(), 0, "the game ends with 0 after Esc")

    def test_full_install(self):
        with harness.Session("demo_medium_full") as s:
            self.install(s, minimum=False)
            self.assertInstalled(s, walk.FULL)
            self.assertEqual(walk.group_items(s), ["Stardrift 3D.lnk", "Stardrift Help.lnk"],
                             "the group holds the game's and the help file's links")
            self.assertGameStartsFromLink(s)

    def test_minimum_install(self):
        with harness.Session("demo_medium_minimum") as s:
            self.install(s, minimum=True)
            self.assertInstalled(s, walk.MINIMUM)
            self.assertEqual(walk.group_items(s), ["Stardrift 3D.lnk"],
                             "the group holds the game's link only")
            self.assertGameStartsFromLink(s)


if __name__ == "__main__":
    unittest.main()
