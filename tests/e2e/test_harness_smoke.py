"""The harness itself, on a tiny window program of ours: start, spy, keys, screenshot, exit code."""

import os
import subprocess
import unittest

import harness


class HarnessSmoke(unittest.TestCase):
    def test_window_seen_driven_and_exit_code_returned(self):
        with harness.Session("harness_smoke") as s:
            program = s.start(os.path.join(s.win32_dir, "e2e", "smoke_window.exe"))
            # The program focuses its button just after showing the window: wait for that state.
            window = s.wait_window("Harness Smoke", focus="&Quit")

            cases = [
                ("Hello from the harness", True, False, "the static text"),
                ("&Quit", True, True, "the focused button keeps its & in the window text"),
                ("Disabled", False, False, "the greyed button"),
            ]
            for text, enabled, focus, note in cases:
                c = harness.child(window, text)
                self.assertEqual(c["enabled"], enabled, f"{note}: enabled")
                self.assertEqual(c["focus"], focus, f"{note}: focus")
            self.assertFalse(window["topmost"], "an ordinary window is not topmost")
            self.assertEqual(harness.accessible_names(window),
                             ["Hello from the harness", "Quit", "Disabled"],
                             "a screen reader reads every text, accelerator marks removed")

            left, top, right, bottom = window["rect"]
            # The window is drawn on the screen.
            s.screenshot_painted(os.path.join(s.work_dir, "smoke.png"),
                                 (left, top, right - left, bottom - top), 2)

            s.key("alt+q")
            self.assertEqual(program.wait_exit(), 7, "Alt+Q ends the program with its own code")
            s.wait_gone("Harness Smoke")

    def test_second_program_joins_the_same_desktop(self):
        with harness.Session("harness_two_programs") as s:
            exe = os.path.join(s.win32_dir, "e2e", "smoke_window.exe")
            first = s.start(exe)
            first_pid = s.wait_window("Harness Smoke", active=True)["pid"]
            second = s.start(exe)

            # Keys go to the focus: wait until the second window is active with its button
            # focused, not only until it is there.
            def second_ready():
                for w in s.windows(accessibility=False)["windows"]:
                    if (w["caption"] == "Harness Smoke" and w["pid"] != first_pid and w["active"]
                            and harness.child(w, "&Quit")["focus"]):
                        return True
                return False
            harness.wait_until(second_ready, what="a second, active smoke window",
                               describe=s.describe_windows)
            s.key("alt+q")
            self.assertEqual(second.wait_exit(), 7, "the key reaches the newest, active window")
            self.assertTrue(first.running(), "the first program goes on")

    def test_keys_reach_the_active_window_when_the_x_focus_stayed_on_another_program(self):
        # Without a window manager, a program that took the activation back can leave the X
        # focus on the window of the program it took it from: Win32 and X then disagree, and a
        # key goes to the program whose X window holds the X focus.
        with harness.Session("harness_x_focus_elsewhere") as s:
            exe = os.path.join(s.win32_dir, "e2e", "smoke_window.exe")
            first = s.start(exe)
            first_pid = s.wait_window("Harness Smoke", active=True)["pid"]
            second = s.start(exe, "500")

            def active_smoke(is_first):
                # A click activates the window itself, whose Alt+Q finds its button all the same.
                for w in s.windows(accessibility=False)["windows"]:
                    if (w["caption"] == "Harness Smoke" and (w["pid"] == first_pid) == is_first
                            and w["active"]):
                        return w
                return None
            other = harness.wait_until(lambda: active_smoke(False), what="the second one active",
                                       describe=s.describe_windows)
            s.click_caption(harness.wait_until(
                lambda: next((w for w in s.windows(accessibility=False)["windows"]
                              if w["pid"] == first_pid), None), what="the first window"))
            harness.wait_until(lambda: active_smoke(True), what="the first one active again",
                               describe=s.describe_windows)
            subprocess.run(["xdotool", "windowfocus", str(other["x_window"])], env=s.env(),
                           check=True, timeout=30)
            harness.wait_until(lambda: s.view.x_input_focus() == other["x_window"],
                               what="the X focus on the second window")
            self.assertTrue(active_smoke(True), "the first window stays active in Win32")

            s.key("alt+q")
            self.assertEqual(first.wait_exit(), 7, "the key reaches the active window")
            self.assertTrue(second.running(), "the program that held the X focus goes on")

    def test_an_explorer_another_program_started_is_no_group_window(self):
        # Wine starts an explorer for any desktop that has none: on this desktop it has no
        # window, and the shell's group windows must not wait for one.
        with harness.Session("harness_other_explorer") as s:
            smoke = os.path.join(s.win32_dir, "e2e", "smoke_window.exe")
            other = s.start("C:\\windows\\explorer.exe", "/desktop=elsewhere,320x240",
                            harness.windows_path(smoke))
            harness.wait_until(lambda: any(p["idle"] for p in s.shell_processes()),
                               what="the other explorer waiting for input",
                               describe=lambda: str(s.shell_processes()))
            self.assertEqual([(p["windows"], p["group"]) for p in s.shell_processes()],
                             [(0, False)], "no window here, and started by the spy")
            s.wait_shell_idle()
            self.assertTrue(other.running())


if __name__ == "__main__":
    unittest.main()
