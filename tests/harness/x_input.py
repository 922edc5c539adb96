"""Acting on a session's desktop as a person would, with X input through xdotool: keys, typed
text and clicks. Without a window manager the keyboard follows the pointer, so keys are sent
with the pointer on the desktop; they reach only a window that is already active, and only once
the X input focus is on its program's X window (before_keys waits for both)."""

import subprocess

from reports import child

# Points of a top-level window's frame, in from its top-right corner, for Wine's frames at
# 96 dpi: a spot on the caption bar clear of its buttons, and the middle of the close box.
CAPTION_FROM_TOP_RIGHT = (40, 10)
CLOSE_BOX_FROM_TOP_RIGHT = (13, 11)


class XInput:
    """X input on a screen (width, height) of the display in env (the world's); before_keys()
    runs before each key and text, and returns once they reach the active window."""

    def __init__(self, env, screen, before_keys=lambda: None):
        self._env = env
        self._screen = screen
        self._before_keys = before_keys

    def _xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self._env(), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=30)

    def _on_desktop(self, *args):
        # Without a window manager the keyboard follows the pointer: keep it on the desktop.
        self._xdotool("mousemove", str(self._screen[0] - 1), str(self._screen[1] - 1), *args)

    def key(self, *keys):
        """Presses keys in xdotool's names ("alt+n", "Escape", "Tab") on the desktop, once they
        reach the active window."""
        self._before_keys()
        self._on_desktop("key", "--delay", "50", *keys)

    def key_down(self, *keys):
        """Presses keys and keeps them down (the X server repeats them as a held key would be)
        until key_up: at once, wherever the focus is, as a key held before a window comes."""
        self._on_desktop("keydown", *keys)

    def key_up(self, *keys):
        self._on_desktop("keyup", *keys)

    def type_text(self, text):
        """Types text on the desktop, as a user would, once it reaches the active window."""
        self._before_keys()
        self._on_desktop("type", "--delay", "40", text)

    def click(self, x, y):
        """Clicks at screen coordinates (the desktop fills the screen, so they match Wine's)."""
        self._xdotool("mousemove", str(x), str(y), "click", "1")

    def click_caption(self, window):
        """Clicks a window's caption bar, as a person brings a window back to the front."""
        self._click_from_top_right(window, CAPTION_FROM_TOP_RIGHT)

    def click_close_box(self, window):
        """Clicks the close box in the window's caption."""
        self._click_from_top_right(window, CLOSE_BOX_FROM_TOP_RIGHT)

    def _click_from_top_right(self, window, offset):
        _, top, right, _ = window["rect"]
        self.click(right - offset[0], top + offset[1])

    def click_child(self, window, text):
        """Clicks the middle of the child window of `window` that has this text."""
        left, top, right, bottom = child(window, text)["rect"]
        self.click((left + right) // 2, (top + bottom) // 2)
