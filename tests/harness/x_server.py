"""An X server of a session's own: an Xvfb on a free display, or on the one its caller chose,
ended by its process id."""

import os
import select
import subprocess
import time

from wine_world import HarnessError, end_process


class XServer:
    """An Xvfb of the given screen size (width, height), on display :NUMBER when given;
    start() returns its display."""

    def __init__(self, screen, log, work_dir, number=None):
        self.screen = screen
        self._number = number
        self._log = log
        self._work_dir = work_dir
        self._process = None

    def start(self):
        # -displayfd: the server writes its display's number to the pipe once it is ready; it
        # picks a free one unless told which.
        read_end, write_end = os.pipe()
        chosen = [] if self._number is None else [f":{self._number}"]
        self._process = subprocess.Popen(
            ["Xvfb", *chosen, "-displayfd", str(write_end), "-screen", "0",
             f"{self.screen[0]}x{self.screen[1]}x24",
             "-nolisten", "tcp", "-noreset"],
            stdout=self._log, stderr=self._log, pass_fds=(write_end,), start_new_session=True)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 30
        try:
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(left, 0))
                if not ready:
                    raise HarnessError("Xvfb did not report its display within 30 s")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise HarnessError(f"Xvfb ended at start; see {self._work_dir}/xvfb.log")
                number += chunk
        finally:
            os.close(read_end)
        return ":" + number.decode().strip()

    def close(self):
        if self._process is not None:
            end_process(self._process)
            self._process = None
