"""The spy inside a session's desktop and the programs it starts there.

The spy (tests/harness/spy, a Windows program) is the desktop's one program and lives as long
as the desktop. It answers over its standard streams, one request a line, one JSON answer a
line marked "@spy ID"; whatever else Wine writes to the stream is kept in spy-noise.log. Every
request is bounded: a spy that does not answer in time is ended by its process id, with the
session's state kept as evidence first.
"""

import json
import os
import select
import signal
import subprocess
import time

from waiting import WaitTimeout, wait_until
from wine_world import DEFAULT_TIMEOUT, HarnessError, windows_path

SPY_ANSWER_TIMEOUT = 30.0  # one request; the spy itself never waits long on a busy window


class Spy:
    """The spy inside a desktop, started as the desktop's program, and the line to it."""

    MARK = b"@spy "

    def __init__(self, session):
        self.session = session
        self.host_pid = None
        self._next_id = 1
        self._buffer = b""
        self._answers = {}
        self._noise = session.log_file("spy-noise.log")
        width, height = session.screen
        desktop = f"/desktop={session.desktop},{width}x{height}"
        # Wine's own messages go to a file; the spy's answers come on its standard output.
        log = session.log_file("desktop.log")
        self.process = subprocess.Popen(
            ["wine", "explorer", desktop, windows_path(session.spy_exe), "serve"],
            env=session.env(), stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=log,
            cwd=session.work_dir, start_new_session=True)

    def hello(self, timeout):
        """Waits for the spy's first line, written once it runs inside the desktop."""
        try:
            answer = self._wait_answer(0, timeout)
        except HarnessError as e:
            raise HarnessError(f"the desktop {self.session.desktop!r} did not start its spy: {e}; "
                               f"see {self.session.work_dir}/desktop.log") from None
        self.host_pid = answer.get("pid") or None
        return answer

    def request(self, op, *args, timeout=SPY_ANSWER_TIMEOUT):
        """Sends one request and returns its answer (a dict with "ok")."""
        rid = self._next_id
        self._next_id += 1
        words = [str(rid), op] + [str(a).encode("utf-8").hex() for a in args]
        try:
            self.process.stdin.write((" ".join(words) + "\n").encode("ascii"))
            self.process.stdin.flush()
        except (BrokenPipeError, ValueError) as e:
            raise HarnessError(f"the spy is gone ({e}); see {self.session.work_dir}") from None
        try:
            return self._wait_answer(rid, timeout)
        except HarnessError as e:
            self.session.record_state(f"spy-{op}-hang.txt")
            self.end()
            raise HarnessError(f"the spy did not answer {op!r} within {timeout:.0f} s ({e}); it "
                               f"was ended and the evidence kept in {self.session.work_dir}") from None

    def _wait_answer(self, rid, timeout):
        deadline = time.monotonic() + timeout
        fd = self.process.stdout.fileno()
        while rid not in self._answers:
            left = deadline - time.monotonic()
            if left <= 0:
                raise HarnessError("no answer")
            ready, _, _ = select.select([fd], [], [], left)
            if not ready:
                continue
            chunk = os.read(fd, 65536)
            if not chunk:
                code = self.process.poll()
                raise HarnessError("its output ended" + (f" (exit code {code})" if code else ""))
            self._buffer += chunk
            while b"\n" in self._buffer:
                line, self._buffer = self._buffer.split(b"\n", 1)
                self._take(line.rstrip(b"\r"))
        return self._answers.pop(rid)

    def _take(self, line):
        if not line.startswith(self.MARK):
            # Something else of Wine's on the same stream: kept, never taken for an answer.
            self._noise.write(line + b"\n")
            return
        head, _, body = line[len(self.MARK):].partition(b" ")
        self._answers[int(head)] = json.loads(body.decode("utf-8", errors="replace"))

    def end(self):
        """Ends the spy by its process id, if it still runs."""
        if self.host_pid:
            try:
                os.kill(self.host_pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        self.host_pid = None

    def close(self):
        if self.host_pid and self.process.stdin and not self.process.stdin.closed:
            try:
                self.request("quit", timeout=5)
            except HarnessError:
                pass
        for stream in (self.process.stdin, self.process.stdout):
            try:
                stream.close()
            except OSError:
                pass


class Program:
    """A program the spy started in a session."""

    def __init__(self, session, name, spy_id, pid, log):
        self.session = session
        self.name = name
        self.spy_id = spy_id
        self.pid = pid  # Wine's process id
        self.log = log  # host path of the file its standard output and error go to

    def exit_code(self):
        """The exit code once the program has ended, else None."""
        answer = self.session.spy.request("status", self.spy_id)
        if not answer.get("ok"):
            raise HarnessError(f"the spy has no program {self.name}: {answer.get('error')}")
        return None if answer["running"] else answer["exit_code"]

    def running(self):
        return self.exit_code() is None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """The exit code; a program that does not end in time is ended by its id."""
        try:
            wait_until(lambda: not self.running(), timeout, f"{self.name} to end",
                       self.session.describe_windows)
        except WaitTimeout:
            # What the program was showing while it did not end, before it is ended.
            self.session.windows(accessibility=False)
            self.session.record_state(f"{self.name}-not-ended.txt")
            self.session.screenshot(os.path.join(self.session.work_dir, f"{self.name}-not-ended.png"))
            self.session.spy.request("stop", self.spy_id)
            raise
        return self.exit_code()
