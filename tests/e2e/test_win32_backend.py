"""The Win32 backend under Wine, on the probe program (tests/e2e/probe): a maximised topmost main
form, and a modal page in front of it with windowless labels, accelerators, a disabled button
and a cancel button. The probe's exit code is 10 + the page's modal result."""

import os
import unittest

import harness

NEXT, CANCEL = 11, 12


def probe_exe(session):
    return os.path.join(session.win32_dir, "e2e", "probe.exe")


def start_probe(session):
    """Starts the probe and waits until its page is active with the focus on Next."""
    program = session.start(probe_exe(session))
    page = session.wait_window("Probe Page", focus="&Next >")
    return program, page


class PageState(unittest.TestCase):
    def test_modal_page_in_front_of_the_topmost_main_form(self):
        with harness.Session("win32_page_state") as s:
            program, page = start_probe(s)
            report = s.windows(accessibility=False)
            main = next(w for w in report["windows"] if w["caption"] == "Probe")

            left, top, right, bottom = page["rect"]
            centre = ((left + right) // 2, (top + bottom) // 2)
            cases = [
                (main["maximized"], True, "the main form is maximised"),
                (main["topmost"], True, "the main form is in the topmost band"),
                (main["enabled"], False, "the main form takes no input while the page is up"),
                (page["owner"], main["hwnd"], "the page is owned by the main form"),
                (page["topmost"], True, "the page is in the topmost band"),
                (page["z"] < main["z"], True, "the page is in front of the main form"),
                (abs(centre[0] - 512) <= 1 and abs(centre[1] - 384) <= 1, True,
                 f"poScreenCenter centres the page (centre {centre})"),
                (page["client"], [400, 160], "the client size is the form's ClientWidth/Height"),
                (harness.child(page, "< &Back")["enabled"], False, "Back is disabled"),
                (harness.child(page, "Cancel")["enabled"], True, "Cancel is enabled"),
                (page["class"], "TForm", "a form's window class is its class name"),
            ]
            for got, want, note in cases:
                self.assertEqual(got, want, note)

            names = harness.accessible_names(page)
            for text in ("A windowless label", "Press Next to go on.", "Inside the panel",
                         "Next >", "< Back", "Cancel"):
                self.assertIn(text, names, f"a screen reader reads {text!r}; it read {names}")
            labels = [c for c in page["accessible"]["children"] if c["name"] == "A windowless label"]
            self.assertEqual(labels[0]["role"], "static text", "a label reads as static text")
            self.assertIn("readonly", labels[0]["state"], "a label's text cannot be edited")

            s.screenshot_painted(os.path.join(s.work_dir, "probe.png"),
                                 (left, top, right - left, bottom - top), 4)
            s.key("Escape")
            self.assertEqual(program.wait_exit(), CANCEL)


class ExceptionBoundary(unittest.TestCase):
    def test_a_failing_handler_is_reported_and_the_page_goes_on(self):
        with harness.Session("win32_exception_boundary") as s:
            program, _ = start_probe(s)
            s.key("alt+g")
            box = s.wait_window(caption="Probe", cls="#32770", focus="OK")
            texts = [c["text"] for c in box["children"]]
            self.assertIn("The probe's handler failed.", texts, "the message box tells the error")
            self.assertTrue(box["topmost"], "the report shows in front of the topmost page")
            s.key("Return")
            s.wait_gone(caption="Probe", cls="#32770")
            s.wait_window("Probe Page", active=True)
            s.key("alt+n")
            self.assertEqual(program.wait_exit(), NEXT, "the page still works after the error")


class SingleInstance(unittest.TestCase):
    def test_second_start_shows_a_visible_box_and_leaves_the_first_alone(self):
        with harness.Session("win32_single_instance") as s:
            first, _ = start_probe(s)
            second = s.start(probe_exe(s))
            box = s.wait_window(caption="Probe", cls="#32770", focus="OK")
            report = s.windows(accessibility=False)
            page = next(w for w in report["windows"] if w["caption"] == "Probe Page")
            cases = [
                (box["topmost"], True, "the box is in the topmost band"),
                (box["z"] < page["z"], True, "the box is in front of the other's topmost page"),
                (box["pid"] != page["pid"], True, "the box belongs to the second start"),
                (harness.child(box, "Probe is already running")["visible"], True, "its text"),
            ]
            for got, want, note in cases:
                self.assertEqual(got, want, note)
            s.key("Return")
            self.assertEqual(second.wait_exit(), 0, "the second start ends with 0")
            self.assertTrue(first.running(), "the first goes on")
            page = s.wait_window("Probe Page")
            s.click_child(page, "&Next >")
            self.assertEqual(first.wait_exit(), NEXT, "the first still takes input")


class Keys(unittest.TestCase):
    """Each row: the keys pressed on the page, the result the page closes with, and why."""

    ROWS = [
        ("alt_accelerator", ["alt+n"], NEXT, "Alt+N clicks &Next"),
        ("enter_on_focused", ["Return"], NEXT, "Enter clicks the focused button"),
        ("tab_then_enter", ["Tab", "Return"], CANCEL, "Tab moves on to Cancel; Enter clicks it"),
        ("escape_cancels", ["Escape"], CANCEL, "Esc clicks the button with Cancel set"),
        ("disabled_accelerator", ["alt+b", "Escape"], CANCEL,
         "Alt+B does nothing while Back is disabled"),
        ("close_command", ["alt+F4"], CANCEL, "the close command closes the page with Cancel"),
    ]


def _key_case(name, keys, result, note):
    def test(self):
        with harness.Session(f"win32_keys_{name}") as s:
            program, _ = start_probe(s)
            for key in keys:
                s.key(key)
            self.assertEqual(program.wait_exit(), result, note)
    test.__doc__ = note
    return test


for _row in Keys.ROWS:
    setattr(Keys, f"test_{_row[0]}", _key_case(*_row))


if __name__ == "__main__":
    unittest.main()
