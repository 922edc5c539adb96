"""Waiting for a state: every wait of the harness polls for a state with a time-out, never
sleeps a fixed time, and its time-out says what it awaited and what it last saw."""

import time

from wine_world import DEFAULT_TIMEOUT

POLL_INTERVAL = 0.05


class WaitTimeout(AssertionError):
    """A state did not come within its time-out; the message says what was awaited and seen."""


def wait_until(probe, timeout=DEFAULT_TIMEOUT, what="the expected state", describe=None):
    """Calls probe() until it returns something truthy and returns that.

    On time-out the error names what was awaited and, through describe(), what was seen last.
    """
    deadline = time.monotonic() + timeout
    while True:
        result = probe()
        if result:
            return result
        if time.monotonic() >= deadline:
            seen = f"; last seen: {describe()}" if describe else ""
            raise WaitTimeout(f"timed out after {timeout:.0f} s waiting for {what}{seen}")
        time.sleep(POLL_INTERVAL)
